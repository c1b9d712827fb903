// The English and the Chinese keyboard on the road: each placed on page 0
// from the palette, its keyboard page 1 (a picture smaller than the screen)
// with letter keys and Caps, Backspace and Enter placed on it, their rows
// typed and chosen in the parameter table, the project built (with the
// pinyin table for the Chinese one) and run in the emulator's engine. A tap
// on the field opens the keyboard where the field says; the keys type a
// line of text in the field's font and colour; the Chinese keyboard shows
// the typed syllable and its characters in the hint colour and takes a
// touched character into the text; Enter writes and reports the text and
// brings back page 0 as the editor shows it.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/workthread.h"
#include "emulator/runtime/cnkeyB.h"
#include "emulator/runtime/inputfields.h"
#include "foundation/common/hextext.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainform.h"
#include "project/pagerows.h"
#include "project/projectstate.h"
#include "support/paracells.h"
#include "support/projectfolder.h"
#include "support/road/roadfixture.h"
#include "widgets/slottables.h"
#include "widgets/touch-keys/cnkeyB.h"
#include "widgets/touch-keys/enkeyB.h"
#include "widgets/touch-keys/kbkey.h"

#include <QDir>
#include <QPainter>
#include <QTextCodec>
#include <QtTest>

namespace {

using namespace road;

const QRect fieldRect(100, 100, 200, 40);
// Where the keyboard page opens, its picture's size and colour, and the
// points on it where the typed text, the letters and the characters stand.
const QPoint keyboardAt(300, 150);
const QSize keyboardSize(400, 240);
const QPoint entryAt(10, 10);
const QPoint lettersAt(10, 40);
const QPoint charactersAt(10, 70);
constexpr int spacing = 4;
const QColor keyboardColour(200, 200, 160);
const QColor textColour(255, 0, 0);
const QColor hintColour(0, 0, 255);
constexpr uint16_t variable = 0x0100;

struct Key {
    QRect rect; // on the keyboard page
    const char *code;
};
const Key keys[] = {{QRect(20, 120, 40, 40), "0x4161"},  {QRect(70, 120, 40, 40), "0x4868"},
                    {QRect(120, 120, 40, 40), "0x4969"}, {QRect(20, 170, 60, 40), "0x00F3"},
                    {QRect(90, 170, 60, 40), "0x00F2"},  {QRect(160, 170, 60, 40), "0x00F1"}};
enum KeyIndex { keyA, keyH, keyI, caps, backspace, enter };

QPoint onScreen(const QPoint &onKeyboard)
{
    return keyboardAt + onKeyboard;
}

// The rectangle of a line on the keyboard from a point to its right edge,
// one glyph height.
QRect lineFrom(const QPoint &at, int glyphHeight)
{
    return QRect(onScreen(at), QSize(keyboardSize.width() - at.x(), glyphHeight));
}

// A GBK font of 16 x 16 glyphs, ASCII 8 wide, every glyph a checker pattern.
FontBinFixture gbkCheckerFont()
{
    FontBinFixture f;
    f.tag = "GK";
    f.width = 16;
    f.height = 16;
    f.widths = QByteArray(95, char(8));
    QByteArray half, whole;
    for (int row = 0; row < 16; ++row) {
        const char checker = char(row % 2 ? 0x55 : 0xAA);
        half += QByteArray(1, checker) + QByteArray(1, '\0');
        whole += QByteArray(2, checker);
    }
    for (uint16_t c = 0x21; c <= 0x7E; ++c) f.ascii.insert(c, half);
    f.tableSlots = 126 * 190;
    for (int s = 0; s < f.tableSlots; ++s) f.table.insert(s, whole);
    return f;
}

int pixelsIn(const QRect &rect, const QColor &colour)
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (rgb565(screenLayer.pixel(x, y)) == rgb565(colour.rgb())) ++n;
    return n;
}

int pixelsOf(const QColor &colour)
{
    return pixelsIn(QRect(0, 0, screenWidth, screenHeight), colour);
}

} // namespace

class TestRoadKeyboards : public QObject, public RoadFixture {
    Q_OBJECT

    std::unique_ptr<ProjectFolder> folder;
    const WidgetKind *placedKind = nullptr;
    QRect placedRect;

    QVector<QRect> selectionFrames() const
    {
        QVector<QRect> masks;
        if (kindOfName(currentWidgetLabel->objectName()) == placedKind) masks << selectionFrame(placedRect);
        return masks;
    }

    // A project whose page 1 is the keyboard with its keys, whose page 2 is
    // plain, and whose page 0 shows the background picture; page 0 shown.
    void designKeyboardPage(const QString &name, bool gbk)
    {
        folder = std::make_unique<ProjectFolder>();
        const QString dir = folder->path();
        for (const char *sub : {"Picture", "FontBin"}) QDir(dir).mkpath(sub);
        QVERIFY(writeFontBinFile(dir + "FontBin/00_Font.bin", gbk ? gbkCheckerFont() : checkerFont()));
        QVERIFY(writeFontBinFile(dir + "FontBin/01_Font.bin", checkerFont()));
        QVERIFY(pageBackground().save(dir + "Picture/back.png"));
        QVERIFY(
            solidPicture(keyboardSize.width(), keyboardSize.height(), keyboardColour).save(dir + "Picture/keys.png"));
        ProjectSettings settings = roadSettings("1");
        settings.gbkCode = gbk;
        newProject(dir + name, settings, 2);
        if (QTest::currentTestFailed()) return;

        showPage(1);
        typePageRow(pageRowImage, "keys.png");
        for (const Key &k : keys) {
            place("AddKBkey", k.rect);
            typeRowsLabelled({{"keyCode", k.code}});
            const KbkeyRecord r = kbkey_FromCfgLine(placedLine());
            QCOMPARE(toHexText(r.keyCode, 4), QString(k.code));
        }
        window->ui->actionSave_current_pgae->trigger();

        showPage(0);
        typePageRow(pageRowImage, "back.png");
    }

    // Page 0 with the keyboard's picture over it, as the open keyboard shows it.
    QImage withKeyboard()
    {
        QImage page = editorPage(0, pageBackground());
        QPainter painter(&page);
        painter.fillRect(QRect(keyboardAt, keyboardSize), keyboardColour);
        return page;
    }

    void tapKey(KeyIndex k) { tap(onScreen(keys[k].rect.center())); }

    // Enter: the text in the variable's words and in the report; page 0 again, as the editor shows it.
    void enterAndCompare(const QVector<uint16_t> &words, const QString &report)
    {
        const uint32_t reports = reportCount();
        tapKey(enter);
        for (int k = 0; k < words.size(); ++k) QCOMPARE(variableMemory.word(uint32_t(variable + k)), words[k]);
        QCOMPARE(reportCount(), reports + 1);
        QCOMPARE(lastReport(), report);
        QCOMPARE(engineState.currentPage, uint16_t(0));
        const QString back = screenDifferences(screenLayer, editorPage(0, pageBackground()), selectionFrames());
        QVERIFY2(back.isEmpty(), qPrintable("back: " + back));
    }

private slots:
    void initTestCase() { openRoad(); }
    void cleanupTestCase()
    {
        closeRoad();
        folder.reset();
    }

    void englishKeyboardOnTheRoad()
    {
        designKeyboardPage("enkeyB.uiprj", false);
        if (QTest::currentTestFailed()) return;
        place("AddEN_KeyBooard", fieldRect);
        typeRowsLabelled({{"writeAddr", hexAddress(variable)},
                          {"wordLength", "4"},
                          {"keyboard_X", QString::number(keyboardAt.x())},
                          {"keyboard_Y", QString::number(keyboardAt.y())},
                          {"entryBox_X", QString::number(entryAt.x())},
                          {"entryBox_Y", QString::number(entryAt.y())},
                          {"pageID", "Page0001"},
                          {"fontColor", "0xFF0000"}});
        chooseInRow(rowLabelled("fontID"), "00_Font.bin");
        chooseInRow(rowLabelled("reportToHost"), "Enable");
        const EnkeyBRecord r = enkeyB_FromCfgLine(placedLine());
        QCOMPARE(QRect(r.X, r.Y, r.W, r.H), fieldRect);
        QCOMPARE(int(r.fontHeight), 16);
        placedKind = &enkeyBKind;
        placedRect = fieldRect;
        saveAll();
        QCOMPARE(prompts->messages.size(), 0);

        buildAndStart();
        if (QTest::currentTestFailed()) return;
        keepPicture(screenLayer, "engine-enkeyB");
        // The field shows nothing of its own.
        const QString start = screenDifferences(screenLayer, editorPage(0, pageBackground()), selectionFrames());
        QVERIFY2(start.isEmpty(), qPrintable("start: " + start));

        // A tap on the field opens the keyboard page at its place; the entry
        // line is left out (the cursor blinks on it).
        tap(fieldRect.center());
        keepPicture(screenLayer, "engine-enkeyB-open");
        const QRect entryLine = lineFrom(entryAt, 16);
        const QVector<QRect> masks = selectionFrames() << entryLine;
        const QString opened = screenDifferences(screenLayer, withKeyboard(), masks);
        QVERIFY2(opened.isEmpty(), qPrintable("opened: " + opened));

        // "Hia" typed (Caps for the H, an a taken back): the text in red on
        // the entry line, nowhere else.
        QCOMPARE(pixelsOf(textColour), 0);
        for (KeyIndex k : {caps, keyH, caps, keyI, keyA, backspace, keyA}) tapKey(k);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(inputText.data()), inputLength), QByteArray("Hia"));
        keepPicture(screenLayer, "engine-enkeyB-typed");
        const int typed = pixelsOf(textColour);
        QVERIFY(typed > 0);
        QCOMPARE(pixelsIn(entryLine, textColour), typed);
        const QString aside = screenDifferences(screenLayer, withKeyboard(), masks);
        QVERIFY2(aside.isEmpty(), qPrintable("typed: " + aside));

        // "Hia" and two zero bytes in the four words.
        enterAndCompare({0x4869, 0x6100, 0x0000}, "41 01 00 48 69 61 00");
    }

    void chineseKeyboardOnTheRoad()
    {
        designKeyboardPage("cnkeyB.uiprj", true);
        if (QTest::currentTestFailed()) return;
        place("AddCN_KeyBoard", fieldRect);
        typeRowsLabelled({{"writeAddr", hexAddress(variable)},
                          {"wordLength", "4"},
                          {"键盘坐标X", QString::number(keyboardAt.x())},
                          {"键盘坐标Y", QString::number(keyboardAt.y())},
                          {"输入文字坐标X", QString::number(entryAt.x())},
                          {"输入文字坐标Y", QString::number(entryAt.y())},
                          {"拼音提示坐标X", QString::number(lettersAt.x())},
                          {"拼音提示坐标Y", QString::number(lettersAt.y())},
                          {"汉字提示坐标X", QString::number(charactersAt.x())},
                          {"汉字提示坐标Y", QString::number(charactersAt.y())},
                          {"文字间距pixel", QString::number(spacing)},
                          {"pageID", "Page0001"},
                          {"输入文字颜色", "0xFF0000"},
                          {"提示文字颜色", "0x0000FF"}});
        // An ASCII font is refused with a warning; the GBK font is taken
        // with its glyph size.
        const QString before = placedLine();
        const int fontRow = rowLabelled("显示文本字库");
        prompts->menuAnswers << "01_Font.bin";
        doubleClickRow(fontRow);
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(paraCell(fontRow), QString());
        QCOMPARE(placedLine(), before);
        prompts->messages.clear();
        chooseInRow(rowLabelled("显示文本字库"), "00_Font.bin");
        chooseInRow(rowLabelled("拼音文本字库"), "00_Font.bin");
        chooseInRow(rowLabelled("reportToHost"), "Enable");
        const CnkeyBRecord r = cnkeyB_FromCfgLine(placedLine());
        QCOMPARE(QRect(r.X, r.Y, r.W, r.H), fieldRect);
        QCOMPARE(int(r.fontWidth), 16);
        QCOMPARE(int(r.pinyinFontHeight), 16);
        placedKind = &cnkeyBKind;
        placedRect = fieldRect;
        saveAll();
        QCOMPARE(prompts->messages.size(), 0);

        buildAndStart();
        if (QTest::currentTestFailed()) return;
        keepPicture(screenLayer, "engine-cnkeyB");
        const QString start = screenDifferences(screenLayer, editorPage(0, pageBackground()), selectionFrames());
        QVERIFY2(start.isEmpty(), qPrintable("start: " + start));

        tap(fieldRect.center());
        keepPicture(screenLayer, "engine-cnkeyB-open");
        const QRect entryLine = lineFrom(entryAt, 16);
        const QRect lettersLine = lineFrom(lettersAt, 16);
        const QRect charactersLine = lineFrom(charactersAt, 16);
        // The entry line is left out: the cursor blinks on it.
        QVector<QRect> masks = selectionFrames() << entryLine;
        const QString opened = screenDifferences(screenLayer, withKeyboard(), masks);
        QVERIFY2(opened.isEmpty(), qPrintable("opened: " + opened));

        // "a": the letter and its eight characters from the build's pinyin
        // table in blue on their lines, nowhere else.
        tapKey(keyA);
        keepPicture(screenLayer, "engine-cnkeyB-syllable");
        QCOMPARE(int(candidateCount), 8);
        const int hints = pixelsOf(hintColour);
        QVERIFY(pixelsIn(lettersLine, hintColour) > 0);
        QVERIFY(pixelsIn(charactersLine, hintColour) > 0);
        QCOMPARE(pixelsIn(lettersLine, hintColour) + pixelsIn(charactersLine, hintColour), hints);
        QCOMPARE(pixelsIn(charactersLine.adjusted(8 * (16 + spacing), 0, 0, 0), hintColour), 0);
        const QString aside = screenDifferences(screenLayer, withKeyboard(), masks << lettersLine << charactersLine);
        QVERIFY2(aside.isEmpty(), qPrintable("syllable: " + aside));

        // A touch on the second character: 阿 in the text, the hints gone.
        tap(onScreen(charactersAt) + QPoint(16 + spacing + 8, 8));
        keepPicture(screenLayer, "engine-cnkeyB-character");
        const QByteArray character = QTextCodec::codecForName("GBK")->fromUnicode(QStringLiteral("阿"));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(inputText.data()), inputLength), character);
        QCOMPARE(pixelsOf(hintColour), 0);
        QVERIFY(pixelsIn(entryLine, textColour) > 0);
        QCOMPARE(pixelsIn(entryLine, textColour), pixelsOf(textColour));
        const QString taken = screenDifferences(screenLayer, withKeyboard(), selectionFrames() << entryLine);
        QVERIFY2(taken.isEmpty(), qPrintable("taken: " + taken));

        // Caps, H: an upper-case letter straight into the text.
        tapKey(caps);
        tapKey(keyH);
        const uint16_t first = uint16_t(uint8_t(character[0]) << 8 | uint8_t(character[1]));
        enterAndCompare({first, 0x4800, 0x0000}, QString("41 01 00 %1 %2 48 00")
                                                     .arg(uint8_t(character[0]), 2, 16, QChar('0'))
                                                     .arg(uint8_t(character[1]), 2, 16, QChar('0'))
                                                     .toUpper());
    }
};

QTEST_MAIN(TestRoadKeyboards)
#include "tst_road_keyboards.moc"
