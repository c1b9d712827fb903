// The camera kind: cameras.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind cameraKind;
const WidgetKind cameraKind = {"camera",
                               cameraCapacity,
                               cameraWidgets,
                               cameraSelected,
                               "Camera",
                               1,
                               "New camera id is over the maximum",
                               "Error Camera index:",
                               shortFieldBound,
                               false,
                               &cameraPropertyLabels,
                               &cameraPropertyLabels,
                               nullptr,
                               picturelessCanvas,
                               {9, BuildPart::Display},
                               {ResizeRule::Plain}};
