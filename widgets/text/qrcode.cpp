// The qrcode kind: QR codes.
#include "catalog/propertylabels.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind qrcodeKind;
const WidgetKind qrcodeKind = {"qrcode",
                               qrcodeCapacity,
                               qrcodeWidgets,
                               qrcodeSelected,
                               "QRCode",
                               100,
                               "New QRCode id is over the maximum",
                               "Error edit index:",
                               shortFieldBound,
                               false,
                               &qrcodePropertyLabels,
                               &qrcodePropertyLabelsOlder,
                               nullptr,
                               picturedCanvas,
                               {9, BuildPart::Display},
                               {ResizeRule::Sized, ResizeSource::Paint, "content"}};
