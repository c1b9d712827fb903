// The slmenu kind: slide menus.
#include "catalog/propertylabels.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind slmenuKind;
const WidgetKind slmenuKind = WidgetKind("slmenu", "SlideMenu")
                                  .slotTable(slmenuCapacity, slmenuWidgets, slmenuSelected)
                                  .takesAddressWords(1)
                                  .limitMessage("New SlMenu id is over the maximum")
                                  .restoreError("Error SlMenu index:")
                                  .touchKind()
                                  .labelTables(&slmenuPropertyLabels)
                                  .canvasRules(picturedCanvas)
                                  .compiled(KindBuild::touch(9))
                                  .resizeRules(ResizeRules(ResizeRule::Sized).whileSet("foreground"))
                                  .headerDefine("_SLMENU_PAGE")
                                  .withoutSerialCommandRows();
