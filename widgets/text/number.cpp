// The number kind: number displays.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind numberKind;
const WidgetKind numberKind = {"number",
                               numberCapacity,
                               numberWidgets,
                               numberSelected,
                               "Number",
                               4,
                               "New Number id is over the maximum",
                               "Error Number index:",
                               shortFieldBound,
                               false,
                               &numberPropertyLabels,
                               &numberPropertyLabelsOlder,
                               nullptr,
                               paintedCanvas,
                               {9, BuildPart::Display, 0, true, ViceRule::Plain},
                               {ResizeRule::PaintKeepsSize}};
