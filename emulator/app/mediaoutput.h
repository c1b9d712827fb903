#pragma once
// The window's media players behind one small interface: the window makes
// each player it needs through newMediaOutput, and tests install a maker of
// their own to see what would play, pause, repeat and stop without a sound
// device.
// The default is Qt's media player (GStreamer on Linux), created only when it
// is first given media, so a window that plays nothing starts no back end.
// GUI thread only.

#include <QMediaPlayer>
#include <QObject>
#include <QString>

class QAbstractVideoSurface;
class QIODevice;

class MediaOutput : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // 0..100; kept for media given later.
    virtual void setVolume(int volume) = 0;
    // The media to play: a local file, or a stream (a WAV file in memory)
    // that the caller keeps open while the output lives.
    virtual void setFile(const QString &path) = 0;
    virtual void setStream(QIODevice *stream) = 0;
    // The surface the media's pictures are presented on (not owned; null:
    // none).
    virtual void setVideoSurface(QAbstractVideoSurface *surface) = 0;
    // From the beginning after the end of the media or a stop, else from
    // where a pause left it.
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;

signals:
    void mediaStatusChanged(QMediaPlayer::MediaStatus status);
};

// Makes an output owned by parent.
using MediaOutputMaker = MediaOutput *(*)(QObject *parent);
// The maker of the window's players; null: the media player again.
void setMediaOutputMaker(MediaOutputMaker maker);
MediaOutput *newMediaOutput(QObject *parent);
