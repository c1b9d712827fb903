// The camera kind: cameras.
#include "catalog/propertylabels.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind cameraKind;
const WidgetKind cameraKind = WidgetKind("camera", "Camera")
                                  .slotTable(cameraCapacity, cameraWidgets, cameraSelected)
                                  .takesAddressWords(1)
                                  .limitMessage("New camera id is over the maximum")
                                  .restoreError("Error Camera index:")
                                  .labelTables(&cameraPropertyLabels)
                                  .canvasRules(picturelessCanvas)
                                  .compiled(KindBuild::display(9))
                                  .resizeRules(ResizeRules(ResizeRule::Plain));
