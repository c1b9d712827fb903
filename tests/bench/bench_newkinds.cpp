// Benchmark of the engine's page entry with the kinds of the later rounds,
// not a test: a page of 76 widgets, four of each of 19 kinds (multi-variable
// button, analog and digital clock, curve, keyboard key, English and Chinese
// keyboard, keypad, needle, progress bar, ring progress, QR code, ring
// touch, slide menu, scrolling text, automatic variable, timer, variable
// adjuster, pop-up box), placed through the editor's palette and parameter
// table, built by the Build action and entered in the engine from an empty
// page. Medians; it never fails on time. Run by tools/bench in a Release
// build, offscreen. VX_BENCH_ENTRIES=n: only that many entries after the
// build, for a profiler.

#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pages.h"
#include "support/projectfolder.h"
#include "support/road/roadfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace road;

// Must equal the number of cases in placeKind, 0 to 18. The switch there has no default, so a kind
// beyond them would place nothing and still be counted in the printed total.
constexpr int kinds = 19;
// Some values below are worked out from the copy number and fit four copies: the needles stand at
// 40, 90, 140 and 190 of 270, the bars at 20, 40, 60 and 80 of 100.
constexpr int copies = 4;
// Ten cells in a row and 76 widgets make eight rows, so the grid takes 800 by 480 pixels. Each
// widget placed below is smaller than its cell, the widest being 76 and the tallest 56, so none
// overlap.
constexpr int cellWidth = 80, cellHeight = 60;

// The digital clock's and the timer's pictures 0020..0040: the digits, four
// separators and the weekdays.
QString glyphName(int code)
{
    // Pads the number to four digits: code 0 gives 0020_g.png, code 20 gives 0040_g.png.
    return QString("%1_g.png").arg(20 + code, 4, 10, QChar('0'));
}
QImage glyphPicture(int code)
{
    // Codes 0 to 9 are 16 wide, 10 to 13 are 8 and 14 to 20 are 30; all are 24 high.
    const int width = code <= 9 ? 16 : code <= 13 ? 8 : 30;
    return gradientPicture(width, 24);
}

// Takes a copy, since sorting must not disturb the caller's list. An even count gives the upper of
// the two middle values. An empty list gives 0, which happens when only one entry was run, as the
// first is kept out of the list.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

class BenchNewKinds : public QObject, public RoadFixture {
    Q_OBJECT

    std::unique_ptr<ProjectFolder> folder;

    // The folder's path is joined without a separator here and in makeAssets, so it has to end in
    // a slash.
    QString icon(const QString &name) const { return folder->path() + "Icon/" + name; }

    // A failing QVERIFY leaves only this function, so the caller has to ask whether the test has
    // failed before it goes on.
    void makeAssets()
    {
        const QString dir = folder->path();
        // Made first, because saving a picture does not create the directory it goes into.
        for (const char *sub : {"Picture", "Icon", "FontBin"}) QDir(dir).mkpath(sub);
        QVERIFY(pageBackground().save(dir + "Picture/back.png"));
        QVERIFY(writeFontBinFile(dir + "FontBin/00_Font.bin", checkerFont()));
        QVERIFY(solidPicture(60, 20, QColor(30, 140, 60)).save(icon("0001_up.png")));
        QVERIFY(solidPicture(60, 20, QColor(140, 30, 60)).save(icon("0002_down.png")));
        QVERIFY(solidPicture(70, 20, QColor(40, 60, 200)).save(icon("0003_back.png")));
        QVERIFY(gradientPicture(70, 20).save(icon("0004_bar.png")));
        QVERIFY(gradientPicture(50, 50).save(icon("0005_ring.png")));
        QVERIFY(solidPicture(50, 50, QColor(90, 90, 90)).save(icon("0006_ringback.png")));
        QVERIFY(solidPicture(70, 50, QColor(20, 20, 90)).save(icon("0007_menuback.png")));
        QVERIFY(gradientPicture(70, 50).save(icon("0008_menufront.png")));
        QVERIFY(gradientPicture(56, 56).save(icon("0009_dial.png")));
        QVERIFY(solidPicture(8, 8, QColor(255, 255, 0)).save(icon("0010_hub.png")));
        QVERIFY(solidPicture(50, 30, QColor(200, 200, 40)).save(icon("0011_box.png")));
        // The clock and the timer name just their first and last picture, so the numbers between
        // must have no gap.
        for (int code = 0; code <= 20; ++code) QVERIFY(glyphPicture(code).save(icon(glyphName(code))));
    }

    // Copy c of kind k, in a cell of its own.
    void placeKind(int k, int c)
    {
        // Numbers the widgets 0 to 75 across all kinds. Kind 8, copy 2 is widget 34: column 4, row
        // 3, so its corner is at (320, 180).
        const int i = k * copies + c;
        const QPoint at((i % 10) * cellWidth, (i / 10) * cellHeight);
        const auto rect = [&](int w, int h) { return QRect(at, QSize(w, h)); };
        const QString n = QString::number(i);
        switch (k) {
        case 0:
            place("AddBatchVar", rect(60, 20));
            choosePictureInRow(rowLabelled("unpressedIcon"), icon("0001_up.png"));
            choosePictureInRow(rowLabelled("pressedIcon"), icon("0002_down.png"));
            // These two go by row number, not by label, so they depend on the order of rows in the
            // parameter table for this kind.
            typeRows({{8, "0x0010"}, {9, "0x0005"}});
            break;
        case 1:
            place("AddClcok", rect(56, 56));
            // The longest hand is 24, which stays inside the 28 pixels from the middle of the face
            // to its edge.
            typeRowsLabelled({{"hourHand_L", "14"},
                              {"hourHand_W", "4"},
                              {"minuteHand_L", "20"},
                              {"minuteHand_W", "3"},
                              {"secondHand_L", "24"},
                              {"secondHand_W", "2"}});
            choosePictureInRow(rowLabelled("centerIcon"), icon("0010_hub.png"));
            break;
        case 2:
            place("AddRTC", rect(72, 24));
            choosePictureInRow(rowLabelled("firstIcon"), icon(glyphName(0)));
            choosePictureInRow(rowLabelled("lastIcon"), icon(glyphName(20)));
            chooseInRow(rowLabelled("displayFormat"), "HH:MM");
            break;
        case 3: place("AddCurve", rect(70, 50)); break;
        case 4:
            place("AddKBkey", rect(30, 20));
            typeRowsLabelled({{"keyCode", QString("0x%1").arg(0x30 + c, 4, 16, QChar('0'))}});
            break;
        case 5:
            place("AddEN_KeyBooard", rect(70, 20));
            // Kinds 5, 6 and 7 share this formula. Their widgets are 20 to 31, giving 0x02A0 to
            // 0x02F8 in steps of 8, so no two of them write to the same address.
            typeRowsLabelled({{"writeAddr", hexAddress(0x0200 + 8 * i)}, {"wordLength", "4"}});
            chooseInRow(rowLabelled("fontID"), "00_Font.bin");
            break;
        case 6:
            place("AddCN_KeyBoard", rect(70, 20));
            typeRowsLabelled({{"writeAddr", hexAddress(0x0200 + 8 * i)}, {"wordLength", "4"}});
            break;
        case 7:
            place("AddKeypad", rect(70, 20));
            typeRowsLabelled({{"writeAddr", hexAddress(0x0200 + 8 * i)}, {"integerDigit", "3"}});
            chooseInRow(rowLabelled("fontID"), "00_Font.bin");
            break;
        case 8:
            place("actionNeedle", rect(56, 56));
            choosePictureInRow(rowLabelled("background"), icon("0009_dial.png"));
            chooseInRow(rowLabelled("needleType"), "2Ddrawing");
            // The pivot is the middle of the 56 by 56 dial. Each copy gets another default value,
            // so the four needles point in different directions.
            typeRowsLabelled({{"pivot_X", "28"},
                              {"pivot_Y", "28"},
                              {"finalAngle", "270"},
                              {"defaultValue", QString::number(40 + 50 * c)},
                              {"needle_W", "6"},
                              {"needle_L1", "24"},
                              {"needle_C1", "0xF00000"},
                              {"needle_L2", "6"},
                              {"needle_C2", "0x00C0F0"}});
            break;
        case 9:
            place("AddProgress", rect(70, 20));
            choosePictureInRow(rowLabelled("barIcon"), icon("0004_bar.png"));
            choosePictureInRow(rowLabelled("background"), icon("0003_back.png"));
            typeRowsLabelled({{"maxValue", "100"}, {"defaultValue", QString::number(20 * (c + 1))}});
            break;
        case 10:
            place("AddRingProgress", rect(50, 50));
            choosePictureInRow(rowLabelled("foreground"), icon("0005_ring.png"));
            choosePictureInRow(rowLabelled("background"), icon("0006_ringback.png"));
            typeRowsLabelled({{"finalAngle", "360"}, {"defaultValue", QString::number(20 * (c + 1))}});
            break;
        case 11:
            place("AddQRCode", rect(50, 50));
            // The widget number ends the text, so the four codes differ and none can stand in for
            // another.
            typeRowsLabelled({{"content", "https://example.org/new-kinds/" + n}});
            break;
        case 12:
            place("AddRingTouch", rect(50, 50));
            typeRowsLabelled({{"slide_R", "20"}, {"touch_R", "6"}, {"finalAngle", "360"}});
            break;
        case 13:
            place("AddSlideMemu", rect(70, 50));
            choosePictureInRow(rowLabelled("foreground"), icon("0008_menufront.png"));
            choosePictureInRow(rowLabelled("background"), icon("0007_menuback.png"));
            break;
        case 14:
            place("AddTextRoll", rect(76, 25));
            typeRowsLabelled({{"defaultText", "Scrolling text " + n}, {"fontColor", "0xFFFF00"}});
            break;
        case 15: place("actionAuto_Variable", rect(60, 30)); break;
        case 16:
            place("AddUITimer", rect(76, 24));
            choosePictureInRow(rowLabelled("firstIcon"), icon(glyphName(0)));
            // Stops at code 10, the ten digits and one separator, where the clock goes on to 20.
            choosePictureInRow(rowLabelled("lastIcon"), icon(glyphName(10)));
            break;
        case 17:
            place("AddVarAdj", rect(60, 20));
            // Widgets 68 to 71 write to 0x0444 to 0x0447, clear of the keyboards' range.
            typeRowsLabelled({{"writeAddr", hexAddress(0x0400 + i)}, {"adjStep", "5"}, {"maxValue", "1000"}});
            choosePictureInRow(rowLabelled("unpressedIcon"), icon("0001_up.png"));
            choosePictureInRow(rowLabelled("pressedIcon"), icon("0002_down.png"));
            break;
        case 18:
            place("AddPopupBox", rect(50, 30));
            typeRowsLabelled({{"pageGoto", "Page0001"}});
            choosePictureInRow(rowLabelled("unpressedIcon"), icon("0011_box.png"));
            break;
        }
    }

private slots:
    void initTestCase() { openRoad(); }
    // The editor side is closed before the folder it worked in is given up.
    void cleanupTestCase()
    {
        closeRoad();
        folder.reset();
    }

    void pageEntry()
    {
        folder = std::make_unique<ProjectFolder>();
        makeAssets();
        // Asked after each helper that checks things itself; without it the run would go on with a
        // half-made project and time something else.
        if (QTest::currentTestFailed()) return;
        newPicturePageProject(folder->path() + "newkinds.uiprj", "back.png", 2);
        if (QTest::currentTestFailed()) return;
        for (int k = 0; k < kinds; ++k)
            for (int c = 0; c < copies; ++c) {
                placeKind(k, c);
                if (QTest::currentTestFailed()) return;
            }
        saveAll();
        buildAndStart();
        if (QTest::currentTestFailed()) {
            // The build's own log is printed because the failure alone would not tell which step
            // of the build went wrong.
            std::printf("new kinds: the build failed: %s\n", qPrintable(buildLog()));
            return;
        }
        // Taken before the loop, so that keeping the picture is not part of a measured entry.
        keepPicture(screenLayer, "newkinds");
        // Gives 0 when the variable is unset or not a number; that and negative values fall back
        // to 60 runs.
        const int profiled = qEnvironmentVariableIntValue("VX_BENCH_ENTRIES");
        const int runs = profiled > 0 ? profiled : 60;
        std::vector<double> entries;
        double first = 0;
        for (int r = 0; r < runs; ++r) {
            // Leaves the page before the clock starts, so that only the entry to page 0 is timed.
            switchPage(1);
            QElapsedTimer t;
            t.start();
            switchPage(0);
            const double ms = double(t.nsecsElapsed()) / 1e6;
            // The first entry is reported by itself, since it may include work later ones are
            // spared. Of 60 runs, 59 go into the median.
            if (r == 0) first = ms;
            else entries.push_back(ms);
            // Runs after the time has been read, so this pass is not counted.
            runPasses(1);
        }
        std::printf("emulator new kinds (engine, offscreen): page entry of %d widgets of %d kinds %.2f ms, the "
                    "first %.2f ms (goal <= 5 ms)\n",
                    kinds * copies, kinds, median(entries), first);
    }
};

// Written out instead of using a Qt Test macro because the platform has to be set before the
// application object exists. Only the program name and -silent reach Qt Test, so arguments from
// the command line have no effect on it.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchNewKinds bench;
    QStringList args{QString::fromLocal8Bit(argv[0]), QStringLiteral("-silent")};
    return QTest::qExec(&bench, args);
}

#include "bench_newkinds.moc"
