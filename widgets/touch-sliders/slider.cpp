// The slider kind: slider bars.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind sliderKind;
const WidgetKind sliderKind = {"slider", sliderCapacity, sliderWidgets, sliderSelected, "Slider", 1,
    "New Slider id is over the maximum", "Error Slider index:",
    shortFieldBound, true, &sliderPropertyLabels, &sliderPropertyLabels, nullptr,
    {PreviewRule::IfCondition, LockedLook::StyleAlways, PreviewRule::IfCondition,
     PreviewRule::IfCondition, LockedLook::StyleWithoutPreview, true, false, false, nullptr},
    {9, BuildPart::Touch},
    {ResizeRule::SizedWithField, ResizeSource::Paint, "barIcon", nullptr, false, nullptr, "background"}};
