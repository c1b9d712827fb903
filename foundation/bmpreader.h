#pragma once
// The editor's own reader of uncompressed 16-, 24- and 32-bit Windows
// bitmaps. It is the fallback of every picture load: callers try Qt's
// loader first and call this only when that fails. On success the picture
// is in bmpImage (foundationstate.h); copy it at once, the next call
// overwrites it.

#include <QString>

enum BmpReadResult {
    BmpReadOk = 0,
    BmpUnsupportedDepth = 2, // 8 bits per pixel, or any depth but 16/24/32
    BmpOpenFailed = 3,
    BmpBadHeader = 4,       // short header, data offset past the end, unusable size
    BmpNoSuffix = 10,       // ".bmp" nowhere, or only at the first character
    BmpSuffixNotAtEnd = 11, // the last ".bmp" is followed by more characters
};

// Returns a BmpReadResult. bmpImage changes only on BmpReadOk.
int readBmpFile(const QString &path);
