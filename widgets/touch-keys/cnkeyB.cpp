// The cnkeyB kind: Chinese keyboards.
#include "catalog/propertylabels.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind cnkeyBKind;
const WidgetKind cnkeyBKind = WidgetKind("cnkeyB", "CN_KeyBoard")
                                  .slotTable(cnkeyBCapacity, cnkeyBWidgets, cnkeyBSelected)
                                  .limitMessage("New CN_KB id is over the maximum")
                                  .restoreError("Error CN_KB index:")
                                  .touchKind()
                                  .labelTables(&cnkeyBPropertyLabels, &cnkeyBPropertyLabelsOlder)
                                  .canvasRules(picturelessCanvas)
                                  .compiled(KindBuild::touch(9))
                                  .resizeRules(ResizeRules(ResizeRule::Plain))
                                  .headerDefine("_CNKEYBOARD_PAGE")
                                  .withoutSerialCommandRows();
