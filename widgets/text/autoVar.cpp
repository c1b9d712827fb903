// The autoVar kind: automatic variables.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind autoVarKind;
const WidgetKind autoVarKind = {"autoVar",
                                autoVarCapacity,
                                autoVarWidgets,
                                autoVarSelected,
                                "AutoVar",
                                1,
                                "New autoVar id is over the maximum",
                                "Error AutoVar index:",
                                shortFieldBound,
                                false,
                                &autoVarPropertyLabels,
                                &autoVarPropertyLabels,
                                nullptr,
                                picturelessCanvas,
                                {9, BuildPart::Display},
                                {ResizeRule::Plain}};
