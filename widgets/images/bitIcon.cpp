// The bitIcon kind: bit icons.
#include "catalog/propertylabels.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind bitIconKind;
const WidgetKind bitIconKind =
    WidgetKind("bitIcon", "BitIcon")
        .slotTable(bitIconCapacity, bitIconWidgets, bitIconSelected)
        .takesAddressWords(1)
        .limitMessage("New Icon id is over the maximum")
        .restoreError("Error edit index:")
        .labelTables(&bitIconPropertyLabels, &bitIconPropertyLabelsOlder)
        .canvasRules(picturedCanvas)
        .compiled(KindBuild::display(7).host(7).pairs(ViceRule::SiblingRule))
        .resizeRules(ResizeRules(ResizeRule::Sized).from(ResizeSource::IconPicture).whileSet("offStateIcon"))
        .headerDefine("_BITICON_PAGE")
        .withoutSerialCommandRows();
