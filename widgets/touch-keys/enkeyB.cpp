// The enkeyB kind: English keyboards.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind enkeyBKind;
const WidgetKind enkeyBKind = {"enkeyB",
                               enkeyBCapacity,
                               enkeyBWidgets,
                               enkeyBSelected,
                               "EN_KeyBoard",
                               0,
                               "New EN_KB id is over the maximum",
                               "Error EN_KB index:",
                               shortFieldBound,
                               true,
                               &enkeyBPropertyLabels,
                               &enkeyBPropertyLabelsOlder,
                               nullptr,
                               picturelessCanvas,
                               {9, BuildPart::Touch},
                               {ResizeRule::Plain}};
