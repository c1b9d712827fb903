/*
 * Defines the editor's shared variables with their starting values and builds the set of callbacks
 * through which widget kinds reach the canvas. The variables are plain globals without locking or
 * change notice, so code that writes one must itself refresh what depends on it. The callbacks are
 * installed by a constant's initializer, before main runs.
 */
#include "mainwindow/editorstate.h"

#include "mainwindow/canvasimages.h"
#include "mainwindow/zoom.h"
#include "widgets/kindcontext.h"

#include <QStandardItemModel>

// Its exact bits are part of lookSurroundings(), so any change makes the remembered label looks
// stop matching.
float zoomFactor = 1.0f;

// --- Main window, canvas and page lines ---------------------------------
QStringList pageLines;
int pageModified = 0;

// Both models are null until assigned.
QStandardItemModel *pageModel = nullptr;
QStandardItemModel *widgetModel = nullptr;
int pageColumnWidth = 45, pageNameColumnWidth = 155;
int widgetColumnWidth = 120, widgetNameColumnWidth = 130;

QString editorTitle;
QString normalWidgetStyle, selectedWidgetStyle, lockedWidgetStyle;
int headerFileIndex = 0;
// Overwritten by each videoPlaceholderImage call; remembered selection looks compare its cache
// key.
QImage canvasScratchImage;

// The QPointer becomes null by itself when the label is deleted.
QPointer<QLabel> currentWidgetLabel;
int creationPending = 0;
int creationStep = 0;
QString pendingKindCaption;
QRect newWidgetRect;
int cursorMode = 0;
int pressOffsetX = 0, pressOffsetY = 0;
int resizeMode = 0;
int dragModified = 0;
int dragWidgetX = 0, dragWidgetY = 0, dragWidgetW = 0, dragWidgetH = 0;
int pressToRight = 0, pressToBottom = 0;
int layoutMode = 0, layoutDragActive = 0, alignMode = 0;
int alignRefX = 0, alignRefY = 0, alignRefW = 0, alignRefH = 0;
int layoutAreaX = 0, layoutAreaY = 0, layoutAreaW = 0, layoutAreaH = 0;
int selectionCount = 0;
int rubberBandActive = 0;
int selectionAreaSet = 0;
int selectionAreaX = 0, selectionAreaY = 0, selectionAreaW = 0, selectionAreaH = 0;
int copySourcePage = -1;
int copyAreaX = 0, copyAreaY = 0, copyAreaW = 0, copyAreaH = 0;
QStringList copyList;
int skipNextSnapshot = 0;
int editorBusy = 0;

// --- What the kind kit takes of the canvas ------------------------------------

const KindContext &editorKindContext()
{
    // The lambdas capture nothing and read the globals when called, so this context, built once,
    // still gives the current rectangle, style and scratch picture.
    static const KindContext context{
        [](const QRect &design) { return designToCanvas(design); },
        [](const QRect &canvas) { return canvasToDesign(canvas); },
        [](const QImage &design) { return designImageToCanvas(design); },
        [] { return newWidgetRect; },
        [] { return normalWidgetStyle; },
        [] { return canvasScratchImage; },
        videoPlaceholderImage,
    };
    return context;
}

namespace {
// The editor's context stands from the start of the program.
const bool editorContextInstalled = (setKindContext(editorKindContext()), true);
} // namespace
