// The video (display code 34): the decoder of its record at page entry.
#include "emulator/runtime/video.h"

#include "emulator/engine/displaylist.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/workthread.h"
#include "emulator/runtime/displayframe.h"
#include "foundation/common/records/video.h"

namespace {

// A switch closes the video of the page left.
void resetAtOpening(PageOpening opening)
{
    if (opening != PageOpening::Switch) return;
    raiseMediaRequest(MediaRequest::VideoClose);
    engineState.videoEnabled = 0;
}

} // namespace

// A video already set through the video words keeps their settings.
void videoPageEntry(uint8_t, const uint8_t *record)
{
    using V = VideoLayout;
    EngineState &e = engineState;
    if (!e.videoChanged) {
        e.videoKey = QStringLiteral("%1").arg(readField(record, V::videoNumber), 4, 10, QLatin1Char('0'));
        e.videoEnabled = 1;
        const WidgetWindow w = windowOf<V>(record);
        e.videoX = w.x;
        e.videoY = w.y;
        e.videoWidth = w.width;
        e.videoHeight = w.height;
        e.videoLoop = readField(record, V::loop);
        e.videoPath = e.imageFolder + QStringLiteral("Video");
        for (int k = 0; k < V::controlWords; ++k)
            variableMemory.setWord(0x7012 + uint32_t(k), readField(record, V::controlWord(k)));
    }
    e.videoEnabled = 1;
    e.videoPath = findVideoFile(e.videoPath, e.videoKey);
    raiseMediaRequest(MediaRequest::VideoPlay);
}

void registerVideoKind(KindRegistry &r)
{
    r.display(DisplayKind(videoCode, "video").onPageEntry(videoPageEntry).onPageOpen(resetAtOpening));
}
