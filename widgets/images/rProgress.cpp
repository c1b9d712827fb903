// The rProgress kind: ring progress bars.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind rProgressKind;
const WidgetKind rProgressKind = {"rProgress",
                                  rProgressCapacity,
                                  rProgressWidgets,
                                  rProgressSelected,
                                  "RingProgress",
                                  1,
                                  "New rProgress id is over the maximum",
                                  "Error RProg index:",
                                  shortFieldBound,
                                  false,
                                  &rProgressPropertyLabels,
                                  &rProgressPropertyLabelsOlder,
                                  nullptr,
                                  picturedCanvas,
                                  {5, BuildPart::Display, 4},
                                  {ResizeRule::Sized, ResizeSource::Paint, "foreground", "background", true}};
