// The kbkey kind: keyboard keys.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind kbkeyKind;
const WidgetKind kbkeyKind = {"kbkey",
                              kbkeyCapacity,
                              kbkeyWidgets,
                              kbkeySelected,
                              "KBkey",
                              0,
                              "New KBkey id is over the maximum",
                              "Error KBKey index:",
                              shortFieldBound,
                              true,
                              &kbkeyPropertyLabels,
                              &kbkeyPropertyLabels,
                              nullptr,
                              picturelessCanvas,
                              {9, BuildPart::Touch},
                              {ResizeRule::Plain}};
