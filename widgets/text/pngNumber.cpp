// The pngNumber kind: image-digit numbers.
#include "catalog/propertylabels.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind pngNumberKind;
const WidgetKind pngNumberKind = WidgetKind("pngNumber", "PngNumber")
                                     .slotTable(pngNumberCapacity, pngNumberWidgets, pngNumberSelected)
                                     .takesAddressWords(4)
                                     .limitMessage("New pngNumber id is over the maximum")
                                     .restoreError("Error edit index:")
                                     .labelTables(&pngNumberPropertyLabels, &pngNumberPropertyLabelsOlder)
                                     .canvasRules(picturedCanvas)
                                     .compiled(KindBuild::display(9).pairs(ViceRule::Plain))
                                     .resizeRules(ResizeRules(ResizeRule::WidthThenSized)
                                                      .whileBothSet("firstIcon", "lastIcon")
                                                      .logs("MoveUP pngNumber0:%name"))
                                     .headerDefine("_PNGNUMBER_PAGE");
