#pragma once
// Basic properties of a media file, read through the MediaInfo library, which
// is loaded at run time by its library name through the system loader.

#include <QString>

struct VideoFileInfo {
    int width = 0;
    int height = 0;
    int duration = 0;       // milliseconds
    double frameRate = 0.0; // frames per second
    double bitRate = 0.0;   // bits per second
    QString report;         // the library's complete report
};

// streamKind: 0 image, 1 video, 2 audio, anything else the general section;
// always the first stream of that kind.
VideoFileInfo probeVideoFile(const QString &path, int streamKind);
// The same with another library name (for a missing library the report reads
// "Unable to load " and the name).
VideoFileInfo probeVideoFile(const QString &path, int streamKind, const QString &libraryName);

// The library name probeVideoFile loads by default.
QString mediaInfoLibraryName();
