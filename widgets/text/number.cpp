/*
 * Defines the number widget, a numeric value with an optional unit drawn in a device font, and
 * turns its page-file lines into previews, variable-list rows and flash or vice-page records. The
 * field table drives the conversion between line, record and parameter table through numberKit,
 * and numberHooks adds what a table row cannot express. numberKind carries the slot table, the
 * rules and the functions reached by role. Exports and records parse their values from the line
 * they are given, while the preview works on a record and may change its height.
 */
#include "widgets/text/number.h"

#include "catalog/propertylabels.h"
#include "exports/serialcommand.h"
#include "exports/variablerows.h"
#include "flashbuild/buildstate.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/hextext.h"
#include "foundation/common/records/number.h"
#include "foundation/fontbin.h"
#include "foundation/foundationstate.h"
#include "foundation/textrender.h"
#include "foundation/valuenames.h"
#include "widgets/slottables.h"
#include "widgets/text/numbervalue.h"

#include <QFile>
#include <QPainter>
#include <algorithm>

NumberRecord numberEditRecord;

namespace {

// --- Field table: the line's 22 fields in order --------------------------

const FieldSpec numberFields[] = {
    field<&NumberRecord::writeAddr>(LineForm::Hex4).row(2, "writeAddr"),
    field<&NumberRecord::byteLength>(LineForm::Decimal).row(3, "byteLength"),
    field<&NumberRecord::X>(LineForm::Decimal).row(4, "X"),
    field<&NumberRecord::Y>(LineForm::Decimal).row(5, "Y"),
    field<&NumberRecord::W>(LineForm::Decimal).row(6, "W"),
    field<&NumberRecord::H>(LineForm::Decimal).row(7, "H"),
    field<&NumberRecord::fontWidth>(LineForm::Decimal).row(8, "fontWidth"),
    field<&NumberRecord::fontID>(LineForm::Decimal).row(9, "fontID", Shown::FontFile).opens(CellEditor::Font),
    field<&NumberRecord::encoding>(LineForm::Decimal).wordRow(10, "encoding", encodingRowWords),
    field<&NumberRecord::alignment>(LineForm::Decimal)
        .wordRow(11, "alignment", horizontalAlignmentNames)
        .opensAlignments(3),
    field<&NumberRecord::integerDigit>(LineForm::Decimal).row(12, "integerDigit"),
    field<&NumberRecord::decimalDigit>(LineForm::Decimal).row(13, "decimalDigit"),
    field<&NumberRecord::dataType>(LineForm::Text).row(14, "dataType").opens(OptionMenu::DataType),
    field<&NumberRecord::unitSymbol_length>(LineForm::Decimal).row(16, "unitSymbol_length"),
    field<&NumberRecord::fontColor>(LineForm::Colour).row(17, "fontColor").opensColour("Select Number Color"),
    field<&NumberRecord::unitSymbol>(LineForm::Text).row(15, "unitSymbol"),
    field<&NumberRecord::defaultNumber>(LineForm::Text, FieldEnd::CommaOrSemicolon).row(18, "defaultNumber"),
    field<&NumberRecord::parameterAddr>(LineForm::Address, FieldEnd::CommaOrSemicolon).row(1, "parameterAddr"),
    field<&NumberRecord::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
    field<&NumberRecord::leadingZero>(LineForm::Switch, FieldEnd::CommaOrSemicolon)
        .row(19, "leadingZero")
        .opens(OptionMenu::EnableDisable),
    // No row: every read-back leaves it empty, which reads as no pairing.
    field<&NumberRecord::pairingLink>(LineForm::PairingLink, FieldEnd::CommaOrSemicolon),
    field<&NumberRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
};

// Field of leadingZero, after which the variable-control row has two more.
constexpr int numberLeadingZeroField = 19;

// --- Specials ---------------------------------------------------------------

void afterRead(NumberRecord &r)
{
    // Encodings 0 to 6 pass unchanged; a stored 7 or 9 becomes FontNone.
    if (r.encoding > 6) r.encoding = FontNone;
    normaliseNumberRecord(r);
}

// The font file's glyph width and encoding (no file: encoding 5, the width
// as typed): New, the read-back and showing the parameters take them alike.
// False when no file was read.
bool takeFontFile(NumberRecord &r)
{
    // Filled only when the lookup succeeds, so on failure nothing is copied from it and fontWidth
    // keeps its value.
    FontBinInfo font;
    if (!kit::fontInfoOfId(r.fontID, &font)) {
        r.encoding = FontNone;
        return false;
    }
    r.fontWidth = font.glyphWidth;
    r.encoding = font.encoding;
    return true;
}

// The read-back's derived fields: the font file's and the variable's bytes.
void derive(NumberRecord &r)
{
    // The result can be ignored: without a font file the record already carries FontNone and its
    // typed width.
    takeFontFile(r);
    // byteLength follows from dataType alone, so a length typed into the table is overwritten on
    // each read-back.
    r.byteLength = byteLengthOfType(r.dataType);
}

KindHooks<NumberRecord> numberHooks()
{
    // The kit calls back through these hooks. newDefaults draws the write address with the same
    // numberAddressWords that numberKind declares and numberAddressSpans reports, so the three
    // must stay equal. The preview hook ignores its purpose and flag arguments and needs a mutable
    // record, because number_Paint may replace H.
    KindHooks<NumberRecord> h;
    h.afterRead = afterRead;
    h.newDefaults = [](NumberRecord &r, const QVariant &) { r.writeAddr = takeWriteAddress(numberAddressWords); };
    h.newText = [](const NumberRecord &) { return QStringLiteral("100"); };
    h.restoreText = [](const NumberRecord &r) { return r.defaultNumber; };
    h.preview = [](NumberRecord &r, PreviewPurpose, bool *) { return number_Paint(r); };
    h.fontFromFile = takeFontFile;
    h.derive = derive;
    // The index counts from 0, so 19 is the twentieth field. The two extra values land between
    // leadingZero and pairingLink, giving 24 fields instead of 22; moving a field in numberFields
    // means adjusting this index.
    h.varControlAfter = numberLeadingZeroField;
    h.varControlFields = "0xFFFF,0xFFFF";
    return h;
}

// The unit's length in the records: the stored one, at most what the
// length byte holds.
int unitBytes(const NumberRecord &r)
{
    // The same limited n has to be used for the record's size, its offsets and its length byte, so
    // writeNumberRecord asks here once and passes it on.
    return std::min<int>(r.unitSymbol_length, numberUnitLimit);
}

// The parameter block touches 1 + 16 + n bytes from 2 x parameterAddr on:
// at least 8 + n words, more where those would leave its last word to a new widget.
AddressSpans numberAddressSpans(const NumberRecord &r)
{
    // With n = 0 the block touches 17 bytes, but 8 + n words cover only 16, which is why the
    // block's own word count is compared too. With n = 3 it touches 20 bytes, or 10 words, and 8 +
    // n already gives 11.
    const uint32_t n = r.unitSymbol_length;
    const uint32_t blockWords = parameterBlockWords(16 + int(n));
    return {AddressSpan{r.parameterAddr, std::max(8 + n, blockWords)},
            AddressSpan{r.writeAddr, uint32_t(numberAddressWords)}};
}

} // namespace

// --- Kit and row --------------------------------------------------------------

const KindKit<NumberRecord> numberKit(numberKind, numberEditRecord, numberFields, numberHooks());

namespace {
// Every role that takes a line or record is bound here at compile time; numberKind below stores
// this object's address, so it has to be declared first.
const KindFunctions numberFunctions = numberVariableRoles<numberKit>()
                                          .fontUse<kit::fontIdUseOf<&NumberRecord::fontID>>()
                                          .flashRecord<number_FlashRecord>()
                                          .vicePageRecord<number_VicePageRecord>()
                                          .addressSpans<numberAddressSpans>()
                                          .variableListRows<number_VariableListRows>()
                                          .functions();
} // namespace

// number_Paint can set H from the font file, and the painted-size rules for resizing and applying
// go with that.
const WidgetKind numberKind = WidgetKind("number", "Number")
                                  .slotTable(numberCapacity, numberWidgets, numberSelected)
                                  .takesAddressWords(numberAddressWords)
                                  .limitMessage("New Number id is over the maximum")
                                  .restoreError("Error Number index:")
                                  .labelTables(&numberPropertyLabels, &numberPropertyLabelsOlder)
                                  .roles(&numberFunctions)
                                  .canvasRules(paintedCanvas)
                                  .compiled(KindBuild::display(9).pairs(ViceRule::Plain))
                                  .resizeRules(ResizeRules(ResizeRule::PaintKeepsSize))
                                  .applyRules(ApplyRules().redraws(PreviewRule::Always).keepsPaintedSize())
                                  .headerDefine("_NUMBER_PAGE");

void number_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &)
{
    const NumberRecord r = number_FromCfgLine(line);
    // The length passed on is 16 plus the stored unit length, so a two-character unit gives 18.
    // touchRows stays untouched because a number adds only a display row.
    displayRows << numberVariableListRow(pagePosition, r, 16 + r.unitSymbol_length);
}

// --- Preview ----------------------------------------------------------------

QString number_FormatPreviewText(const NumberRecord &r)
{
    // Only the exact word "Enable" turns leading zeros on; any other text, empty included, counts
    // as off.
    return numberDigitText(r.defaultNumber, r.dataType, r.integerDigit, r.decimalDigit,
                           r.leadingZero == QLatin1String("Enable"));
}

namespace {

// A font file's glyph height: its byte 3, when the file holds more than
// the 104-byte header; -1 otherwise.
int glyphHeightOfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    // 105 bytes are just enough to tell a file with data after its header from a bare or truncated
    // one. Byte 3 is then read as unsigned, so a height above 127 cannot turn negative and look
    // like the -1 of failure.
    const QByteArray bytes = file.read(105);
    return bytes.size() > 104 ? uint8_t(bytes.at(3)) : -1;
}

} // namespace

// Draws the value and its unit on a blank preview, aligned across W and centred in H. The record's
// H is changed to the font's glyph height when that can be read, so callers see the new height
// after the call.
QImage number_Paint(NumberRecord &r)
{
    const QString font = fontFileOfId(QString::number(r.fontID));
    // Without a font file the preview is blank at the stored size and H is left alone.
    if (font.isEmpty()) return blankPreview(r.W, r.H);
    const QString path = projectDir + QStringLiteral("FontBin/") + font;
    const int glyphHeight = glyphHeightOfFile(path);
    // This has to come before the preview is created, otherwise the image would have the old
    // height.
    if (glyphHeight >= 0) r.H = static_cast<int16_t>(glyphHeight);

    QImage preview = blankPreview(r.W, r.H);
    // A QPainter cannot draw on a null image, so it is handed back before any text is rendered.
    if (preview.isNull()) return preview;
    QString text = number_FormatPreviewText(r);
    if (r.unitSymbol_length > 0) text += r.unitSymbol.left(r.unitSymbol_length);
    const QImage textImage = renderTextImage(text, path, r.fontColor);
    // Text that cannot be rendered leaves the blank preview, not a null image.
    if (textImage.isNull()) return preview;
    int x = 0;
    // With W 100 and a text 60 wide, centring gives x 20 and right alignment 40. A text 120 wide
    // starts at 0 when centred but at -20 when right-aligned, so its last digits stay visible and
    // the left end is cut off.
    if (r.alignment == 1 && textImage.width() < r.W) x = (r.W - textImage.width()) / 2;
    else if (r.alignment == 2) x = r.W - textImage.width();
    // A text taller than the box starts at the top and loses its lower part.
    const int y = textImage.height() < r.H ? (r.H - textImage.height()) / 2 : 0;
    QPainter p(&preview);
    p.drawImage(QPoint(x, y), textImage);
    return preview;
}

// --- Flash and vice-page records -------------------------------------------

namespace {

// Builds the plain display record in memory; putNumberRecord later receives it along with the vice
// flag. n must be the limited length from unitBytes, since the total size and the places of the
// unit text and pairing link all depend on it.
QByteArray flashRecordOf(const NumberRecord &r, int n)
{
    using L = NumberFlashLayout;
    QByteArray bytes;
    RecordWriter out(bytes, L::size(n));
    putDisplayHead(out, L::code, r.parameterAddr, DisplayHead::lengthOf(L::size(n)));
    // The record holds the anchor point worked out from the alignment, not simply the widget's X
    // and Y.
    const ScreenPoint anchor = alignedTextAnchor(r, r.alignment);
    const uint8_t zeros = r.leadingZero == QLatin1String("Enable") ? L::leadingZeroBit : 0x00;
    out.put(L::writeAddr, r.writeAddr).put(L::x, anchor.x).put(L::y, anchor.y);
    out.put(L::fontColor, flashColour(r.fontColor)).put(L::fontID, r.fontID);
    // Alignment and the leading-zero switch share one byte: the mask keeps the alignment from
    // spilling into the switch's bit.
    out.put(L::fontWidth, uint8_t(r.fontWidth)).put(L::alignment, uint8_t((r.alignment & L::alignmentMask) | zeros));
    out.put(L::integerDigit, r.integerDigit).put(L::decimalDigit, r.decimalDigit);
    out.put(L::dataType, uint8_t(dataTypeCode(r.dataType))).put(L::unitLength, uint8_t(n));
    // A unit shorter than n in Latin-1 is filled with zero bytes.
    out.put(L::unitText(n), r.unitSymbol.toLatin1().left(n));
    out.put(L::pairingLink(n), r.pairingLink);
    return bytes;
}

constexpr StartValueMessages numberStartValueMessages{": write address is more than Max value",
                                                      ": write address is more than Max value"};

// Shared by both record forms: parses the line, limits the unit, builds the plain record and hands
// it on with the start value and the parameter address.
int writeNumberRecord(RecordWriter &out, const QString &line, bool vice)
{
    const NumberRecord r = number_FromCfgLine(line);
    const int n = unitBytes(r);
    // An overlong unit is reported but does not stop the build; the record is written with the
    // unit cut to n.
    if (n < r.unitSymbol_length)
        reportCompileProblem(r.objectName, QStringLiteral(": number unitSymbol_length is more than Max value"));
    // The link's offset and the block's byte range move with n, so they are computed for each
    // record.
    const NumberRecordForm form{NumberFlashLayout::pairingLink(n), NumberFlashLayout::blockBytes(n),
                                numberStartValueMessages, ": number parameterAddr + datas are more than Max value"};
    putNumberRecord(out, flashRecordOf(r, n), vice, form, r.objectName, r.writeAddr, r.dataType,
                    number_InitialValue(r.defaultNumber, r.decimalDigit), r.parameterAddr);
    // The size is the same for both forms and does not depend on whether a problem was reported.
    return NumberFlashLayout::size(n);
}

} // namespace

// The start value depends on decimalDigit as well as the text, so changing the number of decimals
// changes what is stored for the same defaultNumber.
int64_t number_InitialValue(const QString &text, int decimalDigit)
{
    return fixedPointValue(text, decimalDigit);
}

int number_FlashRecord(RecordWriter &out, const QString &line)
{
    return writeNumberRecord(out, line, false);
}

// Differs from number_FlashRecord only in the vice flag; parsing, unit limit and returned size are
// the same.
int number_VicePageRecord(RecordWriter &out, const QString &line)
{
    return writeNumberRecord(out, line, true);
}
