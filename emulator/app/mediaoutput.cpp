/*
 * Puts QMediaPlayer behind MediaOutput and creates outputs through a replaceable function pointer.
 * Giving media, setting a surface or playing creates the player through made(); setVolume, pause
 * and stop work without one and do not create it. A new maker affects only outputs requested
 * afterwards.
 */
#include "emulator/app/mediaoutput.h"

#include <QAbstractVideoSurface>
#include <QMediaContent>
#include <QUrl>

namespace {

class PlayerOutput : public MediaOutput {
public:
    using MediaOutput::MediaOutput;

    void setVolume(int volume) override
    {
        level = volume;
        if (player) player->setVolume(volume);
    }
    void setFile(const QString &path) override { made().setMedia(QUrl::fromLocalFile(path)); }
    void setStream(QIODevice *stream) override { made().setMedia(QMediaContent(), stream); }
    void setVideoSurface(QAbstractVideoSurface *surface) override { made().setVideoOutput(surface); }
    void play() override { made().play(); }
    void pause() override
    {
        if (player) player->pause();
    }
    void stop() override
    {
        if (player) player->stop();
    }

private:
    QMediaPlayer *player = nullptr;
    int level = 100;

    // Applies the volume remembered in level, so one set before the player existed still counts.
    // The player is a child of this output and is deleted with it; its status signal is forwarded
    // as the output's own.
    QMediaPlayer &made()
    {
        if (!player) {
            player = new QMediaPlayer(this);
            player->setVolume(level);
            connect(player, &QMediaPlayer::mediaStatusChanged, this, &MediaOutput::mediaStatusChanged);
        }
        return *player;
    }
};

MediaOutput *playerOutput(QObject *parent)
{
    return new PlayerOutput(parent);
}

MediaOutputMaker outputMaker = playerOutput;

} // namespace

void setMediaOutputMaker(MediaOutputMaker maker)
{
    outputMaker = maker ? maker : playerOutput;
}

MediaOutput *newMediaOutput(QObject *parent)
{
    return outputMaker(parent);
}
