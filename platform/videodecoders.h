#pragma once
// Whether the media back end can decode the clips a module plays (H.264 in
// MP4), and the desktop's opening of a folder (where a decoder installer is
// expected). Tests replace both; until then the media back end and the
// desktop answer. GUI thread only.

#include <QString>

bool videoDecoderInstalled();
// Opens the folder with the desktop's handler for folders; nothing when it
// cannot.
void openFolderOnDesktop(const QString &path);

struct VideoDecoderLayer {
    bool (*installed)() = nullptr;
    void (*openFolder)(const QString &path) = nullptr;
};
// Installs layer; a null member restores that part's own answer.
void setVideoDecoderLayer(const VideoDecoderLayer &layer);
