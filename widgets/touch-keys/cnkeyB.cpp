// The cnkeyB kind: Chinese keyboards.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind cnkeyBKind;
const WidgetKind cnkeyBKind = {"cnkeyB",
                               cnkeyBCapacity,
                               cnkeyBWidgets,
                               cnkeyBSelected,
                               "CN_KeyBoard",
                               0,
                               "New CN_KB id is over the maximum",
                               "Error CN_KB index:",
                               shortFieldBound,
                               true,
                               &cnkeyBPropertyLabels,
                               &cnkeyBPropertyLabelsOlder,
                               nullptr,
                               picturelessCanvas,
                               {9, BuildPart::Touch},
                               {ResizeRule::Plain}};
