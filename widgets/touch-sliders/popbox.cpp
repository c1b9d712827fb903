// The popbox kind: pop-up boxes.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind popboxKind;
const WidgetKind popboxKind = {"popbox",
                               popboxCapacity,
                               popboxWidgets,
                               popboxSelected,
                               "PopupBox",
                               0,
                               "New PopBox id is over the maximum",
                               "Error PopBox index:",
                               shortFieldBound,
                               true,
                               &popboxPropertyLabels,
                               &popboxPropertyLabels,
                               nullptr,
                               {PreviewRule::IfCondition, LockedLook::StyleAlways, PreviewRule::IfCondition,
                                PreviewRule::IfCondition, LockedLook::StyleWithoutPreview, true, false, false,
                                "Draw popupbox"},
                               {9, BuildPart::Touch},
                               {ResizeRule::Sized, ResizeSource::IconPicture, "unpressedIcon"}};
