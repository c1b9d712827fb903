// The graphic number (display code 4): the engine's rules for its records;
// its drawing joins when the kind lands.
#include "foundation/common/records/pngNumber.h"
#include "emulator/engine/handlers.h"

void registerPngNumberKind(KindRegistry &r)
{
    using P = PngNumberLayout;
    r.display(DisplayKind(pngNumberCode, "pngNumber")
                  .value(P::writeAddr, P::dataType)
                  .remapped()
                  .redrawnOnChange(true)
                  .shownInSlideStrip()
                  .inViceLists()
                  .counted(KindCounter::PngNumber));
}
