/*
 * Turns the project settings into the module's configuration block and sets the editor-wide
 * display values from the same settings. The block is filled with 0xFF, then written field by
 * field in offset order with multi-byte numbers low byte first. Computed filler follows, and the
 * keyed checksum comes after it because it is taken from the finished contents. supplierKey must
 * therefore be set before the call. The older edition differs in the time stamp, the padding of
 * versions, the RGB8565 setting and byte 66.
 */
#include "project/configblock.h"

#include "foundation/common/binio.h"
#include "foundation/common/checksum.h"
#include "foundation/common/hextext.h"
#include "foundation/common/supplierkey.h"
#include "foundation/edition.h"
#include "foundation/log.h"
#include "project/dialogprojectsetting.h"

#include <algorithm>

namespace {

// Numbers typed into the form go into their fields as their low bits.
uint32_t fieldBits(const QString &text)
{
    // The cast keeps the bit pattern and the caller narrows it: 70000 is stored as 4464 in a
    // 16-bit field, and 300 as 44 in a byte.
    return static_cast<uint32_t>(settingsFieldNumber(text));
}

// A negative index is stored as 0.
uint8_t indexByte(int index)
{
    return static_cast<uint8_t>(std::max(index, 0));
}

// Writes exactly eight bytes with no terminator: a longer text is cut, a shorter one padded with
// fill, so "1.2" with fill '0' becomes "1.200000".
void putVersion(uint8_t *p, const QString &text, char fill)
{
    const QByteArray bytes = text.toLatin1();
    for (int i = 0; i < 8; ++i)
        p[i] = i < bytes.size() ? static_cast<uint8_t>(bytes.at(i)) : static_cast<uint8_t>(fill);
}

// Six bytes: year, month, day, then the seconds since midnight in three bytes. An invalid time
// gives six zeros.
void putTimeStamp(uint8_t *p, const QDateTime &stamp, bool older)
{
    if (!stamp.isValid()) {
        std::fill(p, p + 6, uint8_t(0));
        return;
    }
    const QDate date = stamp.date();
    const QTime time = stamp.time();
    // 2023 + 25 is 2048, a multiple of 256, so from 2023 on both forms store the same byte: 2024
    // gives 1. They differ for earlier years: 2022 gives 255 here and 0 in the other form.
    if (older) p[0] = static_cast<uint8_t>(static_cast<uint32_t>(date.year() + 25));
    else p[0] = date.year() < 2023 ? 0 : static_cast<uint8_t>(static_cast<uint32_t>(date.year() - 2023));
    p[1] = static_cast<uint8_t>(date.month());
    p[2] = static_cast<uint8_t>(date.day());
    const uint32_t seconds = static_cast<uint32_t>(time.hour() * 3600 + time.minute() * 60 + time.second());
    // 13:45:30 is 49530 seconds, or 0xC17A, stored as 7A C1 00.
    putLE24(p + 3, seconds);
}

// Bytes 12 and 13: the serial command header, from the 3rd/4th and 7th/8th of
// the first eight hex-digit or x characters of the text.
void putStartBytes(uint8_t *p, const QString &text)
{
    QByteArray kept;
    for (const char c : text.toUtf8()) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        if (hex || c == 'x' || c == 'X') kept.append(c);
        if (kept.size() == 8) break;
    }
    // A text with fewer than eight usable characters, such as "1234", gives the header 5A A5.
    if (kept.size() < 8) {
        p[0] = 0x5A;
        p[1] = 0xA5;
        return;
    }
    // Positions 0, 1, 4 and 5 are skipped as the "0x" prefixes: "0x12 0x34" keeps "0x120x34" and
    // gives 12 34.
    p[0] = hexPairToByte(kept.at(2), kept.at(3));
    p[1] = hexPairToByte(kept.at(6), kept.at(7));
}

} // namespace

void buildConfigBlock(const DialogProjectSetting &dialog)
{
    buildConfigBlock(dialog.settings());
}

void buildConfigBlock(const ProjectSettings &s)
{
    const bool older = isOlderEdition();

    const int chip = std::max(s.chipPosition, 0);
    const int rgb = std::max(s.colorDepth, 0);
    const bool nand = s.flashType == 0;
    chipPosition = static_cast<uint8_t>(chip);
    screenRotation = (s.rotation >= 1 && s.rotation <= 3) ? static_cast<uint8_t>(s.rotation) : 0;
    panelWidth = settingsFieldNumber(s.xSize);
    panelHeight = settingsFieldNumber(s.ySize);
    // A quarter turn swaps the sides for the design only: an 800 by 480 panel at rotation 1 is
    // designed as 480 by 800, while bytes 16 to 19 keep 800 and 480.
    const bool quarterTurn = screenRotation == 1 || screenRotation == 3;
    designWidth = quarterTurn ? panelHeight : panelWidth;
    designHeight = quarterTurn ? panelWidth : panelHeight;
    rgb888Interface = rgb == 1 ? 1 : 0;
    padRowsToFour = ((chip == 3 || chip == 4) && nand) ? 1 : 0;
    useRgb8565 = (!older && s.rgb8565) ? 1 : 0;
    appendLog(QStringLiteral("Get UI message"));

    ConfigBlock &b = configBlock;
    b.fill(0xFF);
    uint8_t *p = b.data();
    // The older edition always stamps the block with the time of the build.
    putTimeStamp(p, older ? QDateTime::currentDateTime() : s.compileDateTime, older);
    p[6] = chipPosition;
    colorDepth = rgb;
    p[7] = static_cast<uint8_t>(rgb);
    p[8] = screenRotation;
    p[9] = static_cast<uint8_t>((s.autoDimming ? 0x01 : 0) | (s.keyBeep ? 0x02 : 0) | (s.initVariables ? 0x04 : 0));
    // Parity takes bits 3 and 4: index 0 sets neither, 1 sets bit 3, 2 sets both. An index outside
    // 0 to 2 sets neither.
    static const uint8_t parityBits[] = {0x00, 0x08, 0x18};
    p[10] = static_cast<uint8_t>((s.modbusMaster ? 0x01 : 0) | (s.noReply ? 0x02 : 0) | (s.noCrc ? 0x04 : 0)
                                 | (s.parity >= 0 && s.parity <= 2 ? parityBits[s.parity] : 0));
    p[11] = indexByte(s.baudRate);
    putStartBytes(p + 12, s.startBytes);
    // Bit 7 marks flash type 0, which leaves seven bits for the size index: index 3 with that type
    // is stored as 0x83.
    p[14] = static_cast<uint8_t>((indexByte(s.flashSize) & 0x7F) | (nand ? 0x80 : 0));
    p[15] = static_cast<uint8_t>((s.pclkRising ? 0x01 : 0) | (s.hsyncPolarity ? 0x02 : 0) | (s.vsyncPolarity ? 0x04 : 0)
                                 | (s.dePolarity ? 0x08 : 0) | (s.bgrSequence ? 0x10 : 0));
    putLE16(p + 16, static_cast<uint16_t>(static_cast<uint32_t>(panelWidth)));
    putLE16(p + 18, static_cast<uint16_t>(static_cast<uint32_t>(panelHeight)));
    putLE16(p + 20, static_cast<uint16_t>(fieldBits(s.vbpd)));
    putLE16(p + 22, static_cast<uint16_t>(fieldBits(s.vfpd)));
    putLE16(p + 24, static_cast<uint16_t>(fieldBits(s.vspw)));
    putLE16(p + 26, static_cast<uint16_t>(fieldBits(s.hbpd)));
    putLE16(p + 28, static_cast<uint16_t>(fieldBits(s.hfpd)));
    putLE16(p + 30, static_cast<uint16_t>(fieldBits(s.hspw)));
    putLE32(p + 32, static_cast<uint32_t>(hexTextToInt(s.supplierId)));
    const char versionFill = older ? '\0' : '0';
    putVersion(p + 36, s.supplierVersion, versionFill);
    putLE32(p + 44, static_cast<uint32_t>(hexTextToInt(s.userId)));
    putVersion(p + 48, s.userVersion, versionFill);
    putLE16(p + 56, static_cast<uint16_t>(std::max(s.startPage, 0)));
    p[58] = static_cast<uint8_t>(fieldBits(s.gestureData));
    p[59] = static_cast<uint8_t>(fieldBits(s.backlightNormal));
    p[60] = static_cast<uint8_t>(fieldBits(s.backlightSleep));
    putLE16(p + 61, static_cast<uint16_t>(fieldBits(s.holdTime)));
    // A negative volume is silence, not the loudest setting.
    p[63] = static_cast<uint8_t>(std::clamp(settingsFieldNumber(s.volume), 0, 16));
    p[64] = static_cast<uint8_t>(static_cast<uint32_t>(hexTextToInt(s.deviceAddr)));
    p[65] = static_cast<uint8_t>(fieldBits(s.languageNum));
    // The older edition's block has no byte-order byte: 66 stays filler
    // there unless the pixels are stored high byte first, which the reader
    // of the image could not tell otherwise. No older chip reads byte 66.
    const bool orderByte = !older || s.byteSwap;
    if (orderByte) p[66] = s.byteSwap ? 1 : 0;
    // Without a byte-order byte the filler starts one byte earlier, so that 66 does not keep the
    // 0xFF from the first fill.
    const int fillerStart = orderByte ? 67 : 66;

    // Filler: the low byte of CRC-32 table entry i (the register after byte i alone).
    for (int i = fillerStart; i < configTrailerOffset; ++i) {
        // The filler depends on the offset alone, so the same settings and key give the same
        // block.
        const uint8_t one = static_cast<uint8_t>(i);
        p[i] = static_cast<uint8_t>(crc32Buffer(&one, 1));
    }
    // Fields and filler must be complete by now, since a later change to a byte that the checksum
    // covers would no longer match it.
    const uint32_t crc = configBlockChecksum(b, supplierKey);
    putLE32(p + configCheckOffset, crc);
    // The complement is stored as a second form of the checksum: 12345678 goes with EDCBA987.
    putLE32(p + configCheckComplementOffset, ~crc);
    std::fill(p + configTrailerOffset, p + b.size(), uint8_t(0xFF));
}
