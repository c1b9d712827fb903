// The progress kind: progress bars.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind progressKind;
const WidgetKind progressKind = {"progress",
                                 progressCapacity,
                                 progressWidgets,
                                 progressSelected,
                                 "Progress",
                                 1,
                                 "New Progress id is over the maximum",
                                 "Error Progress index:",
                                 shortFieldBound,
                                 false,
                                 &progressPropertyLabels,
                                 &progressPropertyLabels,
                                 nullptr,
                                 picturedCanvas,
                                 {9, BuildPart::Display},
                                 {ResizeRule::Sized, ResizeSource::Paint, "barIcon"}};
