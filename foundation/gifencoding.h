#pragma once
// Turns a GIF animation into one block of flash data, written beside the GIF
// as its .bin: a table of 16-byte frame entries (address u32, two zero u16,
// width u16, height u16, length u24, format u8), then every frame as a
// stored picture. The frames go into the .bin one at a time behind the
// table's place (a temporary file until the table is in), so one frame is
// held in memory and the block is on the disk once.

#include "foundation/flashboundary.h"

#include <QString>
#include <cstdint>

// No frame and no frame table of a GIF built for chip position 3 may run
// across this flash address.
constexpr uint32_t gifFlashBoundary = chip3FlashBoundary;

enum GifEncodeError {
    GifWriteFailed = -1,  // a working file could not be written
    GifFrameTooLong = -2, // a frame longer than its 24-bit length field
    GifPastRoom = -3,     // the block would not fit in the room it was given, or
                          // is longer than a buffer length can count
};

// The GIF's working file with the given suffix (".bin", ".tmp"): a final
// ".gif" of the name, in any case, is replaced; a name without one gets the
// suffix added. Never the GIF itself.
QString gifWorkingPath(const QString &gifPath, const QString &suffix);

// Returns the number of frames (0 for a file that cannot be read, with an
// empty .bin) and leaves the .bin's length in pictureBufferLength; a
// negative GifEncodeError, with pictureBufferLength 0 and the .bin as it
// was, when the block could not be made. room is the most bytes the block
// may take: the running length is checked before each frame is decoded and
// before it is written, so the first frame past it stops the GIF and nothing
// beyond it reaches the disk. Codes of 10 and above choose aRGB4444 or
// RGB565 by frame 0; codes 7 and 9 store no frames. *unreadable, when
// given, tells whether the file could not be read as an animation (no GIF
// head within the limits, no first frame, a frame that does not decode).
int encodeGifFile(uint32_t startAddress, const QString &gifPath, int formatCode, uint64_t room = UINT64_MAX,
                  bool *unreadable = nullptr);
// The same with the boundary rule: a table or a 16-bit or RGB888 frame that
// would cross gifFlashBoundary starts at it instead, after 0xFF filler.
// Code 7 gives aRGB8565 frames; codes 8 and 9 store none. tableAddress
// gets where the block's frame table lies: startAddress, or the boundary
// when the table was moved there.
int encodeGifFileAt(uint32_t startAddress, const QString &gifPath, int formatCode, uint64_t room = UINT64_MAX,
                    uint32_t *tableAddress = nullptr, bool *unreadable = nullptr);
