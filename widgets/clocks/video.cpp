// The video kind: videos.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind videoKind;
const WidgetKind videoKind = {"video",
                              videoCapacity,
                              videoWidgets,
                              videoSelected,
                              "Video",
                              0,
                              "New Video id is over the maximum",
                              "Error Video index:",
                              shortFieldBound,
                              false,
                              &videoPropertyLabels,
                              &videoPropertyLabels,
                              nullptr,
                              {PreviewRule::Scratch, LockedLook::FrameOnly, PreviewRule::None, PreviewRule::IfCondition,
                               LockedLook::StyleWithoutPreview, true, false, true, nullptr},
                              {9, BuildPart::Display},
                              {ResizeRule::Sized, ResizeSource::Scratch, "videoID"},
                              {},
                              true};
