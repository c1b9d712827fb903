// The needle kind: needle gauges.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind needleKind;
const WidgetKind needleKind = {
    "needle",
    needleCapacity,
    needleWidgets,
    needleSelected,
    "Needle",
    1,
    "New needle id is over the maximum",
    "", // needle: a bad line restores silently
    shortFieldBound,
    false,
    &needlePropertyLabels,
    &needlePropertyLabels,
    nullptr,
    {PreviewRule::IfCondition, LockedLook::StyleWithoutPreview, PreviewRule::IfCondition, PreviewRule::Always,
     LockedLook::StyleAlways, false, false, false, nullptr},
    {9, BuildPart::Display},
    {ResizeRule::LabelSizeThenSized, ResizeSource::Paint, nullptr, nullptr, false, nullptr, "background"}};
