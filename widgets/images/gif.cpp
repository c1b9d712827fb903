// The gif kind: GIF animations.
#include "catalog/propertylabels.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind gifKind;
const WidgetKind gifKind = WidgetKind("gif", "Gif")
                               .slotTable(gifCapacity, gifWidgets, gifSelected)
                               .takesAddressWords(1)
                               .limitMessage("New Gif id is over the maximum")
                               .restoreError("Error gif index:")
                               .labelTables(&gifPropertyLabels, &gifPropertyLabelsOlder)
                               .canvasRules(picturedCanvas)
                               .compiled(KindBuild::display(2).host(1))
                               .resizeRules(ResizeRules(ResizeRule::Sized).whileSet("gifName"))
                               .headerDefine("_GIF_PAGE");
