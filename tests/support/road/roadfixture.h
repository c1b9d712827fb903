#pragma once
// The road from the editor to the emulator in a test program: the editor's
// main window shown with scripted prompts, a project made through the
// palette, the mouse and the parameter table, built by the Build action, and
// the image run in the emulator's engine pass by pass without a window.
//
// A road test derives from QObject and RoadFixture, calls openRoad() in
// initTestCase() and closeRoad() in cleanupTestCase(). The helpers check
// with QVERIFY/QCOMPARE: a failed step ends the helper and fails the case.
// Every helper works on the editor's process-wide state (pageLines,
// currentWidgetLabel, paraModel, projectDir, ...) as the window does.

#include "emulator/engine/variablelists.h"
#include "emulator/engine/workthread.h"
#include "foundation/edition.h"
#include "project/projectsettings.h"
#include "support/fontbinwriter.h"
#include "support/quietmainwindow.h"
#include "support/scriptedprompts.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QPair>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>
#include <memory>

namespace road {

constexpr int screenWidth = 800;
constexpr int screenHeight = 480;
// The build's clock while a road runs, so that two builds give one image.
extern const QDateTime fixedTime;

uint16_t rgb565(QRgb c);
// "RGBColor(r,g,b)", as the page's colour row takes it.
QString rgbColourText(const QColor &c);
// "0x" and four upper-case hex digits.
QString hexAddress(uint32_t address);

// A font whose glyphs are a checker pattern, so that every lit pixel shows;
// the space is blank, as in a real font. Its glyphs are 8 wide, each used
// as far as its width says; nothing is lit beyond it, as in a real font.
// With used below 8 the upper half of each glyph is its character code, so
// that one character drawn for another shows.
FontBinFixture checkerFont(uint8_t used = 8);

// The settings the designer picks for a road project of that many languages
// and that panel.
ProjectSettings roadSettings(const QString &languages, int width = screenWidth, int height = screenHeight);

QImage solidPicture(int w, int h, const QColor &c);
// A picture with a different colour in every 565 step, so that a picture
// drawn shifted, flipped or in another pixel form shows.
QImage gradientPicture(int w, int h);
// The page picture the roads show behind their widgets: a gradient of the
// screen's size, made once.
QImage pageBackground();

// The pixels where the two pictures differ in their RGB565 words, outside the
// masked rectangles, and the first few as text; empty when none do.
QString screenDifferences(const QImage &engine, const QImage &editor, const QVector<QRect> &masks);
// The rectangles of the frame the editor's preview draws around a selected
// widget: three pixels inside its edge.
QVector<QRect> selectionFrame(const QRect &widget);
// The picture over a page background, as the panel shows the editor's
// preview (it leaves transparent what no widget covers).
QImage overBackground(const QImage &background, const QImage &preview);

} // namespace road

class RoadFixture {
public:
    std::unique_ptr<QuietMainWindow> window;
    std::unique_ptr<ScriptedPrompts> prompts;
    WorkThread engine;

    // The window of the edition (Plantor unless said) shown at its first
    // size, the supplier key and the fixed build clock set, the prompts
    // scripted.
    void openRoad(Edition chosen = Edition::Plantor);
    void closeRoad();

    // File > New project (the open one not saved: No to its question) with
    // the settings, no picture for the first page; then pages - 1 pages
    // more from the page list. The last page made is the current one.
    void newProject(const QString &path, const ProjectSettings &settings, int pages = 1);
    // A project of the road's settings whose page 0 shows Picture/<picture>
    // (the folder and the picture must be there); page 0 is the current one.
    void newPicturePageProject(const QString &path, const QString &picture = QStringLiteral("back.png"), int pages = 1);
    // The page's own rows, as a click on the empty canvas shows them, a row
    // typed and applied.
    void typePageRow(int row, const QString &text);
    // Page n shown on the canvas.
    void showPage(int page);

    // A widget of the palette action drawn with the mouse over rect (design
    // pixels at zoom 1); it is the current widget then. The new line is
    // pageLines' last, which placedLine() returns.
    void place(const char *action, const QRect &rect);
    QString placedLine() const;
    // The widget made current as a click on it makes it.
    void makeCurrent(const QString &name);

    // Cells typed into the current widget's rows, each applied as its editor
    // closes; by row number or by the row's label.
    void typeRows(const QVector<QPair<int, QString>> &cells);
    void typeRowsLabelled(const QVector<QPair<QString, QString>> &cells);
    // The parameter table's row of a label; -1 when none.
    static int rowLabelled(const QString &label);
    void doubleClickRow(int row);
    // A choice from the menu a double-click on the row opens.
    void chooseInRow(int row, const QString &choice);
    // A file from the file dialog a double-click on the row opens.
    void choosePictureInRow(int row, const QString &path);

    void saveAll();
    // The project file at path opened by the open action, as the designer
    // opens a saved project again (its unsaved-changes question answered No).
    void reopenProject(const QString &path);
    // Build project: the image's bytes ("" when none was written).
    QByteArray build();
    bool builtWhole() const;
    // The log panel's last lines, for a failure's message.
    QString buildLog() const;
    // Built, the image whole, and started in the engine.
    void buildAndStart();
    // The same for that chip position of the project's settings.
    void buildForChipAndStart(int chip);

    // The image in the engine, as the emulator's window hands it over (its
    // folder the project's), and three passes run.
    bool startEngine(const QByteArray &image);
    // The engine as the window drives it: the mouse pressed at a point for
    // a pass, released for two.
    void press(const QPoint &at);
    void release();
    void tap(const QPoint &at);
    // Passes of the engine, each after that many ticks of 10 ms.
    void runPasses(int passes, int ticksBefore = 0);
    // A row of the variable table written as its Write button writes it,
    // then the passes that show it (the refresh runs every 20 ticks).
    void writeRow(const VariableRow &row, const QString &data);
    // The payload of the last report to the host as hex bytes ("41 00 10
    // 00 05"), and how many reports there were (hostHooks, systemvariables.h).
    static QString lastReport();
    static uint32_t reportCount();

    // The editor's preview of a page at zoom 1 (transparent where no widget
    // is), and over a background.
    QImage previewPage(int page);
    QImage editorPage(int page, const QImage &background);
    // What the canvas shows at zoom 1 of the current page, nothing selected
    // (a click on its empty top right): the road's picture with every shown
    // widget label's picture over it (a label showing only its text adds
    // nothing).
    QImage canvasLook();
    // Pictures of the road, for a look at them (VX_SCREENSHOT_DIR=folder).
    static void keepPicture(const QImage &image, const QString &name);

private:
    QByteArray keptImage;
};
