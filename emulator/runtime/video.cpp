// The video (display code 34): the decoder of its record at page entry, and
// the writes of a single play's end.
#include "emulator/runtime/video.h"

#include "emulator/engine/displaylist.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/records.h"
#include "emulator/engine/workthread.h"
#include "emulator/runtime/displayframe.h"
#include "foundation/common/records/video.h"

namespace {

using V = VideoLayout;

// A switch closes the video of the page left.
void resetAtOpening(PageOpening opening)
{
    if (opening != PageOpening::Switch) return;
    raiseMediaRequest(MediaRequest::VideoClose);
    engineState.videoEnabled = 0;
}

} // namespace

VideoFieldValues videoFieldsOf(const uint8_t *record)
{
    VideoFieldValues v;
    v.videoNumber = readField(record, V::videoNumber);
    const WidgetWindow w = windowOf<V>(record);
    v.x = w.x;
    v.y = w.y;
    v.width = w.width;
    v.height = w.height;
    v.mode = readField(record, V::mode);
    v.progress = readField(record, V::progress);
    for (int k = 0; k < V::writeCount; ++k)
        v.writes[size_t(k)] = VideoWrite{readField(record, V::writeAddress(k)), readField(record, V::writeValue(k))};
    return v;
}

void videoPageEntry(uint8_t, const uint8_t *record)
{
    EngineState &e = engineState;
    const QString folder = e.imageFolder + QStringLiteral("Video");
    if (!e.videoChanged) {
        const VideoFieldValues v = videoFieldsOf(record);
        e.videoKey = QStringLiteral("%1").arg(v.videoNumber, 4, 10, QLatin1Char('0'));
        e.videoX = v.x;
        e.videoY = v.y;
        e.videoWidth = v.width;
        e.videoHeight = v.height;
        e.videoLoop = v.mode;
        for (int k = 0; k < V::controlWords; ++k)
            variableMemory.setWord(V::firstControlVariable + uint32_t(k), readField(record, V::controlWord(k)));
    }
    e.videoEnabled = 1;
    // The host's choice of the video words is searched for as the record's
    // number is; no file, nothing to play.
    const QString file = lastMediaFileContaining(folder, e.videoKey);
    e.videoPath = file.isEmpty() ? folder : file;
    if (!file.isEmpty()) raiseMediaRequest(MediaRequest::VideoPlay);
}

QVector<VideoWrite> videoEndWrites(const VariableMemory &variables)
{
    QVector<VideoWrite> writes;
    for (int k = 0; k < videoWriteSlots; ++k) {
        const uint32_t at = V::firstEndWrite + uint32_t(2 * k);
        const VideoWrite w{variables.word(at), variables.word(at + 1)};
        if (w.address <= 0x70FF) writes.append(w);
    }
    return writes;
}

void registerVideoKind(KindRegistry &r)
{
    r.display(DisplayKind(videoCode, "video").onPageEntry(videoPageEntry).onPageOpen(resetAtOpening));
}
