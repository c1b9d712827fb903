// The keypad kind: numeric keypads.
#include "catalog/propertylabels.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind keypadKind;
const WidgetKind keypadKind = WidgetKind("keypad", "Keypad")
                                  .slotTable(keypadCapacity, keypadWidgets, keypadSelected)
                                  .limitMessage("New Keypad id is over the maximum")
                                  .restoreError("Error keypad index:")
                                  .touchKind()
                                  .labelTables(&keypadPropertyLabels, &keypadPropertyLabelsOlder)
                                  .canvasRules(picturelessCanvas)
                                  .compiled(KindBuild::touch(9))
                                  .resizeRules(ResizeRules(ResizeRule::Plain))
                                  .headerDefine("_KEYPAD_PAGE")
                                  .withoutSerialCommandRows();
