// The RTC kind: digital clocks.
#include "catalog/propertylabels.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind RTCKind;
const WidgetKind RTCKind = WidgetKind("RTC", "RTC")
                               .slotTable(RTCCapacity, RTCWidgets, RTCSelected)
                               .limitMessage("New RTC id is over the maximum")
                               .restoreError("Error edit index:")
                               .labelTables(&RTCPropertyLabels, &RTCPropertyLabelsOlder)
                               .canvasRules(picturedCanvas)
                               .compiled(KindBuild::display(9).pairs(ViceRule::Reserialised))
                               .resizeRules(ResizeRules(ResizeRule::Sized).whileBothSet("firstIcon", "lastIcon"))
                               .withoutSerialCommandRows();
