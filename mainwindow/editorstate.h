#pragma once
// Process-wide state of the main window and design canvas.

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include "foundation/paratable.h"
#include "foundation/uilanguage.h"

class QStandardItemModel;
struct KindContext;

// Canvas zoom: canvas pixels = design pixels x zoomFactor. Convert through
// mainwindow/zoom.h, never by hand.
extern float zoomFactor;

// --- Main window, canvas and page lines ---------------------------------

// The page on the canvas: its page record line ("Page:...") and one line per
// widget. The order of the widget lines is the drawing order and the row
// order of the widget list.
extern QStringList pageLines;
// 1 after the current page was edited, 0 after it was saved.
extern int pageModified;

// Models of the page list, the widget list and the parameter table; created
// by the main window, which outlives every user of them.
// (paraModel and its column widths: foundation/paratable.h.)
extern QStandardItemModel *pageModel;
extern QStandardItemModel *widgetModel;
// Column widths, computed once from the panels and kept for every refill.
extern int pageColumnWidth, pageNameColumnWidth;
extern int widgetColumnWidth, widgetNameColumnWidth;

// Title of the edition's window while no project is open.
extern QString editorTitle;
// Style sheets of unselected, selected and locked widget labels.
extern QString normalWidgetStyle, selectedWidgetStyle, lockedWidgetStyle;
// Switch of the header-file export (editor setting Header_file_index).
extern int headerFileIndex;
// Shared scratch picture of the canvas (video placeholder).
extern QImage canvasScratchImage;

// Canvas label of the current widget; label_Show while the page is current,
// null while nothing is. Reads as null once that label is deleted.
extern QPointer<QLabel> currentWidgetLabel;
// Creation from the palette: a kind waits to be placed, the press-to-release
// step of placing it, and the caption of that kind.
extern int creationPending;
extern int creationStep;
extern QString pendingKindCaption;
// The rectangle (canvas pixels) the designer drew for the widget being
// created, as the mouse handlers left it; the kinds' New reads it.
extern QRect newWidgetRect;
// Canvas cursor: 0 arrow, 1 diagonal resize, 2 arrow over the current widget,
// 3 cross of creation, 4 pointing hand of the area tools.
extern int cursorMode;
// Gesture of the last press: offset inside the widget, resize grip hit, the
// picked label's canvas rectangle and its distance to the press point.
extern int pressOffsetX, pressOffsetY;
extern int resizeMode;
extern int dragModified;
extern int dragWidgetX, dragWidgetY, dragWidgetW, dragWidgetH;
extern int pressToRight, pressToBottom;
// Alignment and equidistant tools: armed, area being dragged, which tool
// (1..7 alignments, 8/9 equidistant), the reference widget (design px) and the
// dragged area (canvas px).
extern int layoutMode, layoutDragActive, alignMode;
extern int alignRefX, alignRefY, alignRefW, alignRefH;
extern int layoutAreaX, layoutAreaY, layoutAreaW, layoutAreaH;
// Selection: count, rubber band in progress, rectangle set, and the rectangle
// (design px).
extern int selectionCount;
extern int rubberBandActive;
extern int selectionAreaSet;
extern int selectionAreaX, selectionAreaY, selectionAreaW, selectionAreaH;
// Clipboard source: the page and the selection rectangle of the last copy.
extern int copySourcePage;
extern int copyAreaX, copyAreaY, copyAreaW, copyAreaH;
// The clipboard: the copied widget lines as they stood in pageLines, in page order.
extern QStringList copyList;
// 1 right after a page load that needs no design-history snapshot.
extern int skipNextSnapshot;
// 1 while an operation that must not be interrupted (a build) runs.
extern int editorBusy;

// What the kind kit takes of the canvas: the zoom, newWidgetRect,
// normalWidgetStyle, canvasScratchImage and videoPlaceholderImage
// (widgets/kindcontext.h). It is
// installed when the program starts; a test that replaced it puts it back.
const KindContext &editorKindContext();
