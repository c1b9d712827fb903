// The varAdj kind: variable adjusters.
#include "catalog/propertylabels.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind varAdjKind;
const WidgetKind varAdjKind =
    WidgetKind("varAdj", "VarAdjust")
        .slotTable(varAdjCapacity, varAdjWidgets, varAdjSelected)
        .takesAddressWords(1)
        .limitMessage("New varAdj id is over the maximum")
        .restoreError("Error varAdj index:")
        .touchKind()
        .labelTables(&varAdjPropertyLabels)
        .canvasRules(picturedCanvas)
        .compiled(KindBuild::touch(9))
        .resizeRules(ResizeRules(ResizeRule::Sized).from(ResizeSource::IconPicture).whileSet("unpressedIcon"))
        .headerDefine("_VARADJ_PAGE")
        .withoutSerialCommandRows();
