// The QR code (display code 7): the engine's rules for its records; its
// drawing joins when the kind lands.
#include "foundation/common/records/qrcode.h"
#include "emulator/engine/handlers.h"

void registerQrcodeKind(KindRegistry &r)
{
    using Q = QrcodeLayout;
    r.display(DisplayKind(qrcodeCode, "qrcode")
                  .byteText(Q::writeAddr, Q::wordLength)
                  .redrawnOnChange(false)
                  .shownInSlideStrip());
}
