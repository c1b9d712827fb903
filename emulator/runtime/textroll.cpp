// The scrolling text (display code 9): the engine's rules for its records and
// its state; its set-up and service join when the kind lands.
#include "emulator/runtime/textroll.h"

#include "emulator/engine/handlers.h"
#include "foundation/common/records/textroll.h"

std::array<TextrollEntry, textrollCapacity> textrollEntries;
uint8_t textrollCount = 0;
uint8_t textrollTickFlag = 0;

void registerTextrollKind(KindRegistry &r)
{
    using T = TextrollLayout;
    r.display(DisplayKind(textrollCode, "textroll")
                  .scrollText(T::writeAddr, T::wordLength)
                  .redrawnOnChange(false)
                  .countedPerPage(textrollCount)
                  .onTick(countEntryTicks<textrollEntries, textrollCount, textrollTickFlag>)
                  .onPageOpen(resetStateAtOpening<textrollCount>)
                  .onProgramStart(resetState<textrollEntries, textrollCount, textrollTickFlag>));
}
