/*
 * Lays out the parts that display and touch records share and puts start values into
 * variableImage. Rectangles are turned by screenRotation and colours follow colorDepth, so both
 * must be set before records are built. Writes to the variable image go through putVariable; when
 * it refuses one, putInitialValue and putRecordBlock report a compile problem under the widget's
 * name, while the other writers just return false to their caller.
 */
#include "flashbuild/flashrecord.h"

#include "flashbuild/buildstate.h"
#include "foundation/colors.h"
#include "foundation/common/hextext.h"
#include "foundation/foundationstate.h"
#include "foundation/log.h"
#include "foundation/screenrotation.h"
#include "foundation/textrender.h"
#include "foundation/valuenames.h"
#include "project/pagelist.h"
#include "project/projectsettings.h"
#include "project/projectstate.h"

#include <QCoreApplication>
#include <algorithm>

void putDisplayHead(RecordWriter &out, uint16_t type, uint16_t parameterAddr, uint8_t length)
{
    out.beginRecord();
    out.put(DisplayHead::kindCode, type)
        .put(DisplayHead::parameterAddr, parameterAddr)
        .put(DisplayHead::length, length);
}

uint8_t touchFlags(bool reportToHost)
{
    return reportToHost ? 0xC0 : 0x80;
}

void putTouchHead(RecordWriter &out, uint8_t type, bool reportToHost, uint8_t length)
{
    out.beginRecord();
    putTouchHead(out, TouchCode(0x8000 | type), reportToHost, length);
}

void putTouchHead(RecordWriter &out, uint8_t type, bool reportToHost, uint8_t length, const QRect &design,
                  bool hostControl, uint16_t triggerValue)
{
    putTouchHead(out, type, reportToHost, length);
    putTouchArea(out, design, hostControl, triggerValue);
}

void putTouchHead(RecordWriter &out, TouchCode code, bool reportToHost, uint8_t length)
{
    out.beginRecord();
    out.put(TouchHead::code, TouchHead::codeOf(code, reportToHost)).put(TouchHead::length, length);
}

ScreenRect screenRect(const QRect &design)
{
    ScreenRect r;
    r.x = static_cast<uint16_t>(design.x());
    r.y = static_cast<uint16_t>(design.y());
    r.w = static_cast<uint16_t>(design.width());
    r.h = static_cast<uint16_t>(design.height());
    return rotateRectForScreen(r, screenRotation);
}

// Host control replaces the first corner only: x1 takes the marker and y1 the trigger value, while
// x2 and y2 still come from the turned area. With x = 10 and w = 20, x2 is 29 for
// TouchEdge::LastPixel and 30 otherwise.
ScreenCorners screenCorners(const QRect &design, bool hostControl, uint16_t triggerValue, TouchEdge edge)
{
    const ScreenRect r = screenRect(design);
    const uint32_t inside = edge == TouchEdge::LastPixel ? 1u : 0u;
    ScreenCorners c;
    c.x1 = hostControl ? TouchArea::hostControlled : r.x;
    c.y1 = hostControl ? triggerValue : r.y;
    c.x2 = static_cast<uint16_t>(uint32_t(r.x) + r.w - inside);
    c.y2 = static_cast<uint16_t>(uint32_t(r.y) + r.h - inside);
    return c;
}

void putTouchArea(RecordWriter &out, const QRect &design, bool hostControl, uint16_t triggerValue, TouchEdge edge)
{
    const ScreenCorners c = screenCorners(design, hostControl, triggerValue, edge);
    out.le16(c.x1).le16(c.y1).le16(c.x2).le16(c.y2);
}

void putTouchHeadAndArea(RecordWriter &out, TouchCode code, int size, bool reportToHost, const QRect &design,
                         bool hostControl, uint16_t triggerValue, TouchEdge edge)
{
    using A = TouchArea;
    const ScreenCorners c = screenCorners(design, hostControl, triggerValue, edge);
    putTouchHead(out, code, reportToHost, TouchHead::lengthOf(size));
    out.put(A::x1, c.x1).put(A::y1, c.y1).put(A::x2, c.x2).put(A::y2, c.y2);
}

void putDisplayArea(RecordWriter &out, const QRect &design)
{
    putTouchArea(out, design);
}

void putFlashColour(RecordWriter &out, uint32_t rgb)
{
    out.le24(flashColour(rgb));
}

// Depth 0 gives a 16-bit 565 value, which putFlashColour still writes as three bytes; other depths
// keep the low 24 bits and drop what stands above them.
uint32_t flashColour(uint32_t rgb)
{
    return colorDepth == 0 ? rgb888To565(rgb) : rgb & 0xFFFFFF;
}

uint8_t screenDirection(const QString &direction)
{
    // [rotation][direction code]
    static constexpr uint8_t turned[4][4] = {{0, 1, 2, 3}, {2, 3, 1, 0}, {1, 0, 3, 2}, {3, 2, 0, 1}};
    // Row 0 leaves the direction as it is; with rotation 2, code 3 becomes 2. The masks keep both
    // indexes within the 4 x 4 table.
    return turned[screenRotation & 3][directionIndex(direction) & 3];
}

uint16_t iconNumberOf(const QString &fileName)
{
    const int number = leadingFourDigitNumber(fileName);
    return number < 0 ? 0xFFFF : static_cast<uint16_t>(number);
}

uint16_t pageNumberOf(const QString &pageName)
{
    const int number = numberInText(pageName);
    return number < 0 ? 0xFFFF : static_cast<uint16_t>(static_cast<uint32_t>(number));
}

OpenedPage openedPageOf(const QString &pageName)
{
    const Size16 size = pageBackgroundSize(numberInText(pageName));
    OpenedPage page;
    page.width = size.width;
    page.height = size.height;
    return page;
}

ScreenPoint OpenedPage::placeOnPanel(uint16_t x, uint16_t y) const
{
    const ScreenRect r = rotateRectForPanel(ScreenRect{x, y, width, height}, screenRotation);
    return ScreenPoint{r.x, r.y};
}

ScreenPoint OpenedPage::pointOnPage(uint16_t x, uint16_t y) const
{
    // Rotation 2 hands over width and height as they stand, the others swapped: an 800 x 480 page
    // gives 480, 800 for rotation 1.
    const bool halfTurn = screenRotation == 2;
    return rotatePointForScreen(ScreenPoint{x, y}, halfTurn ? width : height, halfTurn ? height : width,
                                screenRotation);
}

namespace {

// Writes the bytes whole or not at all: place and room are tested before the first byte goes in,
// so false means the image is unchanged.
bool putVariable(int offset, const QByteArray &bytes)
{
    if (offset < 0) return false;
    RecordWriter image(variableImage, variableImageSize);
    image.seek(offset);
    if (image.position() != offset || !image.fits(bytes.size())) return false;
    image.bytes(bytes);
    return true;
}

} // namespace

// Word A lies at bytes 2A and 2A + 1, high byte first: 0x1234 at address 0x1000 puts 0x12 at byte
// 8192 and 0x34 at 8193. Address 0xFFFF comes to offset 131070, past the image, and gives false.
bool putVariableWord(uint16_t address, uint16_t value)
{
    QByteArray word(2, '\0');
    putBE16(reinterpret_cast<uint8_t *>(word.data()), value);
    return putVariable(2 * int(address), word);
}

bool putVariableBytes(int offset, const QByteArray &bytes)
{
    return putVariable(offset, bytes);
}

// The lead byte takes the first half of the word at parameterAddr, so the payload starts at byte 2
// * parameterAddr + 1.
bool putParameterBlock(uint16_t parameterAddr, uint8_t lead, const QByteArray &payload)
{
    return putVariable(2 * int(parameterAddr), QByteArray(1, char(lead)) + payload);
}

void reportCompileProblem(const QString &objectName, const QString &message)
{
    addCompileProblem(objectName + message);
}

void reportChipWithout(const QString &objectName, int position, const QString &what)
{
    if (chipPosition == position) return;
    // A chipPosition outside the name list is shown as its number.
    const QStringList &chips = chipPositionNames();
    reportCompileProblem(
        objectName, QCoreApplication::translate("MainWindow", ": the chip %1 shows no %2; only %3 does")
                        .arg(chips.value(chipPosition, QString::number(chipPosition)), what, chips.value(position)));
}

void putInitialValue(const QString &objectName, uint16_t writeAddr, uint16_t value)
{
    if (!putVariableWord(writeAddr, value))
        reportCompileProblem(objectName, QStringLiteral(": write address is more than Max value"));
}

void putRecordBlock(const QString &objectName, uint16_t parameterAddr, uint8_t lead, const QByteArray &record, int n,
                    const char *limitMessage)
{
    // 0xFFFF stands for no parameter block, which is not a problem to report.
    if (parameterAddr == 0xFFFF) return;
    // The block has n payload bytes whatever the record's length: mid stops at the record's end
    // and leftJustified fills the rest with zeros.
    if (!putParameterBlock(parameterAddr, lead, record.mid(DisplayHead::payload, n).leftJustified(n, '\0', true)))
        reportCompileProblem(objectName, QString::fromUtf8(limitMessage));
}

int putViceRecord(RecordWriter &out, const QByteArray &flashRecord)
{
    return putViceRecord(out, flashRecord, U16Field{int(flashRecord.size()) - 2});
}

// Moves the link to the front and keeps the other bytes in order: A B C D E F with a two-byte link
// at offset 2 becomes C D A B E F. A link not wholly inside the record writes nothing and returns
// 0; otherwise the result is the number of bytes written.
int putViceRecord(RecordWriter &out, const QByteArray &flashRecord, U16Field pairingLink)
{
    const int start = out.position();
    const int at = pairingLink.offset;
    if (at < 0 || pairingLink.end() > flashRecord.size()) return 0;
    out.bytes(flashRecord.mid(at, pairingLink.size) + flashRecord.left(at) + flashRecord.mid(pairingLink.end()));
    return out.position() - start;
}

BuildFont buildFontOf(unsigned fontID)
{
    BuildFont font;
    // Both limits are needed: fontCount is a uint8_t and could pass the 64 entries of the tables.
    if (fontID >= fontCount || fontID >= unsigned(buildFontIds)) return font;
    font.width = static_cast<uint8_t>(fontWidths[fontID]);
    font.height = static_cast<uint8_t>(fontHeights[fontID]);
    font.encoding = fontEncodings[fontID];
    font.known = true;
    return font;
}

QString missingFontFileText(unsigned fontID)
{
    return QCoreApplication::translate(
               "MainWindow",
               "no font file with id %1 in FontBin/: font files are made by the font tool (Tool > Font tool)")
        .arg(toZeroPaddedDecimal(int(fontID), 2));
}

void noteMissingFontFile(unsigned fontID)
{
    // One note per id and compile, as startCompileErrorLog empties the list; compileProblemCount
    // stays as it is.
    if (missingFontsNoted.contains(fontID)) return;
    missingFontsNoted.append(fontID);
    appendLog(missingFontFileText(fontID), LogTone::Note);
}

bool isUtf16Encoding(uint8_t encoding)
{
    return encoding == FontUnicode || encoding == FontUnicodeWidths || encoding == FontListed;
}

QByteArray utf16BigEndianBytes(const QString &text, int maxUnits)
{
    int units = std::max(0, std::min(int(text.size()), maxUnits));
    // A limit that falls inside a surrogate pair drops its high half too: two letters and an emoji
    // (4 units) with maxUnits 3 give 2 units, 4 bytes.
    if (units < text.size() && units > 0 && text.at(units - 1).isHighSurrogate()) --units;
    QByteArray bytes(2 * units, '\0');
    for (int i = 0; i < units; ++i) putBE16(reinterpret_cast<uint8_t *>(bytes.data()) + 2 * i, text.at(i).unicode());
    return bytes;
}

// words counts 16-bit variable words, each holding one UTF-16 unit or two code page bytes. cut may
// be null; it tells whether the limit shortened the text.
QByteArray variableTextBytes(const QString &text, uint8_t encoding, int words, bool *cut)
{
    const int limit = std::max(0, words);
    if (isUtf16Encoding(encoding)) {
        const QByteArray bytes = utf16BigEndianBytes(text, limit);
        if (cut) *cut = bytes.size() < 2 * text.size();
        return bytes;
    }
    const QByteArray bytes = codePageBytes(text, encoding, 2 * limit);
    if (cut) *cut = bytes.size() < codePageBytes(text, encoding).size();
    return bytes;
}

bool putVariableText(uint16_t writeAddr, const QByteArray &bytes)
{
    if (bytes.isEmpty()) return true;
    // The text must end below variableImageSize: with 65536, two bytes at word 0x7FFF end at 65536
    // and are refused.
    if (2 * int(writeAddr) + bytes.size() >= variableImageSize) return false;
    return putVariableBytes(2 * int(writeAddr), bytes);
}
