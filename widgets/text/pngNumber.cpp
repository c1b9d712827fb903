// The pngNumber kind: image-digit numbers.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind pngNumberKind;
const WidgetKind pngNumberKind = {"pngNumber",
                                  pngNumberCapacity,
                                  pngNumberWidgets,
                                  pngNumberSelected,
                                  "PngNumber",
                                  4,
                                  "New pngNumber id is over the maximum",
                                  "Error edit index:",
                                  shortFieldBound,
                                  false,
                                  &pngNumberPropertyLabels,
                                  &pngNumberPropertyLabelsOlder,
                                  nullptr,
                                  picturedCanvas,
                                  {9, BuildPart::Display, 0, true, ViceRule::Plain},
                                  {ResizeRule::WidthThenSized, ResizeSource::Paint, "firstIcon", "lastIcon", false,
                                   nullptr, nullptr, "MoveUP pngNumber0:%name"}};
