// The keypad kind: numeric keypads.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind keypadKind;
const WidgetKind keypadKind = {"keypad",
                               keypadCapacity,
                               keypadWidgets,
                               keypadSelected,
                               "Keypad",
                               0,
                               "New Keypad id is over the maximum",
                               "Error keypad index:",
                               shortFieldBound,
                               true,
                               &keypadPropertyLabels,
                               &keypadPropertyLabelsOlder,
                               nullptr,
                               picturelessCanvas,
                               {9, BuildPart::Touch},
                               {ResizeRule::Plain}};
