// The slmenu kind: slide menus.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind slmenuKind;
const WidgetKind slmenuKind = {"slmenu",
                               slmenuCapacity,
                               slmenuWidgets,
                               slmenuSelected,
                               "SlideMenu",
                               1,
                               "New SlMenu id is over the maximum",
                               "Error SlMenu index:",
                               shortFieldBound,
                               true,
                               &slmenuPropertyLabels,
                               &slmenuPropertyLabels,
                               nullptr,
                               picturedCanvas,
                               {9, BuildPart::Touch},
                               {ResizeRule::Sized, ResizeSource::Paint, "foreground"}};
