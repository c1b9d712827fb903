// The video kind: videos.
#include "catalog/propertylabels.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind videoKind;
const WidgetKind videoKind =
    WidgetKind("video", "Video")
        .slotTable(videoCapacity, videoWidgets, videoSelected)
        .limitMessageInInfoBox("New Video id is over the maximum")
        .restoreError("Error Video index:")
        .labelTables(&videoPropertyLabels)
        .canvasRules(CanvasRules()
                         .selection(PreviewRule::Scratch, LockedLook::FrameOnly)
                         .click(PreviewRule::None)
                         .selectedByCorner())
        .compiled(KindBuild::display(9))
        .resizeRules(ResizeRules(ResizeRule::Sized).from(ResizeSource::Scratch).whileSet("videoID"))
        .withoutSerialCommandRows();
