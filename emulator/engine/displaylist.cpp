#include "emulator/engine/displaylist.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/records.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/snapshots.h"
#include "foundation/common/records/camera.h"
#include "foundation/common/records/video.h"
#include "foundation/common/records/wav.h"

#include <QDir>
#include <QFileInfo>

namespace {

template <class Visit>
void walkDisplay(Visit visit)
{
    const EngineState &e = engineState;
    walkList(e.displayListBuffer, e.displayListLength, e.displayListLength, displayRecordSize, visit);
}

void callSetup(const DisplayKind &kind, uint8_t useBlock, const uint8_t *record)
{
    if (kind.setup) kind.setup(useBlock, record);
}

// Page entry of a widget: block and variable snapshots, then its set-up.
void startWidget(const DisplayKind &kind, const uint8_t *record)
{
    const uint8_t useBlock = useBlockOf(record);
    if (useBlock) snapshotBlock(parameterAddressOf(record));
    snapshotEntryVariable(kind, record, useBlock);
    callSetup(kind, useBlock, record);
    raiseKindCounter(kind);
}

void startWav(const uint8_t *record)
{
    const uint16_t number = readField(record, WavLayout::musicNumber);
    writeSystemVariable(0x700A, number);
    if (pageHooks.requestMusic) pageHooks.requestMusic(number);
}

// The inclusive corners of a camera's or video's window as position and size.
struct WidgetWindow {
    uint16_t x, y, width, height;
};
template <class Layout>
WidgetWindow windowOf(const uint8_t *record)
{
    using L = Layout;
    const uint16_t x1 = readField(record, L::x1), y1 = readField(record, L::y1);
    const uint16_t x2 = readField(record, L::x2), y2 = readField(record, L::y2);
    return {x1, y1, uint16_t(x2 - x1 + 1), uint16_t(y2 - y1 + 1)};
}

void startCamera(const uint8_t *record)
{
    EngineState &e = engineState;
    using C = CameraLayout;
    e.cameraControlAddress = readField(record, C::controlAddr);
    if (e.cameraReentered == 1) {
        if (e.cameraControlValue == 1) variableMemory.setWord(e.cameraControlAddress, 1);
        else if (e.cameraControlValue == 0) variableMemory.setWord(e.cameraControlAddress, 0);
    }
    e.cameraPresent = 1;
    e.cameraOn = 0;
    const WidgetWindow w = windowOf<C>(record);
    e.cameraX = w.x;
    e.cameraY = w.y;
    e.cameraWidth = w.width;
    e.cameraHeight = w.height;
    e.cameraDirection = readField(record, C::direction);
}

void startVideo(const uint8_t *record)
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
    e.videoRequest = 1;
}

} // namespace

bool loadDisplayList(uint16_t page)
{
    const PageTableEntry entry = readPageTableEntry(page);
    if (!listPresent(entry.displayLength)) return false;
    loadList(engineState.displayListBuffer, engineState.displayListLength, entry.displayAddress, entry.displayLength);
    return true;
}

void raiseKindCounter(const DisplayKind &kind)
{
    RuntimeState &r = runtimeState;
    switch (kind.counter) {
    case KindCounter::Number: ++r.numberIndex; break;
    case KindCounter::PngNumber: ++r.pngNumberIndex; break;
    case KindCounter::Textroll:
        if (r.textrollCount < 255) ++r.textrollCount;
        break;
    case KindCounter::None: break;
    }
}

QString findVideoFile(const QString &folder, const QString &key)
{
    QString found = folder;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files)
        if (file.baseName().contains(key)) found = file.filePath();
    return found;
}

void enterPageWidgets(uint16_t page)
{
    RuntimeState &r = runtimeState;
    if (!loadDisplayList(page)) {
        loadViceList(page);
        return;
    }

    bool encoderSeen = false;
    walkDisplay([&](const uint8_t *record, uint32_t offset) {
        if (encoderSeen || displayKindCode(record) != encoderCode) return;
        encoderSeen = true;
        if (pageHooks.encoderSetup) pageHooks.encoderSetup(0, record, offset);
        savedAreaLayer = backgroundLayer.copy();
    });

    walkDisplay([&](const uint8_t *record, uint32_t) {
        const uint16_t code = displayKindCode(record);
        switch (code) {
        case wavCode: startWav(record); return;
        case encoderCode: return;
        case cameraCode: startCamera(record); return;
        case videoCode: startVideo(record); return;
        default: break;
        }
        if (const DisplayKind *kind = displayKind(code)) startWidget(*kind, record);
    });

    if (r.encoderPresent == 1) {
        walkDisplay([&](const uint8_t *record, uint32_t) {
            const DisplayKind *kind = displayKind(displayKindCode(record));
            if (!kind || !kind->encoderPass) return;
            r.iconPass = 1;
            const uint8_t useBlock = useBlockOf(record);
            if (useBlock) snapshotBlock(parameterAddressOf(record));
            snapshotEntryVariable(*kind, record, useBlock);
            callSetup(*kind, useBlock, record);
        });
    }
    r.numberIndex = 0;
    r.pngNumberIndex = 0;
}

void showPageDisplayWidgets(uint16_t page)
{
    RuntimeState &r = runtimeState;
    if (!loadDisplayList(page)) return;
    walkDisplay([&](const uint8_t *record, uint32_t) {
        const DisplayKind *kind = displayKind(displayKindCode(record));
        if (!kind || !kind->rendered) return;
        callSetup(*kind, useBlockOf(record), record);
        raiseKindCounter(*kind);
    });
    r.numberIndex = 0;
    r.pngNumberIndex = 0;
}
