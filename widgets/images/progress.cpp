// The progress kind: progress bars.
#include "catalog/propertylabels.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind progressKind;
const WidgetKind progressKind = WidgetKind("progress", "Progress")
                                    .slotTable(progressCapacity, progressWidgets, progressSelected)
                                    .takesAddressWords(1)
                                    .limitMessage("New Progress id is over the maximum")
                                    .restoreError("Error Progress index:")
                                    .labelTables(&progressPropertyLabels)
                                    .canvasRules(picturedCanvas)
                                    .compiled(KindBuild::display(9))
                                    .resizeRules(ResizeRules(ResizeRule::Sized).whileSet("barIcon"))
                                    .headerDefine("_PROGRESS_PAGE");
