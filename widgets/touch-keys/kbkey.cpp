// The kbkey kind: keyboard keys.
#include "catalog/propertylabels.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind kbkeyKind;
const WidgetKind kbkeyKind = WidgetKind("kbkey", "KBkey")
                                 .slotTable(kbkeyCapacity, kbkeyWidgets, kbkeySelected)
                                 .limitMessage("New KBkey id is over the maximum")
                                 .restoreError("Error KBKey index:")
                                 .touchKind()
                                 .labelTables(&kbkeyPropertyLabels)
                                 .canvasRules(picturelessCanvas)
                                 .compiled(KindBuild::touch(9))
                                 .resizeRules(ResizeRules(ResizeRule::Plain))
                                 .withoutSerialCommandRows();
