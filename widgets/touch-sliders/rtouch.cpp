// The rtouch kind: ring touches.
#include "catalog/propertylabels.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind rtouchKind;
const WidgetKind rtouchKind =
    WidgetKind("rtouch", "RingTouch")
        .slotTable(rtouchCapacity, rtouchWidgets, rtouchSelected)
        .takesAddressWords(1)
        .limitMessage("New RTouch id is over the maximum")
        .restoreError("Error RTouch index:")
        .touchKind()
        .labelTables(&rtouchPropertyLabels, &rtouchPropertyLabelsOlder)
        .canvasRules(picturedCanvas)
        .compiled(KindBuild::touch(6).host(5))
        .resizeRules(ResizeRules(ResizeRule::Sized).whileEitherSet("foreground", "background"))
        .headerDefine("_RTOUCH_PAGE");
