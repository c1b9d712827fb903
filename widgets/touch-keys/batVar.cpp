// The batVar kind: multi-variable buttons.
#include "catalog/propertylabels.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind batVarKind;
const WidgetKind batVarKind =
    WidgetKind("batVar", "BatchVar")
        .slotTable(batVarCapacity, batVarWidgets, batVarSelected)
        .limitMessage("New batVar id is over the maximum")
        .restoreError("Error BatchVar index:")
        .touchKind()
        .labelTables(&batVarPropertyLabels, &batVarPropertyLabelsOlder)
        .canvasRules(
            CanvasRules().selection(PreviewRule::IfCondition, LockedLook::StyleAlways).logsRestore("Draw batVar"))
        .compiled(KindBuild::touch(4).host(3))
        .resizeRules(ResizeRules(ResizeRule::Sized).from(ResizeSource::IconPicture).whileSet("unpressedIcon"))
        .withoutSerialCommandRows();
