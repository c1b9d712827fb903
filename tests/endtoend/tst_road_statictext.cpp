// The road of a static text's row: placing one writes nothing; Save All and
// the build write its row of Constant_text.csv from the saved pages, so a
// static text deleted, undone or never saved leaves no text in the image.
#include "foundation/common/binio.h"
#include "foundation/common/hextext.h"
#include "foundation/common/serialcodec.h"
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/projectfolder.h"
#include "support/road/roadfixture.h"
#include "widgets/slottables.h"
#include "widgets/text/label.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QtTest>

namespace {

using namespace road;

const QRect textRect(40, 40, 160, 24);
const QByteArray ownRow = "\xEF\xBB\xBF"
                          "1,*Hex:4F776E,0X00FF00,0,*Hex:4F776E,0X00FF00,0\r\n";

// The built image's static texts of the first language (the text region,
// section entry 12), by number; the project has no font, so they are GBK.
QMap<int, QString> builtTexts(const QByteArray &image)
{
    QMap<int, QString> texts;
    const auto *bytes = reinterpret_cast<const uint8_t *>(image.constData());
    if (image.size() < 128) return texts;
    const uint32_t start = getLE32(bytes + 8 * 12);
    const uint32_t count = getLE32(bytes + 8 * 12 + 4);
    for (uint32_t k = 0; k < count && start + 4 * k + 4 <= uint32_t(image.size()); ++k) {
        const uint32_t at = getLE32(bytes + start + 4 * k);
        if (at == 0xFFFFFFFFu || at + 6 > uint32_t(image.size())) continue;
        const int length = getLE16(bytes + at + 4);
        texts.insert(int(k) + 1, decodeGbk(image.mid(int(at) + 6, length)));
    }
    return texts;
}

} // namespace

class TestRoadStaticText : public QObject, public RoadFixture {
    Q_OBJECT

private slots:
    void initTestCase() { openRoad(); }
    void cleanupTestCase() { closeRoad(); }

    void rowLivesWithTheWidget_data()
    {
        QTest::addColumn<QString>("then");
        QTest::addColumn<bool>("kept");
        QTest::newRow("saved") << "save" << true;
        QTest::newRow("deleted") << "delete" << false;
        QTest::newRow("its creation undone") << "undo" << false;
        QTest::newRow("quit without saving") << "discard" << false;
    }
    void rowLivesWithTheWidget()
    {
        QFETCH(QString, then);
        QFETCH(bool, kept);
        ProjectFolder folder;
        const QString path = folder.path() + "static.uiprj";
        newProject(path, roadSettings("2"));
        // A row of the designer's own, which everything keeps.
        folder.writeFile("Constant_text.csv", ownRow);
        place("AddLabel_2", textRect);
        const LabelRecord placed = label_FromCfgLine(placedLine());
        QCOMPARE(int(placed.staticText), 1);
        QCOMPARE(int(placed.Constant_Num), 2);
        QCOMPARE(folder.fileBytes("Constant_text.csv"), ownRow);

        if (then == "save") {
            saveAll();
        } else if (then == "delete") {
            labelSelected[placed.slot] = 1;
            window->Action_Delete();
        } else if (then == "undo") {
            window->findChild<QAction *>("actionLastPageDesign")->trigger();
        } else {
            reopenProject(path);
        }
        QCOMPARE(pageLines.filter(placed.objectName + ":").size(), kept ? 1 : 0);

        const QByteArray image = build();
        QVERIFY2(!image.isEmpty(), qPrintable(buildLog()));
        QMap<int, QString> expected{{1, QStringLiteral("Own")}};
        QByteArray file = ownRow;
        if (kept) {
            expected.insert(2, placed.defaultText);
            const QByteArray language = "," + textToHexField(placed.defaultText).toLatin1() + ",0X000000,0";
            file += "2" + language + language + "\r\n";
        }
        QCOMPARE(builtTexts(image), expected);
        QCOMPARE(folder.fileBytes("Constant_text.csv"), file);
    }

    // A saved static text holds its number when its row is gone (removed by
    // hand): the project opened again, a new static text takes the next.
    void savedNumbersAreTakenAtOpening()
    {
        ProjectFolder folder;
        const QString path = folder.path() + "numbers.uiprj";
        newProject(path, roadSettings("1"));
        place("AddLabel_2", textRect);
        saveAll();
        QCOMPARE(int(label_FromCfgLine(placedLine()).Constant_Num), 1);
        folder.writeFile("Constant_text.csv", QByteArray());
        staticTextNumberTaken = 0; // as in a new run of the editor
        reopenProject(path);
        place("AddLabel_2", textRect.translated(0, 40));
        QCOMPARE(int(label_FromCfgLine(placedLine()).Constant_Num), 2);
    }

    // A table that cannot be written: Save All says so and fails.
    void unwritableTableFailsTheSave()
    {
        ProjectFolder folder;
        newProject(folder.path() + "unwritable.uiprj", roadSettings("1"));
        QVERIFY(QDir(folder.path()).mkdir("Constant_text.csv"));
        place("AddLabel_2", textRect);
        QVERIFY(!window->saveAll());
        QVERIFY2(buildLog().contains("Constant_text.csv can't be written"), qPrintable(buildLog()));
        QVERIFY(QFileInfo(folder.path() + "Constant_text.csv").isDir());
    }

    // A static text placed, edited and built before any save: the build
    // writes its row with what the canvas shows.
    void buildWritesTheRow()
    {
        ProjectFolder folder;
        newProject(folder.path() + "built.uiprj", roadSettings("1"));
        place("AddLabel_2", textRect);
        const LabelRecord placed = label_FromCfgLine(placedLine());
        typeRows({{4, "60"}}); // X: the text stays the widget's own
        QCOMPARE(label_FromCfgLine(placedLine()).defaultText, placed.defaultText);
        QCOMPARE(int(label_FromCfgLine(placedLine()).Constant_Num), 1);
        QVERIFY(!QFile::exists(projectDir + "Constant_text.csv"));
        const QByteArray image = build();
        QCOMPARE(builtTexts(image), (QMap<int, QString>{{1, placed.defaultText}}));
        QCOMPARE(label_ReadConstantTexts("1").text, placed.defaultText);
    }
};

QTEST_MAIN(TestRoadStaticText)
#include "tst_road_statictext.moc"
