// The autoVar kind: automatic variables.
#include "catalog/propertylabels.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind autoVarKind;
const WidgetKind autoVarKind = WidgetKind("autoVar", "AutoVar")
                                   .slotTable(autoVarCapacity, autoVarWidgets, autoVarSelected)
                                   .takesAddressWords(1)
                                   .limitMessage("New autoVar id is over the maximum")
                                   .restoreError("Error AutoVar index:")
                                   .labelTables(&autoVarPropertyLabels)
                                   .canvasRules(picturelessCanvas)
                                   .compiled(KindBuild::display(9))
                                   .resizeRules(ResizeRules(ResizeRule::Plain))
                                   .headerDefine("_AUTOVAR_PAGE");
