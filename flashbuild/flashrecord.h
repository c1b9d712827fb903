#pragma once
// The pieces every kind's flash and vice-page record is made of: the display
// and touch heads, the rotated areas, colours and picture and page numbers,
// and the bounded writes into the variable image. Multi-byte record fields
// are little-endian; variable-image words are big-endian.

#include "foundation/common/binio.h"
#include "foundation/common/configcheck.h" // cameraChipPosition, mediaFileChipPosition
#include "foundation/common/records/displayhead.h"
#include "foundation/common/records/touchhead.h"
#include "foundation/common/rotation.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <cstdint>

// Display record head (DisplayHead): the 16-bit type and the 16-bit
// parameter address (0xFFFF none), then the length byte: the bytes after it,
// with any flag bit the kind sets in it (bit 7 for overlay drawing). The
// record begins at the position (RecordWriter::beginRecord), so the kind's
// fields are then put by its layout.
void putDisplayHead(RecordWriter &out, uint16_t type, uint16_t parameterAddr, uint8_t length);

// Flags byte of a touch record: 0x80, with 0x40 when the widget reports to the host.
uint8_t touchFlags(bool reportToHost);
// Touch record head (TouchHead): type, flags, the length of the rest; the
// record begins at the position, as with putDisplayHead.
void putTouchHead(RecordWriter &out, uint8_t type, bool reportToHost, uint8_t length);
// The same by the layout's code (ButtonLayout::code, ...).
void putTouchHead(RecordWriter &out, TouchCode code, bool reportToHost, uint8_t length);
// The same head followed by the touch area (putTouchArea).
void putTouchHead(RecordWriter &out, uint8_t type, bool reportToHost, uint8_t length, const QRect &design,
                  bool hostControl = false, uint16_t triggerValue = 0);
// Where x2 and y2 of a touch area stand: on the area's last pixel, or one
// past it (x1 + width, the slide menu's form).
enum class TouchEdge : uint8_t { LastPixel, PastEnd };
// Touch area: x1, y1, x2, y2 of the design rectangle on the module's screen
// (screenRect), x2 = x1 + width - 1 and y2 = y1 + height - 1 in 16 bits.
// Under host control x1 is 0xFFFF and y1 the trigger value; x2 and y2 stay.
void putTouchArea(RecordWriter &out, const QRect &design, bool hostControl = false, uint16_t triggerValue = 0,
                  TouchEdge edge = TouchEdge::LastPixel);
// The corners putTouchArea writes, for a layout's own area fields.
struct ScreenCorners {
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
ScreenCorners screenCorners(const QRect &design, bool hostControl = false, uint16_t triggerValue = 0,
                            TouchEdge edge = TouchEdge::LastPixel);
// A touch record's head by its layout's code and size, and its area
// (TouchArea: x1, y1, x2, y2 at 3..10) as screenCorners gives it.
void putTouchHeadAndArea(RecordWriter &out, TouchCode code, int size, bool reportToHost, const QRect &design,
                         bool hostControl, uint16_t triggerValue, TouchEdge edge = TouchEdge::LastPixel);
// Display area: x1, y1, x2, y2 of the design rectangle on the module's
// screen, on its last pixel (putTouchArea without host control).
void putDisplayArea(RecordWriter &out, const QRect &design);
// The design rectangle as the module's screen holds it: rotateRectForScreen
// with screenRotation and the rotated panel size of the page being built.
ScreenRect screenRect(const QRect &design);

// A colour 0xRRGGBB in the record's 3 bytes: with colorDepth 0 (RGB565) the
// 565 value low byte first and a zero byte, else blue, green, red.
void putFlashColour(RecordWriter &out, uint32_t rgb);
// The value of those 3 bytes, for a U24Field: the 565 value, or 0xRRGGBB.
uint32_t flashColour(uint32_t rgb);
// A bar direction word ("L_to_R" 0, "R_to_L" 1, "U_to_D" 2, "D_to_U" 3, any
// other 0) as its code on the module's screen turned by screenRotation.
uint8_t screenDirection(const QString &direction);
// The picture number of a file name: its four leading digits; 0xFFFF when it
// has none.
uint16_t iconNumberOf(const QString &fileName);
// The page number of a page name: its digits (numberInText), low 16 bits;
// 0xFFFF when it has none.
uint16_t pageNumberOf(const QString &pageName);

// A page that opens over the screen (the keyboard page of a keypad or a
// keyboard): named by its page name, it stands at a screen position and
// carries points of its own. Its size is pageBackgroundSize of the name's
// number (the design size for a colour page or a name of no page).
struct OpenedPage {
    uint16_t width = 0, height = 0;
    // Where it opens on the panel: the left and top of (x, y, width,
    // height) after rotateRectForPanel with screenRotation.
    ScreenPoint placeOnPanel(uint16_t x, uint16_t y) const;
    // A point on it turned with its own size (rotatePointForScreen: height
    // and width for the quarter turns, width and height for the half turn).
    ScreenPoint pointOnPage(uint16_t x, uint16_t y) const;
};
OpenedPage openedPageOf(const QString &pageName);

// Bounded writes into variableImage: each is done whole, or not at all when
// its last byte would not lie below variableImageSize; false then.
// The word at address, high byte first, at byte 2 x address.
bool putVariableWord(uint16_t address, uint16_t value);
// Bytes from byte offset on.
bool putVariableBytes(int offset, const QByteArray &bytes);
// A parameter block: the lead byte at 2 x parameterAddr, the payload after it.
bool putParameterBlock(uint16_t parameterAddr, uint8_t lead, const QByteArray &payload);
// A problem of a record: objectName, the message (which begins with ": ")
// and a line feed appended to compileErrorLog; the compile goes on.
void reportCompileProblem(const QString &objectName, const QString &message);

// A problem line when the image's chip (chipPosition) is not the one
// position that shows what the widget holds (what: "camera", "video",
// translated): the record is built, and the module will not show it.
void reportChipWithout(const QString &objectName, int position, const QString &what);

// --- What a display record writes beside itself --------------------------

// A widget's initial value at writeAddr; one past the image is reported
// (": write address is more than Max value") and nothing is written.
void putInitialValue(const QString &objectName, uint16_t writeAddr, uint16_t value);
// The parameter block of a record whose parameterAddr is not 0xFFFF: lead,
// then the n record bytes from byte 5 on, at 2 x parameterAddr. A block whose
// last byte would not lie below variableImageSize is reported with
// limitMessage (which begins with ": ") and nothing is written.
void putRecordBlock(const QString &objectName, uint16_t parameterAddr, uint8_t lead, const QByteArray &record, int n,
                    const char *limitMessage);
// The variable words such a block touches: its lead byte and n payload bytes.
constexpr uint32_t parameterBlockWords(int n)
{
    return uint32_t(1 + n + 1) / 2;
}
// The vice-page form of a flash record that ends with its pairingLink: the
// link first, then the record without it. The bytes written.
int putViceRecord(RecordWriter &out, const QByteArray &flashRecord);
// The same for a link anywhere in the record: its bytes first, then the
// record without them.
int putViceRecord(RecordWriter &out, const QByteArray &flashRecord, U16Field pairingLink);

// --- Texts and fonts of the text kinds ---------------------------------------

// Glyph size (low 8 bits) and encoding code of a font id from the build's
// font table; an id at or past fontCount gives 0, 0, 5 and known false.
struct BuildFont {
    uint8_t width = 0;
    uint8_t height = 0;
    uint8_t encoding = 5;
    bool known = false;
};
BuildFont buildFontOf(unsigned fontID);
// A text whose font id has no file in FontBin: the log says, once per id and
// build, where font files come from (the font tool makes them).
void noteMissingFontFile(unsigned fontID);
// The words of that line for a font id.
QString missingFontFileText(unsigned fontID);
// True for the encodings whose texts are UTF-16 units (Unicode, unicode,
// Custom); the others take GBK bytes (Big5 for encoding 2).
bool isUtf16Encoding(uint8_t encoding);
// At most maxUnits UTF-16 units of the text, high byte first; a surrogate
// pair that would be cut is left out whole.
QByteArray utf16BigEndianBytes(const QString &text, int maxUnits);
// A widget's text as its variable holds it, by the font's encoding: at most
// words UTF-16 units, or at most 2 x words GBK (Big5) bytes; the cut never
// splits a character. No terminator. *cut (when given) tells whether the
// text was longer.
QByteArray variableTextBytes(const QString &text, uint8_t encoding, int words, bool *cut = nullptr);
// The text bytes from byte 2 x writeAddr on, only when 2 x writeAddr + their
// count is below variableImageSize (one byte stricter than
// putVariableBytes); false then. An empty text writes nothing and is true.
bool putVariableText(uint16_t writeAddr, const QByteArray &bytes);
