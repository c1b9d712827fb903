#include "widgets/text/label.h"

#include "catalog/propertylabels.h"
#include "exports/serialcommand.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/hextext.h"
#include "foundation/common/records/label.h"
#include "foundation/constanttext.h"
#include "foundation/edition.h"
#include "foundation/fontbin.h"
#include "foundation/foundationstate.h"
#include "foundation/textrender.h"
#include "foundation/valuenames.h"
#include "project/projectstate.h"
#include "widgets/slottables.h"
#include "widgets/text/fonttext.h"

#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <optional>

LabelRecord labelEditRecord;

namespace {

// A text label hands its text to the language editor; a static text does not.
bool takesLanguageTexts(const WidgetCommon &record)
{
    const auto &r = static_cast<const LabelRecord &>(record);
    return r.multiLanguage == 1 && r.staticText == 0;
}

// --- Field table: the line's 23 fields in order --------------------------

// Rows 0..19 of the parameter table; Constant_Num only for a static text,
// whose staticText the read-back takes from the table's length.
const FieldSpec labelFields[] = {
    field<&LabelRecord::writeAddr>(LineForm::Hex4).row(2, "writeAddr"),
    field<&LabelRecord::wordLength>(LineForm::Decimal).row(3, "wordLength"),
    field<&LabelRecord::X>(LineForm::Decimal).row(4, "X"),
    field<&LabelRecord::Y>(LineForm::Decimal).row(5, "Y"),
    field<&LabelRecord::W>(LineForm::Decimal).row(6, "W"),
    field<&LabelRecord::H>(LineForm::Decimal).row(7, "H"),
    field<&LabelRecord::fontWidth>(LineForm::Decimal).row(8, "fontWidth"),
    field<&LabelRecord::fontHeight>(LineForm::Decimal).row(9, "fontHeight"),
    field<&LabelRecord::fontID>(LineForm::Decimal).row(10, "fontID", Shown::FontFile).opens(CellEditor::Font),
    field<&LabelRecord::encoding>(LineForm::Decimal).wordRow(11, "encoding", encodingRowWords),
    field<&LabelRecord::alignment>(LineForm::Decimal).wordRow(12, "alignment", alignmentNames).opensAlignments(9),
    field<&LabelRecord::backgroundColor>(LineForm::Decimal)
        .wordRow(13, "backgroundColor", enableWords)
        .opens(OptionMenu::EnableDisable),
    field<&LabelRecord::background_Color>(LineForm::Colour)
        .row(14, "background_Color")
        .opensColour("Select Label Color"),
    field<&LabelRecord::fontColor>(LineForm::Colour).row(15, "fontColor").opensColour("Select Label Color"),
    field<&LabelRecord::defaultText>(LineForm::HexText, FieldEnd::CommaOrSemicolon)
        .row(16, "defaultText", Shown::DecodedText)
        .opensLanguageEditorWhile(takesLanguageTexts),
    field<&LabelRecord::parameterAddr>(LineForm::Address, FieldEnd::CommaOrSemicolon).row(1, "parameterAddr"),
    field<&LabelRecord::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
    field<&LabelRecord::passwordMode>(LineForm::Switch, FieldEnd::CommaOrSemicolon)
        .row(17, "passwordMode")
        .opens(OptionMenu::EnableDisable),
    field<&LabelRecord::multiLanguage>(LineForm::Decimal, FieldEnd::CommaOrSemicolon)
        .wordRow(18, "multi-language", enableWords)
        .opens(OptionMenu::EnableDisable),
    field<&LabelRecord::staticText>(LineForm::Decimal, FieldEnd::CommaOrSemicolon)
        .buildFact(BuildFact::StaticText)
        .flagWithoutRow(20),
    field<&LabelRecord::Constant_Num>(LineForm::Decimal)
        .buildFact(BuildFact::ConstantNumber)
        .row(19, "Constant_Num")
        .opens(CellEditor::ConstantText)
        .rowWhile(fieldIsOne<&LabelRecord::staticText>)
        .fixedWithoutRow("0"),
    // No row: every read-back leaves it empty, which reads as no pairing.
    field<&LabelRecord::pairingLink>(LineForm::PairingLink, FieldEnd::CommaOrSemicolon),
    field<&LabelRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
};

// Field of alignment, after which the variable-control row has two more.
constexpr int labelAlignmentField = 10;

// --- Specials ---------------------------------------------------------------

// A flag is set only when its low 8 bits are 1 (the member keeps those bits).
uint8_t flagOf(uint8_t lowBits)
{
    return lowBits == 1 ? 1 : 0;
}

void afterRead(LabelRecord &r)
{
    if (r.encoding > 6) r.encoding = FontNone;
    r.multiLanguage = flagOf(r.multiLanguage);
    r.staticText = flagOf(r.staticText);
}

// A text label never carries a constant number.
void beforeWrite(LabelRecord &copy)
{
    if (copy.staticText != 1) copy.Constant_Num = 0;
}

void newDefaults(LabelRecord &r, const QVariant &staticFlag)
{
    r.staticText = staticFlag.toInt() == 1 ? 1 : 0;
    const QString slot = QString::number(r.slot);
    if (r.staticText) {
        r.writeAddr = 0;
        r.defaultText = QStringLiteral("Statictext_") + slot;
        r.name = QStringLiteral("sText_") + slot;
        // The module shows a static text only through its constant: the text
        // the canvas shows becomes a row of its own, which Save All writes
        // (a static text deleted or undone before then leaves none).
        if (!isOlderEdition()) r.Constant_Num = uint16_t(label_NewConstantNumber());
    } else {
        r.writeAddr = takeWriteAddress(labelAddressWords);
        r.defaultText = r.objectName;
    }
}

// Tiny widgets are restored at a size that can be grabbed.
void restoreSize(LabelRecord &r)
{
    if (r.W < 10) r.W = 25;
    if (r.H < 10) r.H = 25;
}

// The constant's text, colour, font id and number into the record.
void takeConstant(LabelRecord &r, const ConstantTextInfo &constant)
{
    r.defaultText = constant.text;
    r.fontColor = constant.color;
    r.fontID = constant.fontID;
    r.Constant_Num = constant.number;
}

// Glyph size and encoding of the record's font file; false (record as it
// was) when no file of the id was read.
bool takeFontFile(LabelRecord &r)
{
    return kit::takeFontFile<&LabelRecord::fontID, &LabelRecord::fontWidth, &LabelRecord::fontHeight,
                             &LabelRecord::encoding>(r);
}

// The canvas's refresh of a static text with a constant number from its row
// of the static text table. A number without a row of its own, or a font id
// without a file, keeps the stored values.
bool refreshFromTables(LabelRecord &r)
{
    if (r.staticText != 1 || r.Constant_Num == 0) return false;
    const ConstantTextInfo constant = label_ReadConstantTexts(QString::number(r.Constant_Num));
    if (!constant.found) return false;
    const QString before = label_ToCfgLine(r);
    takeConstant(r, constant);
    takeFontFile(r);
    return label_ToCfgLine(r) != before;
}

// The read-back's dependent fields: the font file's size and encoding, and
// a static text's constant from the static text table while that file
// exists (a number chosen without a row takes the first row's). A file
// without a row leaves the table's values.
void derive(LabelRecord &r, const LabelRecord &before)
{
    label_TakeFontInfo(r);
    if (r.staticText != 1 || !QFileInfo::exists(projectDir + QStringLiteral("Constant_text.csv"))) return;
    const ConstantTextInfo constant = label_ReadConstantTexts(QString::number(r.Constant_Num));
    // The label's own number whose row Save All is yet to write keeps the
    // label's values, where the first row's would take its number from it.
    const bool ownNumber = before.staticText == 1 && r.Constant_Num == before.Constant_Num && r.Constant_Num != 0;
    if (!constant.found && ownNumber) return;
    if (constant.anyRow) label_ApplyConstantText(r, constant);
}

KindHooks<LabelRecord> labelHooks()
{
    KindHooks<LabelRecord> h;
    h.afterRead = afterRead;
    h.beforeWrite = beforeWrite;
    h.newDefaults = newDefaults;
    h.restoreText = [](const LabelRecord &r) { return r.defaultText; };
    h.restoreSize = restoreSize;
    h.preview = [](LabelRecord &r, PreviewPurpose, bool *) { return label_Paint(r); };
    h.refreshFromTables = refreshFromTables;
    // No file: encoding 5, the size as stored.
    h.fontFromFile = [](LabelRecord &r) {
        if (takeFontFile(r)) return true;
        r.encoding = FontNone;
        return false;
    };
    h.deriveFrom = derive;
    h.varControlAfter = labelAlignmentField;
    h.varControlFields = "0,0";
    return h;
}

// The build's font check: the label's own font, and a static text's row of
// Constant_text.csv, whose language fonts the check reads itself.
FontUse labelFontUse(const LabelRecord &r)
{
    FontUse use;
    use.ids << int(r.fontID);
    if (r.staticText == 1) use.constantNumber = int(r.Constant_Num);
    return use;
}

LanguageTextUse labelLanguageTextUse(const LabelRecord &r)
{
    return {r.multiLanguage == 1, r.slot, r.writeAddr, r.wordLength, r.fontID};
}

// The next free write address: the parameter block's 14 words (12 would hand
// its last words to a new widget), and the text's variable of a text label
// (a static text owns none).
AddressSpans labelAddressSpans(const LabelRecord &r)
{
    AddressSpans spans{AddressSpan{r.parameterAddr, uint32_t(labelParameterBlockWords)}};
    if (r.staticText != 1) spans << AddressSpan{r.writeAddr, r.wordLength};
    return spans;
}

// The serial command list: a text label's default text in the bytes its
// font's encoding gives the image; a static text owns no variable.
SerialCommandCalls labelSerialCommandRows(int page, const LabelRecord &r)
{
    if (r.staticText == 1) return {};
    return {serialCommandCall(page, r, r.defaultText, r.writeAddr, SerialText, serialTextModeOfEncoding(r.encoding))};
}

// The paste's new addresses: the parameter block first when there is one,
// the text's variable behind the longest block the records write (the vice
// record's 27 bytes reach into a fourteenth word, which 13 words would give
// to the text's first character).
int pasteWords(const LabelRecord &r)
{
    return (r.parameterAddr != 0xFFFF ? labelParameterBlockWords : 0) + r.wordLength;
}
void pasteAssign(LabelRecord &r, uint16_t first)
{
    if (r.parameterAddr != 0xFFFF) {
        r.parameterAddr = first;
        r.writeAddr = static_cast<uint16_t>(first + labelParameterBlockWords);
    } else {
        r.writeAddr = first;
    }
}

// The C header names a text label's variable; a static text gets no define.
std::optional<uint16_t> labelDefine(const LabelRecord &r)
{
    if (r.staticText == 1) return std::nullopt;
    return r.writeAddr;
}

// The newer edition's static text holds its own constant row.
bool labelConstantTextRow(const LabelRecord &r, ConstantTextRow *row)
{
    if (isOlderEdition() || r.staticText != 1 || r.Constant_Num == 0) return false;
    *row = ConstantTextRow{int(r.Constant_Num), r.defaultText, r.fontColor, int(r.fontID)};
    return true;
}

} // namespace

// --- Kit and row --------------------------------------------------------------

const KindKit<LabelRecord> labelKit(labelKind, labelEditRecord, labelFields, labelHooks());

namespace {
const KindFunctions labelFunctions = KindRoles<labelKit>()
                                         .fontUse<labelFontUse>()
                                         .languageTextUse<labelLanguageTextUse>()
                                         .constantTextRow<labelConstantTextRow>()
                                         .defaultText<&LabelRecord::defaultText>()
                                         .flashRecord<label_FlashRecord>()
                                         .vicePageRecord<label_VicePageRecord>()
                                         .pasteAddresses<pasteWords, pasteAssign>()
                                         .addressSpans<labelAddressSpans>()
                                         .variableListRows<label_VariableListRows>()
                                         .headerDefine<labelDefine>()
                                         .serialCommandRows<labelSerialCommandRows>()
                                         .functions();
} // namespace

const WidgetKind labelKind = WidgetKind("label", "Label")
                                 .slotTable(labelCapacity, labelWidgets, labelSelected)
                                 .takesAddressWords(labelAddressWords)
                                 .limitMessage("New Label id is over the maximum")
                                 .restoreError("Error label index:")
                                 .readerBound(longFieldBound)
                                 .labelTables(&labelPropertyLabels, &labelPropertyLabelsOlder)
                                 .roles(&labelFunctions)
                                 .canvasRules(paintedCanvas)
                                 .compiled(KindBuild::display(9).pairs(ViceRule::StaticTextTest))
                                 .resizeRules(ResizeRules(ResizeRule::PaintRaisesHeight))
                                 .applyRules(ApplyRules().redraws(PreviewRule::Always).framed(ApplyFrame::LockState))
                                 .headerDefine("_LABEL_PAGE")
                                 .keepsLanguageTexts();

void label_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &)
{
    const LabelRecord r = label_FromCfgLine(line);
    if (r.staticText == 1 && !isOlderEdition()) return;
    displayRows << variableListRow(pagePosition, r.objectName, r.name,
                                   {hexCell(r.writeAddr), toDecimalText(r.wordLength), hexCell(r.parameterAddr),
                                    QStringLiteral("24"), toDecimalText(r.encoding)});
}

// --- Flash and vice-page records -------------------------------------------

namespace {

// The fields both forms share, by the form's layout.
template <class L>
void putLabelFields(RecordWriter &out, const LabelRecord &r, const BuildFont &font)
{
    putDisplayHead(out, L::code, r.parameterAddr, DisplayHead::lengthOf(LabelFlashLayout::size));
    const ScreenCorners c = screenCorners(QRect(r.X, r.Y, r.W, r.H));
    const bool password = r.passwordMode == QLatin1String("Enable");
    out.put(L::writeAddr, r.writeAddr).put(L::wordLength, r.wordLength);
    out.put(L::x1, c.x1).put(L::y1, c.y1).put(L::x2, c.x2).put(L::y2, c.y2);
    out.put(L::fontWidth, font.width).put(L::fontHeight, font.height).put(L::fontID, r.fontID);
    out.put(L::encoding, font.encoding).put(L::alignment, r.alignment);
    out.put(L::backgroundColor, flashColour(r.background_Color)).put(L::fontColor, flashColour(r.fontColor));
    out.put(L::flags, uint8_t(r.backgroundColor | (password ? L::passwordFlag : 0)));
    out.put(L::staticText, r.staticText).put(L::constantNum, r.Constant_Num);
}

// The record of the line (the vice form: the pairingLink moved to the
// front), with the text of a text label and the parameter block of any
// label written into the variable image. A static text's record tells the
// module to read its settings from the block too, so it gets one as well.
int writeLabelRecord(RecordWriter &out, const QString &line, bool vice)
{
    static_assert(LabelFlashLayout::size == labelFlashBytes, "the label's record size");
    static_assert(ViceHead::displayRecord + LabelViceLayout::size == labelFlashBytes, "the vice record's size");
    const LabelRecord r = label_FromCfgLine(line);
    const BuildFont font = buildFontOf(r.fontID);
    if (!font.known) {
        reportCompileProblem(r.objectName, QStringLiteral(": fontlib id is more than max value"));
        noteMissingFontFile(r.fontID);
    }

    QByteArray record;
    RecordWriter recordOut(record, labelFlashBytes);
    if (vice) {
        recordOut.put(ViceHead::pairingLink, r.pairingLink);
        putLabelFields<LabelViceLayout>(recordOut, r, font);
    } else {
        putLabelFields<LabelFlashLayout>(recordOut, r, font);
        recordOut.put(LabelFlashLayout::pairingLink, r.pairingLink);
    }
    out.bytes(record);

    if (r.staticText != 1) {
        const QByteArray text = variableTextBytes(r.defaultText, font.encoding, r.wordLength);
        if (!putVariableText(r.writeAddr, text))
            reportCompileProblem(r.objectName, QStringLiteral(": write address is more than Max value"));
    }
    if (r.parameterAddr != DisplayHead::noParameterBlock) {
        const int length = vice ? LabelViceLayout::blockBytes : LabelFlashLayout::blockBytes;
        const QByteArray block = record.mid(recordOut.recordStart() + DisplayHead::payload, length);
        if (!putParameterBlock(r.parameterAddr, uint8_t(length), block))
            reportCompileProblem(r.objectName, QStringLiteral(": label parameterAddr + datas are more than Max value"));
    }
    return labelFlashBytes;
}

} // namespace

int label_FlashRecord(RecordWriter &out, const QString &line)
{
    return writeLabelRecord(out, line, false);
}

int label_VicePageRecord(RecordWriter &out, const QString &line)
{
    return writeLabelRecord(out, line, true);
}

namespace {

// --- Preview ----------------------------------------------------------------

QImage transparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

int previewSide(int side)
{
    return std::max(0, std::min(side, previewSideLimit));
}

// Places along one side: 0 start, 1 centre, 2 end. The nine alignments
// are Left, Middle, Right (centred vertically), then the same at the top and
// at the bottom; a code beyond them is Left.
int horizontalPlace(uint8_t alignment)
{
    return alignment <= 8 ? alignment % 3 : 0;
}
int verticalPlace(uint8_t alignment)
{
    static const int places[] = {1, 0, 2};
    return alignment <= 8 ? places[alignment / 3] : 1;
}

int alignedOffset(int area, int size, int place)
{
    if (area <= size) return 0;
    return place == 1 ? (area - size) / 2 : place == 2 ? area - size : 0;
}

} // namespace

QImage label_Paint(LabelRecord &r)
{
    const int w = previewSide(r.W);
    const int h = previewSide(r.H);
    const QString font = fontFileOfId(QString::number(r.fontID));
    if (font.isEmpty()) return transparentImage(w, h);

    const QString text =
        r.passwordMode == QLatin1String("Enable") ? QString(r.defaultText.size(), QLatin1Char('*')) : r.defaultText;
    // Every line starts at the left here; each is placed by itself below.
    FontTextLines lines;
    const QImage textImage =
        renderFontText(r.W, r.H, 0, text, projectDir + QStringLiteral("FontBin/") + font, r.fontColor, &lines);

    QImage preview = transparentImage(w, h);
    if (preview.isNull()) return preview;
    // As the module: the lines that fit the box whole, none when not even
    // one does (then not the background either).
    const int gh = lines.lineHeight;
    if (gh > r.H) return preview;
    if (r.backgroundColor == 1) preview.fill(QColor::fromRgb(QRgb(0xFF000000u | (r.background_Color & 0xFFFFFF))));
    if (textImage.isNull() || gh <= 0) return preview;
    const int shown = std::min(int(lines.widths.size()), r.H / gh);
    const int top = alignedOffset(r.H, shown * gh, verticalPlace(r.alignment));
    QPainter p(&preview);
    for (int i = 0; i < shown; ++i) {
        const int lineWidth = lines.widths[i];
        const QRect source(0, i * gh, lineWidth, gh);
        p.drawImage(QPoint(alignedOffset(r.W, lineWidth, horizontalPlace(r.alignment)), top + i * gh), textImage,
                    source);
    }
    return preview;
}

// --- Static texts -----------------------------------------------------------

namespace {

// A decimal field; 0 when it is not a number.
int64_t decimalOf(const QString &field)
{
    bool ok = false;
    const qlonglong value = field.trimmed().toLongLong(&ok, 10);
    return ok ? value : 0;
}

ConstantTextInfo constantOfRow(const QString &row)
{
    const QStringList fields = row.split(QLatin1Char(','));
    ConstantTextInfo c;
    c.number = static_cast<uint16_t>(decimalOf(fields.value(0)));
    c.text = hexFieldToText(fields.value(1));
    c.color = static_cast<uint32_t>(hexTextToInt(fields.value(2)));
    c.fontID = static_cast<uint8_t>(decimalOf(fields.value(3)));
    return c;
}

QString numberFieldOf(const QString &row)
{
    const int comma = row.indexOf(QLatin1Char(','));
    return comma < 0 ? row : row.left(comma);
}

} // namespace

ConstantTextInfo label_ReadConstantTexts(const QString &numberText)
{
    const QStringList rows = readConstantTextLines(projectDir + QStringLiteral("Constant_text.csv"));
    ConstantTextInfo result;
    for (const QString &row : rows) {
        if (numberFieldOf(row) != numberText) continue;
        result = constantOfRow(row);
        result.found = true;
    }
    if (!result.found && !rows.isEmpty()) result = constantOfRow(rows.first());
    result.anyRow = !rows.isEmpty();
    return result;
}

int label_NewConstantNumber()
{
    const int number =
        std::max(staticTextNumberTaken, constantTextLastNumber(projectDir + QStringLiteral("Constant_text.csv"))) + 1;
    if (number > maxConstantTexts) return 0;
    staticTextNumberTaken = number;
    return number;
}

void label_ApplyConstantText(LabelRecord &record, const ConstantTextInfo &constant)
{
    takeConstant(record, constant);
    label_TakeFontInfo(record);
}

void label_TakeFontInfo(LabelRecord &record)
{
    if (!takeFontFile(record)) record.encoding = FontNone;
}

QByteArray label_EncodeConstantText(const QString &text, uint32_t colour, uint8_t fontNumber, uint8_t encodingCode)
{
    // As many as a u16 byte count holds.
    const QByteArray textBytes = isUtf16Encoding(encodingCode) ? utf16BigEndianBytes(text, 0xFFFF / 2)
                                                               : codePageBytes(text, encodingCode, 0xFFFF);
    QByteArray entry;
    RecordWriter out(entry, 6 + textBytes.size());
    putFlashColour(out, colour);
    out.u8(fontNumber).le16(static_cast<uint16_t>(textBytes.size())).bytes(textBytes);
    return entry;
}
