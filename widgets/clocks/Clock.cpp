// The Clock kind: analog clocks.
#include "catalog/propertylabels.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind ClockKind;
const WidgetKind ClockKind = WidgetKind("Clock", "Clock")
                                 .slotTable(ClockCapacity, ClockWidgets, ClockSelected)
                                 .limitMessage("New Clock id is over the maximum")
                                 .restoreError("Error edit index:")
                                 .labelTables(&ClockPropertyLabels)
                                 .canvasRules(CanvasRules()
                                                  .selection(PreviewRule::IfCondition, LockedLook::FrameOnly)
                                                  .current(PreviewRule::Always, LockedLook::StyleWithoutPreview)
                                                  .locksSelectionAlways())
                                 .compiled(KindBuild::display(9))
                                 .resizeRules(ResizeRules(ResizeRule::Sized).olderWhileSet("background"))
                                 .withoutSerialCommandRows();
