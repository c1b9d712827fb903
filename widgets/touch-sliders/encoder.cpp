// The encoder kind: encoders.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind encoderKind;
const WidgetKind encoderKind = {"encoder",
                                encoderCapacity,
                                encoderWidgets,
                                encoderSelected,
                                "Encoder",
                                1,
                                "New Encoder id is over the maximum",
                                "Error Encoder index:",
                                longFieldBound,
                                true,
                                &encoderPropertyLabels,
                                &encoderPropertyLabels,
                                nullptr,
                                {PreviewRule::None, LockedLook::StyleWithoutPreview, PreviewRule::None,
                                 PreviewRule::None, LockedLook::StyleWithoutPreview, true, false, false,
                                 "Draw encoder"},
                                {9, BuildPart::Display},
                                {ResizeRule::Plain}};
