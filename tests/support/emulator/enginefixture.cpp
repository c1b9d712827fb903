#include "support/emulator/enginefixture.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"

namespace {

QByteArray &keptImage()
{
    static QByteArray image;
    return image;
}

} // namespace

void loadEngineImage(const QByteArray &image)
{
    QByteArray &kept = keptImage();
    kept = image;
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
