// The numeric keypad and its keys on the road: the keypad placed on page 0
// from the palette, its keyboard page 1 (a picture smaller than the screen)
// with keys placed on it, their rows typed and chosen in the parameter
// table, the project built and run in the emulator's engine. A tap on the
// field opens the keyboard where the keypad says, the keys type into it in
// the keypad's font and colour, a key with a press page shows that page's
// picture while pressed, and Enter writes and reports the scaled number and
// brings back page 0 as the editor shows it.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/workthread.h"
#include "foundation/common/hextext.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainform.h"
#include "project/pagerows.h"
#include "project/projectstate.h"
#include "support/paracells.h"
#include "support/projectfolder.h"
#include "support/road/roadfixture.h"
#include "widgets/slottables.h"
#include "widgets/touch-keys/kbkey.h"
#include "widgets/touch-keys/keypad.h"

#include <QDir>
#include <QPainter>
#include <QtTest>

namespace {

using namespace road;

const QRect fieldRect(100, 100, 200, 40);
// Where the keyboard page opens, its picture's size and colour, and the
// point on it where the typed text stands.
const QPoint keyboardAt(400, 200);
const QSize keyboardSize(300, 200);
const QPoint inputAt(10, 10);
const QColor keyboardColour(200, 200, 160);
// The picture of page 2, which shows the Enter key pressed.
const QColor pressedColour(0, 160, 0);
const QColor textColour(255, 0, 0);
constexpr uint16_t variable = 0x0010;

struct Key {
    QRect rect; // on the keyboard page
    const char *code;
    const char *pressPage;
};
const Key keys[] = {{QRect(20, 100, 40, 40), "0x0031", ""},  {QRect(70, 100, 40, 40), "0x0032", ""},
                    {QRect(120, 100, 40, 40), "0x0035", ""}, {QRect(170, 100, 40, 40), "0x002E", ""},
                    {QRect(20, 150, 40, 40), "0x00F2", ""},  {QRect(220, 100, 60, 40), "0x00F1", "Page0002"},
                    {QRect(220, 150, 60, 40), "0x00F0", ""}};
enum KeyIndex { one, two, five, point, backspace, enter, cancel };

QPoint onScreen(const QPoint &onKeyboard)
{
    return keyboardAt + onKeyboard;
}

// The rectangle of the typed text and its cursor on the screen: from the
// input point to the keyboard's right edge, one glyph height.
QRect inputLine(int glyphHeight)
{
    return QRect(onScreen(inputAt), QSize(keyboardSize.width() - inputAt.x(), glyphHeight));
}

} // namespace

class TestRoadKeypad : public QObject, public RoadFixture {
    Q_OBJECT

    std::unique_ptr<ProjectFolder> folder;
    KeypadRecord keypad;
    int glyphHeight = 0;

    QVector<QRect> selectionFrames() const
    {
        QVector<QRect> masks;
        if (keypadKind.selected[keypad.slot] || kindOfName(currentWidgetLabel->objectName()) == &keypadKind)
            masks << selectionFrame(QRect(keypad.X, keypad.Y, keypad.W, keypad.H));
        return masks;
    }

    void designProject()
    {
        folder = std::make_unique<ProjectFolder>();
        const QString dir = folder->path();
        for (const char *sub : {"Picture", "FontBin"}) QDir(dir).mkpath(sub);
        QVERIFY(writeFontBinFile(dir + "FontBin/00_Font.bin", checkerFont()));
        QVERIFY(pageBackground().save(dir + "Picture/back.png"));
        QVERIFY(
            solidPicture(keyboardSize.width(), keyboardSize.height(), keyboardColour).save(dir + "Picture/keys.png"));
        newProject(dir + "keypad.uiprj", roadSettings("1"), 3);
        if (QTest::currentTestFailed()) return;

        // Page 2: the pressed look of the keys.
        typePageRow(pageRowColor, rgbColourText(pressedColour));
        window->ui->actionSave_current_pgae->trigger();

        // Page 1: the keyboard and its keys.
        showPage(1);
        typePageRow(pageRowImage, "keys.png");
        for (const Key &k : keys) {
            place("AddKBkey", k.rect);
            typeRowsLabelled({{"keyCode", k.code}});
            if (*k.pressPage) typeRowsLabelled({{"pressPage", k.pressPage}});
            const KbkeyRecord r = kbkey_FromCfgLine(placedLine());
            QCOMPARE(QRect(r.X, r.Y, r.W, r.H), k.rect);
            QCOMPARE(toHexText(r.keyCode, 4), QString(k.code));
        }
        window->ui->actionSave_current_pgae->trigger();

        // Page 0: the keypad over the picture.
        showPage(0);
        typePageRow(pageRowImage, "back.png");
        place("AddKeypad", fieldRect);
        typeRowsLabelled({{"writeAddr", hexAddress(variable)},
                          {"kpad_X", QString::number(keyboardAt.x())},
                          {"kpad_Y", QString::number(keyboardAt.y())},
                          {"input_X", QString::number(inputAt.x())},
                          {"input_Y", QString::number(inputAt.y())},
                          {"integerDigit", "3"},
                          {"decimalDigit", "1"},
                          {"pageID", "Page0001"},
                          {"fontColor", "0xFF0000"}});
        chooseInRow(rowLabelled("fontID"), "00_Font.bin");
        chooseInRow(rowLabelled("reportToHost"), "Enable");
        keypad = keypad_FromCfgLine(placedLine());
        QCOMPARE(QRect(keypad.X, keypad.Y, keypad.W, keypad.H), fieldRect);
        QCOMPARE(keypad.dataType, QString("short"));
        QCOMPARE(int(keypad.byteLength), 2);
        glyphHeight = checkerFont().height;
        saveAll();
        QCOMPARE(prompts->messages.size(), 0);
    }

    // Page 0 with the keyboard's picture over it, as the open keypad shows it.
    QImage withKeyboard()
    {
        QImage page = editorPage(0, pageBackground());
        QPainter painter(&page);
        painter.fillRect(QRect(keyboardAt, keyboardSize), keyboardColour);
        return page;
    }

    int textPixels() const
    {
        int n = 0;
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x)
                if (rgb565(screenLayer.pixel(x, y)) == rgb565(textColour.rgb())) ++n;
        return n;
    }
    int textPixelsIn(const QRect &rect) const
    {
        int n = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (rgb565(screenLayer.pixel(x, y)) == rgb565(textColour.rgb())) ++n;
        return n;
    }

    void tapKey(KeyIndex k) { tap(onScreen(keys[k].rect.center())); }

private slots:
    void initTestCase() { openRoad(); }
    void cleanupTestCase()
    {
        closeRoad();
        folder.reset();
    }

    void keypadOnTheRoad()
    {
        designProject();
        if (QTest::currentTestFailed()) return;
        buildAndStart();
        if (QTest::currentTestFailed()) return;
        keepPicture(screenLayer, "engine-keypad");
        // The keypad's field shows nothing of its own.
        const QString start = screenDifferences(screenLayer, editorPage(0, pageBackground()), selectionFrames());
        QVERIFY2(start.isEmpty(), qPrintable("start: " + start));

        // A tap on the field opens the keyboard page at its place; the
        // cursor's line is left out (it blinks).
        tap(fieldRect.center());
        keepPicture(screenLayer, "engine-keypad-open");
        QVector<QRect> masks = selectionFrames() << inputLine(glyphHeight);
        const QString opened = screenDifferences(screenLayer, withKeyboard(), masks);
        QVERIFY2(opened.isEmpty(), qPrintable("opened: " + opened));

        // "12.5" typed, with a Backspace on the way: the text in red on the
        // input line, nowhere else.
        QCOMPARE(textPixels(), 0);
        for (KeyIndex k : {one, two, point, one, backspace, five}) tapKey(k);
        keepPicture(screenLayer, "engine-keypad-typed");
        const int typed = textPixels();
        QVERIFY(typed > 0);
        QCOMPARE(textPixelsIn(inputLine(glyphHeight)), typed);
        const QString aside = screenDifferences(screenLayer, withKeyboard(), masks);
        QVERIFY2(aside.isEmpty(), qPrintable("typed: " + aside));

        // Enter pressed shows page 2's picture of its rectangle, and goes
        // back to the keyboard's at the release.
        const QRect enterOnScreen = keys[enter].rect.translated(keyboardAt);
        press(enterOnScreen.center());
        QCOMPARE(rgb565(screenLayer.pixel(enterOnScreen.topLeft())), rgb565(pressedColour.rgb()));
        QCOMPARE(rgb565(screenLayer.pixel(enterOnScreen.bottomRight())), rgb565(pressedColour.rgb()));
        QCOMPARE(rgb565(screenLayer.pixel(enterOnScreen.topLeft() - QPoint(1, 1))), rgb565(keyboardColour.rgb()));
        const uint32_t reports = reportCount();
        release();

        // 12.5 with one decimal is 125 in the short at 0x0010, reported; page 0 again.
        QCOMPARE(variableMemory.word(variable), uint16_t(125));
        QCOMPARE(reportCount(), reports + 1);
        QCOMPARE(lastReport(), QString("41 00 10 00 7D"));
        QCOMPARE(engineState.currentPage, uint16_t(0));
        keepPicture(screenLayer, "engine-keypad-closed");
        const QString back = screenDifferences(screenLayer, editorPage(0, pageBackground()), selectionFrames());
        QVERIFY2(back.isEmpty(), qPrintable("back: " + back));

        // Opened again, Cancel writes nothing.
        tap(fieldRect.center());
        tapKey(five);
        tapKey(cancel);
        QCOMPARE(variableMemory.word(variable), uint16_t(125));
        QCOMPARE(reportCount(), reports + 1);
        QCOMPARE(engineState.currentPage, uint16_t(0));
    }
};

QTEST_MAIN(TestRoadKeypad)
#include "tst_road_keypad.moc"
