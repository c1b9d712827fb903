// The button kind: buttons.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind buttonKind;
const WidgetKind buttonKind = {"button", buttonCapacity, buttonWidgets, buttonSelected, "Button", 0,
    "New Button id is over the maximum", "Error button index:",
    shortFieldBound, true, &buttonPropertyLabels, &buttonPropertyLabelsOlder, nullptr,
    {PreviewRule::IfCondition, LockedLook::StyleWithoutPreview, PreviewRule::IfCondition,
     PreviewRule::IfCondition, LockedLook::StyleWithoutPreview, true, true, false, nullptr},
    {3, BuildPart::Touch, 2},
    {ResizeRule::Sized, ResizeSource::IconPicture, "unpressedIcon", nullptr, false, nullptr, nullptr, "Move: %name,index=%slot"}};
