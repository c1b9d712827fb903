// The wav kind: sounds.
#include "catalog/propertylabels.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind wavKind;
const WidgetKind wavKind = WidgetKind("wav", "Wav")
                               .slotTable(wavCapacity, wavWidgets, wavSelected)
                               .limitMessage("New Wav id is over the maximum")
                               .restoreError("Error edit index:")
                               .labelTables(&wavPropertyLabels)
                               .canvasRules(picturelessCanvas)
                               .compiled(KindBuild::display(9))
                               .resizeRules(ResizeRules(ResizeRule::Plain))
                               .withoutSerialCommandRows();
