#include "platform/videodecoders.h"

#include <QDesktopServices>
#include <QMediaPlayer>
#include <QUrl>

namespace {

bool backEndDecodes()
{
    return QMediaPlayer::hasSupport(QStringLiteral("video/mp4"), {QStringLiteral("avc1")}) != QMultimedia::NotSupported;
}

void desktopOpens(const QString &path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

VideoDecoderLayer layerInForce{backEndDecodes, desktopOpens};

} // namespace

bool videoDecoderInstalled()
{
    return layerInForce.installed();
}

void openFolderOnDesktop(const QString &path)
{
    layerInForce.openFolder(path);
}

void setVideoDecoderLayer(const VideoDecoderLayer &layer)
{
    layerInForce.installed = layer.installed ? layer.installed : backEndDecodes;
    layerInForce.openFolder = layer.openFolder ? layer.openFolder : desktopOpens;
}
