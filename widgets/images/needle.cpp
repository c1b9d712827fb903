// The needle kind: needle gauges.
#include "catalog/propertylabels.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind needleKind;
const WidgetKind needleKind =
    WidgetKind("needle", "Needle")
        .slotTable(needleCapacity, needleWidgets, needleSelected)
        .takesAddressWords(1)
        .limitMessage("New needle id is over the maximum")
        .restoreError("") // a bad line restores silently
        .labelTables(&needlePropertyLabels)
        .canvasRules(CanvasRules().current(PreviewRule::Always, LockedLook::StyleAlways).currentUnframed())
        .compiled(KindBuild::display(9))
        .resizeRules(ResizeRules(ResizeRule::LabelSizeThenSized).sizeWhileSet("background"))
        .headerDefine("_NEEDLE_PAGE");
