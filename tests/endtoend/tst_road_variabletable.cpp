// The emulator's variable table on the road: a text the build writes into
// the image reads back in the table as the same text.
#include "emulator/engine/typedaccess.h"
#include "emulator/engine/variablelists.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/projectfolder.h"
#include "support/road/roadfixture.h"
#include "widgets/text/label.h"

#include <QDir>
#include <QtTest>

namespace {

using namespace road;

constexpr int labelRowText = 16;
const QRect labelRect(40, 40, 300, 40);

const VariableRow *rowNamed(const QVector<VariableRow> &rows, const QString &widget)
{
    for (const VariableRow &r : rows)
        if (r.widgetName == widget) return &r;
    return nullptr;
}

} // namespace

class TestRoadVariableTable : public QObject, public RoadFixture {
    Q_OBJECT

    std::unique_ptr<ProjectFolder> folder;

private slots:
    void initTestCase() { openRoad(); }
    void cleanupTestCase() { closeRoad(); }

    // A label whose font id has no file keeps its text in the code page the
    // build writes such texts in; the table reads it in that code page.
    void labelWithoutFontReadsAsWritten()
    {
        folder = std::make_unique<ProjectFolder>();
        projectDir = folder->path();
        for (const char *sub : {"Picture", "Icon", "FontBin"}) QDir(projectDir).mkpath(sub);
        newProject(projectDir + "table.uiprj", roadSettings("1"), 1);
        const QString text = QStringLiteral("中文 text");
        place("AddLabel", labelRect);
        typeRows({{labelRowText, text}});
        const LabelRecord label = label_FromCfgLine(placedLine());
        saveAll();

        const QByteArray image = build();
        QVERIFY2(builtWhole(), qPrintable(buildLog()));
        const QVector<VariableRow> rows = widgetVariableRows(readFileBytes(projectDir + "DisplayWidget.csv"),
                                                             readFileBytes(projectDir + "TouchWidget.csv"));
        const VariableRow *row = rowNamed(rows, label.objectName);
        QVERIFY(row);
        QCOMPARE(parseHexAddress(row->address), uint32_t(label.writeAddr));
        QCOMPARE(row->type, int(VarString));
        QVERIFY(startEngine(image));
        QCOMPARE(readEngineVariable(label.writeAddr, row->type, row->encoding), text);
    }
};

QTEST_MAIN(TestRoadVariableTable)
#include "tst_road_variabletable.moc"
