#include "testkind.h"

#include "mainwindow/pagelines.h"

TestKindRecord TestKind::editRecord;

namespace {

QString editRecordLine()
{
    return TestKind::lineOf(TestKind::editRecord);
}

void commitLine(const QString &name, QStringList &lines)
{
    putWidgetLine(lines, name, editRecordLine());
}

int lockState()
{
    return TestKind::editRecord.lockState;
}

const KindFunctions testFunctions = [] {
    KindFunctions f;
    f.editRecordLine = editRecordLine;
    f.commitLine = commitLine;
    f.editRecordLockState = lockState;
    return f;
}();

} // namespace

QString TestKind::lineOf(const TestKindRecord &r)
{
    return QStringLiteral("%1:%2,%3,%4,%5,%6;").arg(r.name).arg(r.x).arg(r.y).arg(r.w).arg(r.h).arg(r.lockState);
}

QString TestKind::lineOf(const QString &name, int x, int y, int w)
{
    TestKindRecord r;
    r.name = name;
    r.x = x;
    r.y = y;
    r.w = w;
    return lineOf(r);
}

TestKindRecord TestKind::recordOf(const QString &line)
{
    TestKindRecord r;
    r.name = line.section(':', 0, 0);
    QString rest = line.section(':', 1);
    if (rest.endsWith(';')) rest.chop(1);
    const QStringList f = rest.split(',');
    int *numbers[] = {&r.x, &r.y, &r.w, &r.h, &r.lockState};
    for (int i = 0; i < 5; ++i) *numbers[i] = i < f.size() ? f[i].toInt() : 0;
    return r;
}

TestKind::TestKind(const QString &prefix) : row(kindByPrefix(prefix)), previous(row ? row->functions : nullptr)
{
    if (row) row->functions = &testFunctions;
}

TestKind::~TestKind()
{
    if (row) row->functions = previous;
}
