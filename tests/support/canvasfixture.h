#pragma once
// The design canvas in tests: a main window whose canvas is emptied and whose
// selection state is reset before each case, and the lines and pixels the
// canvas tests look at. Lines are the stand-in kind's (testkind.h).

#include "foundation/edition.h"
#include "support/quietmainwindow.h"
#include "support/testkind.h"

#include <QColor>
#include <QEvent>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <memory>

// The window of a test case, made as on a first run of the editor (in that
// edition); closing it empties the canvas first and leaves no settings
// behind, the newer edition running again.
std::unique_ptr<QuietMainWindow> openCanvasWindow(Edition chosen = Edition::Plantor);
void closeCanvasWindow(std::unique_ptr<QuietMainWindow> &window);

// A stand-in line: geometry, lock state, caption (the preview's condition)
// and colour (the preview's).
QString canvasLine(const QString &name, int x, int y, int w, int h, int lock = 1,
                   const QString &caption = QStringLiteral("shown"), uint32_t colour = 0x336699);

// Deletes every widget label of the window's canvas, clears every selected
// flag (the stand-in kind's too) and resets the canvas and selection state,
// the zoom to 1.0 and the project to none.
void resetCanvas(MainWindow &window);

// The zoom factor after that many steps of 0.2 from 1.0 (up, or down when
// negative) as the zoom actions take them: 1.4 is 1.40000009537.
float zoomAfterSteps(int steps);

// The line of pageLines that begins with the name and ":"; "" when none.
QString pageLineOf(const QString &name);

// The stand-in kind's canvas label in a slot (null when free).
QLabel *testKindLabel(int slot);
// A pixel of the label's pixmap; invalid when it has none.
QColor pixmapPixel(const QLabel *label, int x, int y);

// The start of a canvas case in the newer edition, in English: the canvas
// reset and the project folder (ending in "/") with its Plugin folder and
// the window's backup.txt path in it.
void startCanvasCase(MainWindow &window, const QString &folder);

// --- Gestures (the window shown) ---
// The window of a test case shown at the editor's first size (1330 x 856),
// not maximised; empty when it could not be exposed.
std::unique_ptr<QuietMainWindow> openShownCanvasWindow(Edition chosen = Edition::Plantor);
// The stand-in record of the widget's line in pageLines (a default record
// when it has none).
TestKindRecord testKindRecordOfLine(const QString &name);
// A project open on a colour page of that design size holding the widget
// lines after its page line, drawn at the zoom.
void openColourPage(MainWindow &window, const QStringList &widgetLines, float zoom = 1.0f, int width = 400,
                    int height = 300);
// openColourPage with the one widget line, the widget then clicked: its
// selected flag set, it is the current widget with its parameter table.
void openWidgetPage(MainWindow &window, const QString &widgetLine, int width = 320, int height = 240);
// A double-click on the Data cell of the parameter table's row, its editor
// run as the table view starts it.
void doubleClickParaRow(MainWindow &window, int row);
// A mouse event at a point of the canvas (it may lie outside it), the cursor
// put there first.
void sendCanvasMouse(MainWindow &window, QEvent::Type type, const QPoint &onCanvas,
                     Qt::MouseButton button = Qt::LeftButton);
// Press at from, one move to to and the release there.
void dragOnCanvas(MainWindow &window, const QPoint &from, const QPoint &to, Qt::MouseButton release = Qt::LeftButton);
// The log lines of design snapshots among lines.
int snapshotLines(const QStringList &lines);
