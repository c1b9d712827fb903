// The progress bar (display code 11): the engine's rules for its records;
// its drawing joins when the kind lands.
#include "foundation/common/records/progress.h"
#include "emulator/engine/handlers.h"

void registerProgressKind(KindRegistry &r)
{
    r.display(DisplayKind(progressCode, "progress")
                  .word(ProgressLayout::writeAddr)
                  .remapped()
                  .redrawnOnChange(true)
                  .shownInSlideStrip());
}
