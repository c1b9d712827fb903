// The ring progress bar (display code 12): the engine's rules for its
// records; its drawing joins when the kind lands.
#include "foundation/common/records/rProgress.h"
#include "emulator/engine/handlers.h"

void registerRProgressKind(KindRegistry &r)
{
    using P = RProgressLayout;
    r.display(DisplayKind(rProgressCode, "rProgress")
                  .word(P::writeAddr)
                  .remapped()
                  .pairedBy(P::pairingLink)
                  .redrawnOnChange(true)
                  .shownInSlideStrip());
}
