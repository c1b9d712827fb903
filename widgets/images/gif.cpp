// The gif kind: GIF animations.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind gifKind;
const WidgetKind gifKind = {"gif",
                            gifCapacity,
                            gifWidgets,
                            gifSelected,
                            "Gif",
                            1,
                            "New Gif id is over the maximum",
                            "Error gif index:",
                            shortFieldBound,
                            false,
                            &gifPropertyLabels,
                            &gifPropertyLabelsOlder,
                            nullptr,
                            picturedCanvas,
                            {2, BuildPart::Display, 1},
                            {ResizeRule::Sized, ResizeSource::Paint, "gifName"}};
