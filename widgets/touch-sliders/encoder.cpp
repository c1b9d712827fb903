// The encoder kind: encoders.
#include "catalog/propertylabels.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind encoderKind;
const WidgetKind encoderKind = WidgetKind("encoder", "Encoder")
                                   .slotTable(encoderCapacity, encoderWidgets, encoderSelected)
                                   .takesAddressWords(1)
                                   .limitMessage("New Encoder id is over the maximum")
                                   .restoreError("Error Encoder index:")
                                   .readerBound(longFieldBound)
                                   .touchKind()
                                   .labelTables(&encoderPropertyLabels)
                                   .canvasRules(picturelessCanvas.logsRestore("Draw encoder"))
                                   .compiled(KindBuild::display(9))
                                   .resizeRules(ResizeRules(ResizeRule::Plain))
                                   .headerDefine("_ENCODER_PAGE")
                                   .withoutSerialCommandRows();
