// The rtouch kind: ring touches.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind rtouchKind;
const WidgetKind rtouchKind = {"rtouch",
                               rtouchCapacity,
                               rtouchWidgets,
                               rtouchSelected,
                               "RingTouch",
                               1,
                               "New RTouch id is over the maximum",
                               "Error RTouch index:",
                               shortFieldBound,
                               true,
                               &rtouchPropertyLabels,
                               &rtouchPropertyLabelsOlder,
                               nullptr,
                               picturedCanvas,
                               {6, BuildPart::Touch, 5},
                               {ResizeRule::Sized, ResizeSource::Paint, "foreground", "background", true}};
