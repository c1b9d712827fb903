// The rProgress kind: ring progress bars.
#include "catalog/propertylabels.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind rProgressKind;
const WidgetKind rProgressKind =
    WidgetKind("rProgress", "RingProgress")
        .slotTable(rProgressCapacity, rProgressWidgets, rProgressSelected)
        .takesAddressWords(1)
        .limitMessage("New rProgress id is over the maximum")
        .restoreError("Error RProg index:")
        .labelTables(&rProgressPropertyLabels, &rProgressPropertyLabelsOlder)
        .canvasRules(picturedCanvas)
        .compiled(KindBuild::display(5).host(4))
        .resizeRules(ResizeRules(ResizeRule::Sized).whileEitherSet("foreground", "background"))
        .headerDefine("_RPROGRESS_PAGE");
