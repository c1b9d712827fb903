// The textroll kind: scrolling texts.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind textrollKind;
const WidgetKind textrollKind = {"textroll",
                                 textrollCapacity,
                                 textrollWidgets,
                                 textrollSelected,
                                 "TextRoll",
                                 32,
                                 "New Textroll id is over the maximum",
                                 "Error Textroll index:",
                                 longFieldBound,
                                 false,
                                 &textrollPropertyLabels,
                                 &textrollPropertyLabels,
                                 nullptr,
                                 paintedCanvas,
                                 {9, BuildPart::Display},
                                 {ResizeRule::PaintKeepsSize}};
