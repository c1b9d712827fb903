// The keyboards' cells from the main window: the Chinese keyboard's GBK
// font rows, the English keyboard's font and colour rows, and the places
// set in the adjustment dialog: the keyboard over the page its
// backgroundPage names, the typed text, the letters and the candidates on
// the keyboard page.
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "params/dialog.h"
#include "params/paramstate.h"
#include "project/projectstate.h"
#include "support/canvasfixture.h"
#include "support/fontbinwriter.h"
#include "support/paracells.h"
#include "support/projectfolder.h"
#include "support/scriptedprompts.h"
#include "ui_dialog.h"
#include "widgets/touch-keys/cnkeyB.h"
#include "widgets/touch-keys/enkeyB.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

template <class R>
void placeRecord(R &r, const QString &name, const QString &backgroundPage)
{
    r.objectName = r.name = name;
    r.X = 10;
    r.Y = 20;
    r.W = 100;
    r.H = 40;
    r.pageID = "Page0002";
    r.backgroundPage = backgroundPage;
    r.fontColor = 0x00FF00;
}

QString enLine(const QString &backgroundPage = QString())
{
    EnkeyBRecord r;
    placeRecord(r, "enkeyB_0", backgroundPage);
    return enkeyB_ToCfgLine(r);
}

QString cnLine(const QString &backgroundPage = QString())
{
    CnkeyBRecord r;
    placeRecord(r, "cnkeyB_0", backgroundPage);
    r.hintColor = 0x0000FF;
    return cnkeyB_ToCfgLine(r);
}

} // namespace

class TestKeyboardCells : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    std::unique_ptr<ProjectFolder> folder;
    std::unique_ptr<ScriptedPrompts> prompts;

    Dialog &adjust() { return *window->adjustDialog; }

    // The keyboard current on page 0 of three colour pages.
    void show(const QString &line)
    {
        openWidgetPage(*window, line, 800, 480);
        pageList =
            QStringList{"Page0000:RGBColor(0,0,0);;RGBColor(0,0,0);", "Page0001:RGBColor(200,0,0);;RGBColor(200,0,0);",
                        "Page0002:RGBColor(0,0,200);;RGBColor(0,0,200);"};
    }
    void doubleClick(int row) { doubleClickParaRow(*window, row); }

    void writeFont(const QString &name, const QByteArray &tag)
    {
        FontBinFixture font;
        font.tag = tag;
        font.width = 12;
        font.height = 24;
        QVERIFY(writeFontBinFile(folder->path() + "FontBin/" + name, font));
    }

private slots:
    void initTestCase() { window = openCanvasWindow(); }
    void cleanupTestCase()
    {
        folder.reset();
        closeCanvasWindow(window);
    }
    void init()
    {
        languageIndex = 0;
        resetCanvas(*window);
        editorBusy = 0;
        folder = std::make_unique<ProjectFolder>();
        startCanvasCase(*window, folder->path());
        QDir().mkpath(folder->path() + "FontBin");
        prompts = std::make_unique<ScriptedPrompts>();
    }
    void cleanup()
    {
        adjust().hide();
        window->setPanelBusy(false);
        prompts.reset();
        resetCanvas(*window);
        projectDir.clear();
        folder.reset();
    }

    // A GBK font is written and applied (its sizes come with it); another
    // one, or a placeholder, shows the warning and leaves the cell and the
    // line as they were.
    void gbkFontRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("taken");
        QTest::newRow("text font, GBK") << 7 << "05_Font_gk.bin" << true;
        QTest::newRow("text font, GB2312") << 7 << "06_Font_gb.bin" << false;
        QTest::newRow("pinyin font, GBK") << 10 << "05_Font_gk.bin" << true;
        QTest::newRow("pinyin font, GB2312") << 10 << "06_Font_gb.bin" << false;
    }
    void gbkFontRows()
    {
        QFETCH(int, row);
        QFETCH(QString, choice);
        QFETCH(bool, taken);
        writeFont("05_Font_gk.bin", "GK");
        writeFont("06_Font_gb.bin", "GB");
        CnkeyBRecord r = cnkeyB_FromCfgLine(cnLine());
        (row == 7 ? r.fontID : r.pinyinFontID) = "04_old.bin";
        show(cnkeyB_ToCfgLine(r));
        const QString lineBefore = pageLineOf("cnkeyB_0");
        prompts->menuAnswers << QVariant(choice);
        doubleClick(row);
        if (taken) {
            QCOMPARE(paraCell(row), choice);
            QCOMPARE(paraCell(row + 1), QString("12"));
            QCOMPARE(paraCell(row + 2), QString("24"));
            QVERIFY(prompts->messages.isEmpty());
            QVERIFY(pageLineOf("cnkeyB_0").contains("," + choice + ",12,24,"));
        } else {
            QCOMPARE(paraCell(row), QString("04_old.bin"));
            QCOMPARE(pageLineOf("cnkeyB_0"), lineBefore);
            QCOMPARE(prompts->messages.size(), 1);
            QCOMPARE(prompts->messages.at(0).title, QString("Warning"));
            QVERIFY(prompts->messages.at(0).text.contains(QString("这不是GBK字库")));
            // The next apply keeps the font the cell showed.
            setParaCell(26, "4");
            window->applyEditedRow();
            const CnkeyBRecord kept = cnkeyB_FromCfgLine(pageLineOf("cnkeyB_0"));
            QCOMPARE(row == 7 ? kept.fontID : kept.pinyinFontID, QString("04_old.bin"));
        }
    }

    // With no font file at all the chooser's placeholders (and its hint) give nothing:
    // the cell stays, no warning.
    void placeholderFontChangesNothing()
    {
        show(cnLine());
        prompts->inspectMenu = [](QMenu &menu) { menu.actions().at(0)->trigger(); };
        doubleClick(7);
        QCOMPARE(prompts->menusShown.value(0).mid(0, 2), QStringList({"NoFont1", "NoFont2"}));
        QCOMPARE(paraCell(7), QString());
        QVERIFY(prompts->messages.isEmpty());
    }

    // The English keyboard takes any font.
    void englishFontRowTakesAnyFont()
    {
        writeFont("06_Font_gb.bin", "GB");
        show(enLine());
        prompts->menuAnswers << QVariant(QString("06_Font_gb.bin"));
        doubleClick(7);
        QCOMPARE(paraCell(7), QString("06_Font_gb.bin"));
        QCOMPARE(enkeyB_FromCfgLine(pageLineOf("enkeyB_0")).fontWidth, uint8_t(12));
        QVERIFY(prompts->messages.isEmpty());
    }

    // Each colour row opens on its own cell and writes back into it.
    void colourRows_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("row");
        QTest::addColumn<QColor>("initial");
        QTest::newRow("enkeyB fontColor") << "enkeyB" << 11 << QColor(0, 255, 0);
        QTest::newRow("cnkeyB input colour") << "cnkeyB" << 14 << QColor(0, 255, 0);
        QTest::newRow("cnkeyB hint colour") << "cnkeyB" << 17 << QColor(0, 0, 255);
    }
    void colourRows()
    {
        QFETCH(QString, prefix);
        QFETCH(int, row);
        QFETCH(QColor, initial);
        show(prefix == "enkeyB" ? enLine() : cnLine());
        prompts->colorAnswers << QColor(255, 0, 0);
        doubleClick(row);
        QCOMPARE(prompts->colorInitials, QList<QColor>{initial});
        QCOMPARE(prompts->colorTitles, QStringList{"Select Clock Color"});
        QCOMPARE(paraCell(row), QString("0xFF0000"));
        QVERIFY(pageLineOf(prefix + "_0").contains(",0xFF0000,"));
        // Cancelled: nothing written.
        doubleClick(row);
        QCOMPARE(paraCell(row), QString("0xFF0000"));
    }

    // The keyboard's place renders the page backgroundPage names (the
    // canvas's page when it names none of the three) and asks with the line.
    void keyboardPlaceOverItsPage_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("backgroundPage");
        QTest::addColumn<QColor>("background");
        QTest::newRow("enkeyB over page 1") << "enkeyB"
                                            << "Page0001" << QColor(200, 0, 0);
        QTest::newRow("enkeyB over page 3") << "enkeyB"
                                            << "Page0003" << QColor(0, 0, 0);
        QTest::newRow("cnkeyB over page 1") << "cnkeyB"
                                            << "Page0001" << QColor(200, 0, 0);
        QTest::newRow("cnkeyB over no page") << "cnkeyB"
                                             << "nothing" << QColor(0, 0, 0);
    }
    void keyboardPlaceOverItsPage()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, backgroundPage);
        QFETCH(QColor, background);
        const bool en = prefix == "enkeyB";
        const QString line = en ? enLine(backgroundPage) : cnLine(backgroundPage);
        const int yRow = en ? 16 : 24;
        show(line);
        adjustmentMode = 0;
        QSignalSpy requests(window.get(), &MainWindow::Update_to_Dialog);
        doubleClick(yRow);
        QCOMPARE(requests.value(0).value(0).toString(), line);
        QCOMPARE(adjustmentMode, 1);
        QCOMPARE(QColor(adjustmentImage.pixel(400, 240)), background);
        adjust().ui->lineEdit_Y->setText("60");
        emit adjust().ui->lineEdit_Y->editingFinished();
        adjust().ui->pushButton->click();
        QCOMPARE(paraCell(yRow), QString("60"));
        QCOMPARE(paraCell(yRow - 1), QString("0"));
        const QString after = pageLineOf(prefix + "_0");
        QCOMPARE(en ? int(enkeyB_FromCfgLine(after).keyboard_Y) : int(cnkeyB_FromCfgLine(after).keyboard_Y), 60);
    }

    // A place on the keyboard page after the keyboard's: its mode, the
    // rendered background kept, only its two rows written back.
    void placesOnTheKeyboardPage_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("xRow");
        QTest::newRow("enkeyB entryBox_X") << "enkeyB" << 12 << 2 << 12;
        QTest::newRow("cnkeyB 输入文字坐标X") << "cnkeyB" << 15 << 2 << 15;
        QTest::newRow("cnkeyB 拼音提示坐标Y") << "cnkeyB" << 19 << 3 << 18;
        QTest::newRow("cnkeyB 汉字提示坐标X") << "cnkeyB" << 20 << 4 << 20;
    }
    void placesOnTheKeyboardPage()
    {
        QFETCH(QString, prefix);
        QFETCH(int, row);
        QFETCH(int, mode);
        QFETCH(int, xRow);
        const bool en = prefix == "enkeyB";
        show(en ? enLine("Page0001") : cnLine("Page0001"));
        doubleClick(en ? 16 : 24);
        adjust().ui->pushButton_Cancel->click();
        const qint64 rendered = adjustmentImage.cacheKey();
        const QStringList before = columnTexts(*paraModel, 1);
        QSignalSpy requests(window.get(), &MainWindow::Update_to_Dialog);
        doubleClick(row);
        QCOMPARE(requests.value(0).value(0).toString(), pageLineOf(prefix + "_0"));
        QCOMPARE(adjustmentMode, mode);
        QCOMPARE(adjustmentImage.cacheKey(), rendered);
        adjust().ui->lineEdit_X->setText("33");
        emit adjust().ui->lineEdit_X->editingFinished();
        adjust().ui->pushButton->click();
        // Its X and Y rows: the X typed, the Y as the dialog had it.
        QStringList expected = before;
        expected[xRow] = "33";
        QCOMPARE(columnTexts(*paraModel, 1), expected);
    }
};

QTEST_MAIN(TestKeyboardCells)
#include "tst_keyboardcells.moc"
