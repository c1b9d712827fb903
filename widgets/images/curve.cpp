// The curve kind: curves.
#include "catalog/propertylabels.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind curveKind;
const WidgetKind curveKind = WidgetKind("curve", "Curve")
                                 .slotTable(curveCapacity, curveWidgets, curveSelected)
                                 .limitMessage("New Curve id is over the maximum")
                                 .restoreError("Error edit index:")
                                 .labelTables(&curvePropertyLabels)
                                 .canvasRules(picturelessCanvas.logsRestore("Draw curve"))
                                 .compiled(KindBuild::display(9))
                                 .resizeRules(ResizeRules(ResizeRule::LabelSizeUnframed))
                                 .withoutSerialCommandRows();
