// The enkeyB kind: English keyboards.
#include "catalog/propertylabels.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind enkeyBKind;
const WidgetKind enkeyBKind = WidgetKind("enkeyB", "EN_KeyBoard")
                                  .slotTable(enkeyBCapacity, enkeyBWidgets, enkeyBSelected)
                                  .limitMessage("New EN_KB id is over the maximum")
                                  .restoreError("Error EN_KB index:")
                                  .touchKind()
                                  .labelTables(&enkeyBPropertyLabels, &enkeyBPropertyLabelsOlder)
                                  .canvasRules(picturelessCanvas)
                                  .compiled(KindBuild::touch(9))
                                  .resizeRules(ResizeRules(ResizeRule::Plain))
                                  .headerDefine("_ENKEYBOARD_PAGE")
                                  .withoutSerialCommandRows();
