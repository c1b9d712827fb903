// The curve kind: curves.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind curveKind;
const WidgetKind curveKind = {"curve",
                              curveCapacity,
                              curveWidgets,
                              curveSelected,
                              "Curve",
                              0,
                              "New Curve id is over the maximum",
                              "Error edit index:",
                              shortFieldBound,
                              false,
                              &curvePropertyLabels,
                              &curvePropertyLabels,
                              nullptr,
                              {PreviewRule::None, LockedLook::StyleWithoutPreview, PreviewRule::None, PreviewRule::None,
                               LockedLook::StyleWithoutPreview, true, false, false, "Draw curve"},
                              {9, BuildPart::Display},
                              {ResizeRule::LabelSizeUnframed}};
