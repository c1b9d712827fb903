// Geometry past the range of its 16-bit field, as a damaged or hand-edited
// page line holds it: every kind with a line reader clamps it, names it once
// in the log, and writes a line that reads back as it was written.

#include "support/logcapture.h"
#include "widgets/kinds.h"

#include <QtTest>

namespace {

// Gives the comma-separated fields after the first colon. Only one trailing ";" is dropped, so
// that the last field compares without it; an empty body gives one empty field, not an empty list.
QStringList fieldsOf(const QString &line)
{
    const int colon = line.indexOf(QLatin1Char(':'));
    QString body = line.mid(colon + 1);
    if (body.endsWith(QLatin1Char(';'))) body.chop(1);
    return body.split(QLatin1Char(','));
}

// Puts changed fields back behind the head of the given line, colon included, and closes the line
// with ";".
QString lineWithFields(const QString &line, const QStringList &fields)
{
    return line.left(line.indexOf(QLatin1Char(':')) + 1) + fields.join(QLatin1Char(',')) + QLatin1Char(';');
}

// The empty change leaves the record as read, so whatever differs in the result comes from reading
// and writing alone.
QString readAndWritten(const KindFunctions &roles, const QString &line)
{
    return roles.rewriteLine(line, [](WidgetCommon &) {});
}

} // namespace

class TestFieldRange : public QObject {
    Q_OBJECT

private slots:
    void geometryKeepsItsPlace_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kept");
        QTest::addColumn<bool>("warned");
        int kinds = 0;
        for (const WidgetKind &kind : widgetKinds()) {
            if (!kind.functions || !kind.functions->rewriteLine) continue;
            ++kinds;
            const QString prefix = kind.prefixText();
            // clang-format off
            QTest::addRow("%s X 40000", qPrintable(prefix)) << prefix << "X" << "40000" << 32767 << true;
            QTest::addRow("%s Y 99999", qPrintable(prefix)) << prefix << "Y" << "99999" << 32767 << true;
            // 32768 is one past the largest int16_t, the nearest value that has to be clamped.
            QTest::addRow("%s W 32768", qPrintable(prefix)) << prefix << "W" << "32768" << 32767 << true;
            // The sign is lost in reading, so -5 becomes 5. That is in range and gives no warning.
            QTest::addRow("%s X -5", qPrintable(prefix)) << prefix << "X" << "-5" << 5 << false;
            // The largest value that fits: kept, and not warned about.
            QTest::addRow("%s H 32767", qPrintable(prefix)) << prefix << "H" << "32767" << 32767 << false;
            // clang-format on
        }
        // Without this a registry that lost its line roles would give an empty table of rows and
        // check nothing.
        QVERIFY(kinds >= 4); // label, button, icon, slider at least
    }
    void geometryKeepsItsPlace()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, member);
        QFETCH(QString, text);
        QFETCH(int, kept);
        QFETCH(bool, warned);
        const KindFunctions &roles = *kindByPrefix(prefix)->functions;
        const QString name = prefix + QStringLiteral("_3");
        // Where the member stands in the kind's line: mark it and look.
        const QString marked = roles.rewriteLine(name + QStringLiteral(":;"), [&member](WidgetCommon &c) {
            int16_t &m = member == "X" ? c.X : member == "Y" ? c.Y : member == "W" ? c.W : c.H;
            // The mark fits int16_t, so it is written unclamped and can be found by its text. This
            // way the test needs no knowledge of a kind's field order.
            m = 12345;
        });
        QStringList fields = fieldsOf(marked);
        const int at = fields.indexOf(QStringLiteral("12345"));
        QVERIFY(at >= 0);
        fields[at] = text;
        const QString first = lineWithFields(marked, fields);

        // Opened after the marking pass, so that it counts only the reads below.
        LogCapture log;
        const QString second = readAndWritten(roles, first);
        // The second pass reads the clamped text, which is in range, so the warning must still
        // stand once in the log.
        const QString third = readAndWritten(roles, second);
        QCOMPARE(third, second);
        QCOMPARE(fieldsOf(second).at(at), QString::number(kept));
        const WidgetCommon head = roles.lineHead(second);
        const int16_t value = member == "X" ? head.X : member == "Y" ? head.Y : member == "W" ? head.W : head.H;
        QCOMPARE(int(value), kept);
        // For the label kind and X 40000 this is "label_3: X 40000 is out of range, read as
        // 32767".
        const QString warning =
            name + ": " + member + " " + text + " is out of range, read as " + QString::number(kept);
        QCOMPARE(log.count(warning), warned ? 1 : 0);
        if (!warned) QVERIFY(!log.lines.join("\n").contains("out of range"));
    }
};

QTEST_MAIN(TestFieldRange)
#include "tst_fieldrange.moc"
