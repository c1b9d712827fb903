// The uitimer kind: timers.
#include "catalog/propertylabels.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind uitimerKind;
const WidgetKind uitimerKind = WidgetKind("uitimer", "UITimer")
                                   .slotTable(uitimerCapacity, uitimerWidgets, uitimerSelected)
                                   .takesAddressWords(3)
                                   .limitMessage("New UITimer id is over the maximum")
                                   .restoreError("Error edit index:")
                                   .labelTables(&uitimerPropertyLabels, &uitimerPropertyLabelsOlder)
                                   .canvasRules(picturedCanvas)
                                   .compiled(KindBuild::display(9))
                                   .resizeRules(ResizeRules(ResizeRule::Sized).whileBothSet("firstIcon", "lastIcon"));
