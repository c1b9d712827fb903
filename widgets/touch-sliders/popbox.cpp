// The popbox kind: pop-up boxes.
#include "catalog/propertylabels.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind popboxKind;
const WidgetKind popboxKind =
    WidgetKind("popbox", "PopupBox")
        .slotTable(popboxCapacity, popboxWidgets, popboxSelected)
        .limitMessage("New PopBox id is over the maximum")
        .restoreError("Error PopBox index:")
        .touchKind()
        .labelTables(&popboxPropertyLabels)
        .canvasRules(
            CanvasRules().selection(PreviewRule::IfCondition, LockedLook::StyleAlways).logsRestore("Draw popupbox"))
        .compiled(KindBuild::touch(9))
        .resizeRules(ResizeRules(ResizeRule::Sized).from(ResizeSource::IconPicture).whileSet("unpressedIcon"))
        .withoutVariableRows()
        .withoutSerialCommandRows();
