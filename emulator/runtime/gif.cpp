// The GIF animation (display code 5): the engine's rules for its records and
// the reload of its entry from a changed parameter block; its set-up, service
// and refresh join when the kind lands.
#include "foundation/common/records/gif.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/records.h"
#include "emulator/engine/runtimestate.h"
#include "foundation/common/binio.h"

namespace {

// The frame position, bytes 24-25, the overlap flag and the pairing key
// stay; the frames come again from the image's GIF table.
void reloadGifEntry(uint16_t index, const uint8_t *record)
{
    using G = GifLayout;
    if (index >= runtimeState.gifEntryCount) return;
    GifEntry &g = runtimeState.gifEntries[index];
    const RecordFields f(record, 1);
    g.controlAddress = f.get(G::controlAddr);
    g.x = overlayShiftX(f.get(G::x));
    g.y = overlayShiftY(f.get(G::y));
    g.width = f.get(G::width);
    g.height = f.get(G::height);
    g.gifNumber = f.get(G::gifNumber);
    g.playAtStart = f.get(G::playAtStart);
    g.interval = f.get(G::interval);
    g.startCode = f.get(G::startCode);
    g.stopCode = f.get(G::stopCode);
    g.dataFormat = f.get(G::dataFormat);
    readWritePairs<G>(f, g.writes);
    // The GIF table's entry: the frame table (u32) and the frame count (u24).
    uint8_t entry[8];
    flashRead(entry, tableEntryAddress(engineState.gifTableAddress, g.gifNumber, 8), 8);
    g.frameTable = getLE32(entry);
    g.frameCount = getLE24(entry + 4);
}

} // namespace

void registerGifKind(KindRegistry &r)
{
    r.display(DisplayKind(gifCode, "gif").word(GifLayout::controlAddr).onReload(reloadGifEntry));
}
