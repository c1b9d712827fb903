#pragma once
// Changes to the header chunk of a PNG file that keep its checksum right,
// so the decoder goes on to trust the changed fields.

#include <QByteArray>
#include <cstdint>

// Recomputes the header chunk's CRC-32 (the common one) after a change.
void refreshPngHeaderCrc(QByteArray &png);
// Writes the declared width and height (big-endian) and refreshes the CRC.
void setPngHeaderSize(QByteArray &png, uint32_t width, uint32_t height);
