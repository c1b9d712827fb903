// The bitIcon kind: bit icons.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind bitIconKind;
const WidgetKind bitIconKind = {"bitIcon",
                                bitIconCapacity,
                                bitIconWidgets,
                                bitIconSelected,
                                "BitIcon",
                                1,
                                "New Icon id is over the maximum",
                                "Error edit index:",
                                shortFieldBound,
                                false,
                                &bitIconPropertyLabels,
                                &bitIconPropertyLabelsOlder,
                                nullptr,
                                picturedCanvas,
                                {7, BuildPart::Display, 7, true, ViceRule::SiblingRule},
                                {ResizeRule::Sized, ResizeSource::IconPicture, "offStateIcon"}};
