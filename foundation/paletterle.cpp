#include "foundation/paletterle.h"

#include "foundation/common/binio.h"
#include "foundation/foundationstate.h"

#include <cstring>
#include <vector>

namespace {

// Compressor state of the one picture being compressed on this thread.
thread_local PaletteBlock paletteBlocks[paletteBlockLimit];
thread_local int paletteBlockCount = 0;
thread_local uint16_t workingPalette[256];

inline uint16_t pixelAt(const uint8_t *stream, int i)
{
    return getLE16(stream + 2 * i);
}

// Builds the working palette of the block starting at pixel start and returns
// the first pixel after the block. The block ends before the pixel that
// brings a 256th colour (that colour stays in entry 255), or when its data
// could no longer be counted in 24 bits.
int collectBlockPalette(const uint8_t *stream, int pixelCount, int start)
{
    // The thread's palette found once, not at every pixel.
    uint16_t *const palette = workingPalette;
    std::memset(palette, 0, sizeof workingPalette);
    uint16_t previous = pixelAt(stream, start);
    palette[0] = previous;
    int count = 1;
    const int limit = pixelCount - start > int(paletteBlockDataLimit) ? start + int(paletteBlockDataLimit) : pixelCount;
    for (int i = start + 1; i < limit; ++i) {
        const uint16_t pixel = pixelAt(stream, i);
        if (pixel == previous) continue;
        int k = 0;
        while (k < count && palette[k] != pixel) ++k;
        if (k == count) palette[count++] = pixel;
        previous = pixel;
        if (count == 256) return i;
    }
    return limit;
}

// 0 when the blocks cover the stream, 1 when 255 blocks do not.
int splitIntoPaletteBlocks()
{
    const uint8_t *stream = reinterpret_cast<const uint8_t *>(pictureBuffer.constData());
    const int pixelCount = pictureBufferLength / 2;
    paletteBlockCount = 0;
    int start = 0;
    while (start < pixelCount) {
        if (paletteBlockCount == paletteBlockLimit) return 1;
        const int end = collectBlockPalette(stream, pixelCount, start);
        PaletteBlock &block = paletteBlocks[paletteBlockCount++];
        block.length = uint32_t(end - start);
        std::memcpy(block.palette, workingPalette, sizeof workingPalette);
        start = end;
    }
    return 0;
}

// Index of each pixel: the first entry of its block's palette equal to it.
void mapPixelsToIndices(uint8_t *indices)
{
    thread_local uint16_t firstEntries[65536];
    uint16_t *const firstEntry = firstEntries;
    const uint8_t *stream = reinterpret_cast<const uint8_t *>(pictureBuffer.constData());
    int pixel = 0;
    for (int b = 0; b < paletteBlockCount; ++b) {
        const PaletteBlock &block = paletteBlocks[b];
        for (int k = 255; k >= 0; --k) firstEntry[block.palette[k]] = uint16_t(k);
        const int end = pixel + int(block.length);
        for (; pixel < end; ++pixel) indices[pixel] = uint8_t(firstEntry[pixelAt(stream, pixel)]);
    }
}

// Writes every block's data into data and returns the total data length.
int encodeBlockData(const uint8_t *indices, uint8_t *data)
{
    int total = 0;
    const uint8_t *blockIndices = indices;
    for (int b = 0; b < paletteBlockCount; ++b) {
        PaletteBlock &block = paletteBlocks[b];
        const int count = int(block.length);
        int runs = 0;
        for (int i = 0; i < count;) {
            int j = i + 1;
            while (j < count && j - i < 256 && blockIndices[j] == blockIndices[i]) ++j;
            ++runs;
            i = j;
        }
        uint8_t *out = data + total;
        uint32_t dataLength;
        uint32_t encoding;
        if (2 * int64_t(runs) < count) {
            for (int i = 0; i < count;) {
                int j = i + 1;
                while (j < count && j - i < 256 && blockIndices[j] == blockIndices[i]) ++j;
                *out++ = uint8_t(j - i - 1);
                *out++ = blockIndices[i];
                i = j;
            }
            dataLength = uint32_t(2 * runs);
            encoding = 1;
        } else {
            std::memcpy(out, blockIndices, size_t(count));
            dataLength = uint32_t(count);
            encoding = 0;
        }
        block.length = dataLength | (encoding << 24);
        total += int(dataLength);
        blockIndices += count;
    }
    return total;
}

void writePaletteRleHeader(const uint8_t *data, int dataLength, int width, int height, uint8_t formatByte)
{
    const int n = paletteBlockCount;
    const int total = paletteRleHeaderSize + paletteBlockSize * n + dataLength;
    // The pad byte of an odd total is 0, so equal projects give equal images.
    QByteArray out(total + (total & 1), '\0');
    uint8_t *p = reinterpret_cast<uint8_t *>(out.data());
    p[0] = 'V';
    p[1] = 'X';
    putLE16(p + 2, uint16_t(width));
    putLE16(p + 4, uint16_t(height));
    p[6] = uint8_t(n);
    p[7] = formatByte;
    putLE32(p + 8, uint32_t(total));
    uint8_t *blockBytes = p + paletteRleHeaderSize;
    for (int b = 0; b < n; ++b, blockBytes += paletteBlockSize) {
        putLE32(blockBytes, paletteBlocks[b].length);
        for (int k = 0; k < 256; ++k) putLE16(blockBytes + 4 + 2 * k, paletteBlocks[b].palette[k]);
    }
    if (dataLength > 0) std::memcpy(blockBytes, data, size_t(dataLength));
    pictureBuffer = out;
    pictureBufferLength = out.size();
}

bool startsWithMagic()
{
    return pictureBufferLength >= 2 && pictureBuffer.at(0) == 'V' && pictureBuffer.at(1) == 'X';
}

// A plain stream the emulator would take for a container: flip the lowest
// blue bit of the first pixel (bit 0 of its low byte in every 16-bit format).
void breakMagic()
{
    if (startsWithMagic()) pictureBuffer[0] = char(uint8_t(pictureBuffer.at(0)) ^ 1u);
}

} // namespace

void compressPaletteRle(int width, int height, uint8_t formatByte)
{
    const int pixelCount = pictureBufferLength / 2;
    if (pixelCount <= 0 || pictureBuffer.size() < pictureBufferLength) return;
    const bool magic = startsWithMagic();
    if (width < 0 || width > 0xFFFF || height < 0 || height > 0xFFFF || splitIntoPaletteBlocks() != 0) {
        breakMagic();
        return;
    }
    std::vector<uint8_t> indices(static_cast<size_t>(pixelCount));
    mapPixelsToIndices(indices.data());
    // Run pairs are kept only when shorter than the raw indices, so the data
    // never exceed one byte per pixel.
    std::vector<uint8_t> data(static_cast<size_t>(pixelCount));
    const int dataLength = encodeBlockData(indices.data(), data.data());
    indices = std::vector<uint8_t>();
    const bool paysOff = int64_t(pictureBufferLength) * 7 / 10 > dataLength;
    if (!paysOff && !magic) return;
    writePaletteRleHeader(data.data(), dataLength, width, height, formatByte);
}
