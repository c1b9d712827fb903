// The varAdj kind: variable adjusters.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind varAdjKind;
const WidgetKind varAdjKind = {"varAdj",
                               varAdjCapacity,
                               varAdjWidgets,
                               varAdjSelected,
                               "VarAdjust",
                               1,
                               "New varAdj id is over the maximum",
                               "Error varAdj index:",
                               shortFieldBound,
                               true,
                               &varAdjPropertyLabels,
                               &varAdjPropertyLabels,
                               nullptr,
                               picturedCanvas,
                               {9, BuildPart::Touch},
                               {ResizeRule::Sized, ResizeSource::IconPicture, "unpressedIcon"}};
