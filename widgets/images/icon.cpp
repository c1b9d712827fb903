// The icon kind: icons.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind iconKind;
const WidgetKind iconKind = {"icon", iconCapacity, iconWidgets, iconSelected, "Icon", 1,
    "New Icon id is over the maximum", "Error edit index:",
    shortFieldBound, false, &iconPropertyLabels, &iconPropertyLabelsOlder, nullptr,
    picturedCanvas,
    {8, BuildPart::Display, 6, true, ViceRule::SiblingRule},
    {ResizeRule::Sized, ResizeSource::IconPicture, "firstIcon"}};
