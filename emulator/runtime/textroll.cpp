// The scrolling text (display code 9): the engine's rules for its records;
// its set-up and service join when the kind lands.
#include "foundation/common/records/textroll.h"
#include "emulator/engine/handlers.h"

void registerTextrollKind(KindRegistry &r)
{
    using T = TextrollLayout;
    r.display(DisplayKind(textrollCode, "textroll")
                  .textrollText(T::writeAddr, T::wordLength)
                  .redrawnOnChange(false)
                  .counted(KindCounter::Textroll));
}
