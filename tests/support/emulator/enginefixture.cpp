/*
 * Holds the one image the engine currently reads and brings the engine up on it. The engine gets a
 * bare pointer into that copy, so loading another image invalidates every pointer taken from the
 * last one.
 */
#include "support/emulator/enginefixture.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/workthread.h"
#include "support/emulator/flashimagewriter.h"

namespace {

QByteArray &keptImage()
{
    static QByteArray image;
    return image;
}

} // namespace

void resetWholeEngine()
{
    resetEngineState();
    resetEngineHandOver();
    restoreDefaultHandlers();
}

void loadEngineImage(const QByteArray &image)
{
    QByteArray &kept = keptImage();
    kept = image;
    // Forces a private buffer before the pointer is taken, so the engine does not share memory
    // with the caller's array.
    kept.detach();
    engineState.imageData = reinterpret_cast<const uint8_t *>(kept.constData());
    engineState.imageSize = uint32_t(kept.size());
}

void startEngine(const QByteArray &image)
{
    loadEngineImage(image);
    checkConfigBlock();
    initEngineFromImage();
    createLayers();
}

FlashImageWriter screenWriter(uint16_t width, uint16_t height, uint8_t chip)
{
    FlashImageWriter w;
    w.config.width = width;
    w.config.height = height;
    w.config.chip = chip;
    return w;
}

uint16_t pageColour(int page)
{
    static const uint16_t colours[] = {0xF800, 0x07E0, 0x001F, 0xFFE0, 0x07FF, 0xF81F, 0x8410, 0xFC00};
    return colours[page % 8];
}

void addPages(FlashImageWriter &writer, const QVector<PageLists> &pages, QVector<StoredPicture> pictures)
{
    // Pictures handed in keep their page numbers; only the pages after them get a plain colour.
    for (int i = pictures.size(); i < pages.size(); ++i)
        pictures.append(colourPicture(writer.config.width, writer.config.height, pageColour(i)));
    writer.addPagePictures(pictures);
    writer.addPageLists(pages);
}
