// The qrcode kind: QR codes.
#include "catalog/propertylabels.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind qrcodeKind;
const WidgetKind qrcodeKind = WidgetKind("qrcode", "QRCode")
                                  .slotTable(qrcodeCapacity, qrcodeWidgets, qrcodeSelected)
                                  .takesAddressWords(100)
                                  .limitMessage("New QRCode id is over the maximum")
                                  .restoreError("Error edit index:")
                                  .labelTables(&qrcodePropertyLabels, &qrcodePropertyLabelsOlder)
                                  .canvasRules(picturedCanvas)
                                  .compiled(KindBuild::display(9))
                                  .resizeRules(ResizeRules(ResizeRule::Sized).whileSet("content"))
                                  .headerDefine("_QRCODE_PAGE");
