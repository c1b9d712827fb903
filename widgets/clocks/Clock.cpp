// The Clock kind: analog clocks.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind ClockKind;
const WidgetKind ClockKind = {"Clock",
                              ClockCapacity,
                              ClockWidgets,
                              ClockSelected,
                              "Clock",
                              0,
                              "New Clock id is over the maximum",
                              "Error edit index:",
                              shortFieldBound,
                              false,
                              &ClockPropertyLabels,
                              &ClockPropertyLabels,
                              nullptr,
                              {PreviewRule::IfCondition, LockedLook::FrameOnly, PreviewRule::IfCondition,
                               PreviewRule::Always, LockedLook::StyleWithoutPreview, true, false, false, nullptr, true},
                              {9, BuildPart::Display},
                              {ResizeRule::Sized, ResizeSource::Paint, nullptr, nullptr, false, "background"}};
