// The RTC kind: digital clocks.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind RTCKind;
const WidgetKind RTCKind = {"RTC",
                            RTCCapacity,
                            RTCWidgets,
                            RTCSelected,
                            "RTC",
                            0,
                            "New RTC id is over the maximum",
                            "Error edit index:",
                            shortFieldBound,
                            false,
                            &RTCPropertyLabels,
                            &RTCPropertyLabelsOlder,
                            nullptr,
                            picturedCanvas,
                            {9, BuildPart::Display, 0, true, ViceRule::Reserialised},
                            {ResizeRule::Sized, ResizeSource::Paint, "firstIcon", "lastIcon"}};
