// The uitimer kind: timers.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind uitimerKind;
const WidgetKind uitimerKind = {"uitimer",
                                uitimerCapacity,
                                uitimerWidgets,
                                uitimerSelected,
                                "UITimer",
                                3,
                                "New UITimer id is over the maximum",
                                "Error edit index:",
                                shortFieldBound,
                                false,
                                &uitimerPropertyLabels,
                                &uitimerPropertyLabelsOlder,
                                nullptr,
                                picturedCanvas,
                                {9, BuildPart::Display},
                                {ResizeRule::Sized, ResizeSource::Paint, "firstIcon", "lastIcon"}};
