// The wav kind: sounds.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind wavKind;
const WidgetKind wavKind = {"wav",
                            wavCapacity,
                            wavWidgets,
                            wavSelected,
                            "Wav",
                            0,
                            "New Wav id is over the maximum",
                            "Error edit index:",
                            shortFieldBound,
                            false,
                            &wavPropertyLabels,
                            &wavPropertyLabels,
                            nullptr,
                            picturelessCanvas,
                            {9, BuildPart::Display},
                            {ResizeRule::Plain}};
