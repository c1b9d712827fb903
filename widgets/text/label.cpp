// The label kind: texts and static texts.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind labelKind;
const WidgetKind labelKind = {"label", labelCapacity, labelWidgets, labelSelected, "Label", 20,
    "New Label id is over the maximum", "Error label index:",
    longFieldBound, false, &labelPropertyLabels, &labelPropertyLabelsOlder, nullptr,
    {9, BuildPart::Display, 0, true, ViceRule::StaticTextTest}};
