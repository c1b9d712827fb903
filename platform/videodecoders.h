#pragma once
// Whether the media back end can decode the clips a module plays (H.264 in
// MP4), and the desktop's opening of a folder (where a decoder installer is
// expected). Tests replace them; until then the media back end and the
// desktop answer. GUI thread only.
//
// The back end answers only after it has loaded every plugin it has (on
// Linux all of GStreamer's, and with them the graphics drivers): so the
// window's start asks it in a process of its own (queryVideoDecoder), and
// its own process loads it only when a page first plays media.

#include <QString>
#include <functional>

class QObject;

// The back end's answer, asked in this process.
bool videoDecoderInstalled();
// The same answer, handed to done on context's thread once known: from this
// program started again as the query (isVideoDecoderQuery), which loads the
// back end instead of this process. A query that cannot run is answered
// here. Nothing is handed over when context goes first.
void queryVideoDecoder(QObject *context, std::function<void(bool)> done);
// Opens the folder with the desktop's handler for folders; nothing when it
// cannot.
void openFolderOnDesktop(const QString &path);

// In the program's entry, before any window: whether this process was
// started as the query, and its answer as the exit code (0 decodes, 1 not).
bool isVideoDecoderQuery();
int answerVideoDecoderQuery(int argc, char **argv);

struct VideoDecoderLayer {
    bool (*installed)() = nullptr;
    void (*openFolder)(const QString &path) = nullptr;
    // Null: the query process, or, when installed is replaced, installed's
    // answer at once.
    void (*query)(QObject *context, std::function<void(bool)> done) = nullptr;
};
// Installs layer; a null member restores that part's own answer.
void setVideoDecoderLayer(const VideoDecoderLayer &layer);
