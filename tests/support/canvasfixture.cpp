/*
 * Opens, resets and drives an editor window for canvas tests. Page, zoom, selection and drag state
 * live in globals that outlast a window, so a case begins with startCanvasCase, which resets them
 * and sets the project folder. openColourPage then fills the page globals and redraws, and
 * openWidgetPage goes on to select and click its widget. The mouse helpers send events to the
 * window itself, and the remaining functions read back lines, labels, pixels and records.
 */
#include "support/canvasfixture.h"

#include "foundation/edition.h"
#include "foundation/paratable.h"
#include "foundation/uilanguage.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/pagelines.h"
#include "params/paramstate.h"
#include "project/projectstate.h"
#include "support/editorfirstrun.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <cstring>

std::unique_ptr<QuietMainWindow> openCanvasWindow(Edition chosen)
{
    startEditorAfresh();
    // The edition is set after the fresh start and before the window is built, so the constructor
    // already sees the chosen one.
    edition = chosen;
    return std::make_unique<QuietMainWindow>();
}

void closeCanvasWindow(std::unique_ptr<QuietMainWindow> &window)
{
    // The reset uses the window's own widgets, so it has to run before the window is destroyed.
    // The caller's pointer is null afterwards.
    if (window) resetCanvas(*window);
    window.reset();
    startEditorAfresh();
}

QString canvasLine(const QString &name, int x, int y, int w, int h, int lock, const QString &caption, uint32_t colour)
{
    TestKindRecord r;
    r.objectName = name;
    // Coordinates are narrowed to 16 bits, so 40000 would arrive as -25536.
    r.X = static_cast<int16_t>(x);
    r.Y = static_cast<int16_t>(y);
    r.W = static_cast<int16_t>(w);
    r.H = static_cast<int16_t>(h);
    r.lock = static_cast<uint16_t>(lock);
    r.caption = caption;
    r.colour = colour;
    return TestKind::lineOf(r);
}

void resetCanvas(MainWindow &window)
{
    currentWidgetLabel = nullptr;
    deleteAllCanvasWidgets();
    // A QPointer turns null once its label is deleted, so labels that are already gone are not
    // deleted twice.
    for (QPointer<QLabel> &label : testKindWidgets) delete label.data();
    std::memset(TestKind::row().selected, 0, testKindCapacity);
    TestKind::editRecord = TestKindRecord();
    pageLines.clear();
    zoomFactor = 1.0f;
    currentPageIndex = -1;
    pageList.clear();
    selectionCount = 0;
    selectionAreaSet = 0;
    selectionAreaX = selectionAreaY = selectionAreaW = selectionAreaH = 0;
    layoutAreaX = layoutAreaY = layoutAreaW = layoutAreaH = 0;
    rubberBandActive = layoutMode = layoutDragActive = alignMode = 0;
    creationPending = creationStep = 0;
    pendingKindCaption.clear();
    cursorMode = 0;
    canvasScratchImage = QImage(20, 20, QImage::Format_ARGB32_Premultiplied);
    window.ui->textEdit->clear();
}

// The folder must end with a slash, because the names are appended directly: "/tmp/a/" gives
// "/tmp/a/Plugin".
void startCanvasCase(MainWindow &window, const QString &folder)
{
    edition = Edition::Plantor;
    languageIndex = 0;
    resetCanvas(window);
    projectDir = folder;
    QDir().mkpath(projectDir + "Plugin");
    window.backupFilePath = projectDir + "backup.txt";
}

QString pageLineOf(const QString &name)
{
    const int index = widgetLineIndex(pageLines, name);
    return index < 0 ? QString() : pageLines.at(index);
}

QLabel *testKindLabel(int slot)
{
    return slot >= 0 && slot < testKindCapacity ? testKindWidgets[slot].data() : nullptr;
}

// Gives an invalid colour when there is no label or no pixmap. The position is in pixels of the
// pixmap, not of the page.
QColor pixmapPixel(const QLabel *label, int x, int y)
{
    if (!label || label->pixmap(Qt::ReturnByValue).isNull()) return QColor();
    return label->pixmap(Qt::ReturnByValue).toImage().pixelColor(x, y);
}

// Each step is rounded to float before the next, so the result carries the error of repeated steps
// and may differ slightly from 1 + 0.2 * steps. Three steps give about 1.6, minus two about 0.6.
float zoomAfterSteps(int steps)
{
    float zoom = 1.0f;
    for (int i = 0; i < steps; ++i) zoom = static_cast<float>(double(zoom) + 0.2);
    for (int i = 0; i > steps; --i) zoom = static_cast<float>(double(zoom) - 0.2);
    return zoom;
}

void openColourPage(MainWindow &window, const QStringList &widgetLines, float zoom, int width, int height)
{
    currentPageIndex = 0;
    pageList = QStringList{"Page0001:RGBColor(0,0,0);;RGBColor(0,0,0);"};
    designWidth = width;
    designHeight = height;
    currentPageRecord = PageRecord();
    currentPageRecord.pageEntryNumber = 1;
    currentPageRecord.pageColorText = "RGBColor(0,0,0)";
    zoomFactor = zoom;
    // The page's own line comes first, so widget lines start at index 1. All the globals must be
    // set before the redraw below.
    pageLines = QStringList{"Page:Page0001;;RGBColor(0,0,0);"} + widgetLines;
    window.redrawPageAtZoom();
}

void openWidgetPage(MainWindow &window, const QString &widgetLine, int width, int height)
{
    openColourPage(window, {widgetLine}, 1.0f, width, height);
    const WidgetKind *kind = kindOfName(widgetLine);
    const WidgetCommon head = kind && kind->functions ? kind->functions->lineHead(widgetLine) : WidgetCommon();
    // The slot is checked because it indexes the selection array, and the mark is set before
    // clickWidget runs. A line of unknown kind selects nothing.
    if (kind && head.slot < kind->capacity) kind->selected[head.slot] = 1;
    window.clickWidget();
}

void doubleClickParaRow(MainWindow &window, int row)
{
    const QModelIndex index = paraModel->index(row, 1);
    window.ui->tableView_Para->setCurrentIndex(index);
    window.on_tableView_Para_doubleClicked(index);
}

void sendCanvasMouse(MainWindow &window, QEvent::Type type, const QPoint &onCanvas, Qt::MouseButton button)
{
    // The event goes to the window, not the label, so the canvas point is converted to screen and
    // then to window coordinates. The real cursor is moved too, for code that asks for its
    // position.
    const QPoint global = window.ui->label_Show->mapToGlobal(onCanvas);
    QCursor::setPos(global);
    Qt::MouseButtons held = button;
    // Qt reports a move with no causing button but with the held ones, and a release with its
    // button no longer held. A move therefore ignores the button passed in and always counts as a
    // left drag.
    if (type == QEvent::MouseMove) {
        button = Qt::NoButton;
        held = Qt::LeftButton;
    } else if (type == QEvent::MouseButtonRelease) {
        held = Qt::NoButton;
    }
    QMouseEvent event(type, window.mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
}

void dragOnCanvas(MainWindow &window, const QPoint &from, const QPoint &to, Qt::MouseButton release)
{
    sendCanvasMouse(window, QEvent::MouseButtonPress, from);
    sendCanvasMouse(window, QEvent::MouseMove, to);
    sendCanvasMouse(window, QEvent::MouseButtonRelease, to, release);
}

int snapshotLines(const QStringList &lines)
{
    int count = 0;
    // Counts lines, so a line with the text twice still adds one.
    for (const QString &line : lines) count += line.contains(QLatin1String("cfb NO.")) ? 1 : 0;
    return count;
}

std::unique_ptr<QuietMainWindow> openShownCanvasWindow(Edition chosen)
{
    std::unique_ptr<QuietMainWindow> window = openCanvasWindow(chosen);
    window->setWindowState(Qt::WindowNoState);
    window->resize(1330, 856);
    window->show();
    // If the window never appears it is closed and the result is null, so callers must check
    // before using it.
    if (!QTest::qWaitForWindowExposed(window.get())) closeCanvasWindow(window);
    return window;
}

TestKindRecord testKindRecordOfLine(const QString &name)
{
    const int index = widgetLineIndex(pageLines, name);
    // An unknown name gives a default record, not an error.
    return index < 0 ? TestKindRecord() : TestKind::recordOf(pageLines.at(index));
}
