// The batVar kind: multi-variable buttons.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind batVarKind;
const WidgetKind batVarKind = {"batVar",
                               batVarCapacity,
                               batVarWidgets,
                               batVarSelected,
                               "BatchVar",
                               0,
                               "New batVar id is over the maximum",
                               "Error BatchVar index:",
                               shortFieldBound,
                               true,
                               &batVarPropertyLabels,
                               &batVarPropertyLabelsOlder,
                               nullptr,
                               {PreviewRule::IfCondition, LockedLook::StyleAlways, PreviewRule::IfCondition,
                                PreviewRule::IfCondition, LockedLook::StyleWithoutPreview, true, false, false,
                                "Draw batVar"},
                               {4, BuildPart::Touch, 3},
                               {ResizeRule::Sized, ResizeSource::IconPicture, "unpressedIcon"}};
