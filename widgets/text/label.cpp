#include "widgets/text/label.h"

#include "catalog/propertylabels.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/hextext.h"
#include "foundation/constanttext.h"
#include "foundation/fontbin.h"
#include "foundation/foundationstate.h"
#include "foundation/textrender.h"
#include "widgets/slottables.h"
#include "widgets/text/fonttext.h"

#include <QPainter>
#include <algorithm>

LabelRecord labelEditRecord;

namespace {

// --- Field table: the line's 23 fields in order --------------------------

const FieldSpec labelFields[] = {
    field<&LabelRecord::writeAddr>(LineForm::Hex4),
    field<&LabelRecord::wordLength>(LineForm::Decimal),
    field<&LabelRecord::X>(LineForm::Decimal),
    field<&LabelRecord::Y>(LineForm::Decimal),
    field<&LabelRecord::W>(LineForm::Decimal),
    field<&LabelRecord::H>(LineForm::Decimal),
    field<&LabelRecord::fontWidth>(LineForm::Decimal),
    field<&LabelRecord::fontHeight>(LineForm::Decimal),
    field<&LabelRecord::fontID>(LineForm::Decimal),
    field<&LabelRecord::encoding>(LineForm::Decimal),
    field<&LabelRecord::alignment>(LineForm::Decimal),
    field<&LabelRecord::backgroundColor>(LineForm::Decimal),
    field<&LabelRecord::background_Color>(LineForm::Colour),
    field<&LabelRecord::fontColor>(LineForm::Colour),
    field<&LabelRecord::defaultText>(LineForm::HexText, FieldEnd::CommaOrSemicolon),
    field<&LabelRecord::parameterAddr>(LineForm::Address, FieldEnd::CommaOrSemicolon),
    field<&LabelRecord::name>(LineForm::Name, FieldEnd::CommaOrSemicolon),
    field<&LabelRecord::passwordMode>(LineForm::Switch, FieldEnd::CommaOrSemicolon),
    field<&LabelRecord::multiLanguage>(LineForm::Decimal, FieldEnd::CommaOrSemicolon),
    field<&LabelRecord::staticText>(LineForm::Decimal, FieldEnd::CommaOrSemicolon).buildFact(BuildFact::StaticText),
    field<&LabelRecord::Constant_Num>(LineForm::Decimal).buildFact(BuildFact::ConstantNumber),
    field<&LabelRecord::pairingLink>(LineForm::PairingLink, FieldEnd::CommaOrSemicolon),
    field<&LabelRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
};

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
    FontBinInfo font;
    if (!kit::fontInfoOfId(r.fontID, &font)) return false;
    r.fontWidth = font.glyphWidth;
    r.fontHeight = font.glyphHeight;
    r.encoding = font.encoding;
    return true;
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

KindHooks<LabelRecord> labelHooks()
{
    KindHooks<LabelRecord> h;
    h.afterRead = afterRead;
    h.beforeWrite = beforeWrite;
    h.newDefaults = newDefaults;
    h.restoreText = [](const LabelRecord &r) { return r.defaultText; };
    h.restoreSize = restoreSize;
    h.preview = label_Paint;
    h.refreshFromTables = refreshFromTables;
    h.fontFromFile = [](LabelRecord &r) { takeFontFile(r); };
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

// The next free write address: the parameter block, and the text's
// variable of a text label (a static text owns none).
AddressSpans labelAddressSpans(const LabelRecord &r)
{
    AddressSpans spans{AddressSpan{r.parameterAddr, uint32_t(labelParameterBlockWords)}};
    if (r.staticText != 1) spans << AddressSpan{r.writeAddr, r.wordLength};
    return spans;
}

// --- Kit and row --------------------------------------------------------------

const KindKit<LabelRecord> labelKit(labelKind, labelEditRecord, labelFields, labelHooks());
const KindFunctions labelFunctions =
    KindRoles<labelKit>().fontUse<labelFontUse>().addressSpans<labelAddressSpans>().functions();

} // namespace

const WidgetKind labelKind = {"label",
                              labelCapacity,
                              labelWidgets,
                              labelSelected,
                              "Label",
                              labelAddressWords,
                              "New Label id is over the maximum",
                              "Error label index:",
                              longFieldBound,
                              false,
                              &labelPropertyLabels,
                              &labelPropertyLabelsOlder,
                              &labelFunctions,
                              paintedCanvas,
                              {9, BuildPart::Display, 0, true, ViceRule::StaticTextTest},
                              {ResizeRule::PaintRaisesHeight},
                              {PreviewRule::Always, false, ApplyFrame::LockState}};

// --- Roles -------------------------------------------------------------------

int label_FreeSlot()
{
    return labelKit.freeSlot();
}

int label_New(QWidget *canvas, int staticText)
{
    return labelKit.newWidget(canvas, staticText);
}

QString label_ToCfgLine(const LabelRecord &record)
{
    return labelKit.toCfgLine(record);
}

LabelRecord label_FromCfgLine(const QString &line)
{
    return labelKit.fromCfgLine(line);
}

void label_CommitLine(const QString &name, QStringList &lines)
{
    labelKit.commitLine(name, lines);
}

QString label_Restore(const QString &line, QWidget *canvas)
{
    return labelKit.restore(line, canvas);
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
    const QString font = fontFileOfId(QString::number(r.fontID));
    if (font.isEmpty()) return transparentImage(previewSide(r.W), previewSide(r.H));

    const QString text =
        r.passwordMode == QLatin1String("Enable") ? QString(r.defaultText.size(), QLatin1Char('*')) : r.defaultText;
    const QImage textImage = renderFontText(r.W, r.H, horizontalPlace(r.alignment), text,
                                            projectDir + QStringLiteral("FontBin/") + font, r.fontColor);
    if (textImage.height() > r.H) r.H = static_cast<int16_t>(textImage.height());

    const int w = previewSide(r.W);
    const int h = previewSide(r.H);
    QImage preview = transparentImage(w, h);
    if (preview.isNull()) return preview;
    if (r.backgroundColor == 1) preview.fill(QColor::fromRgb(QRgb(0xFF000000u | (r.background_Color & 0xFFFFFF))));
    if (!textImage.isNull()) {
        const QPoint at(alignedOffset(r.W, textImage.width(), horizontalPlace(r.alignment)),
                        alignedOffset(r.H, textImage.height(), verticalPlace(r.alignment)));
        QPainter p(&preview);
        p.drawImage(at, textImage);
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

// UTF-16 units, high byte first, as many as a u16 byte count holds; a
// surrogate pair is never split.
QByteArray utf16BigEndian(const QString &text)
{
    int units = std::min(text.size(), 0xFFFF / 2);
    if (units < text.size() && units > 0 && text.at(units - 1).isHighSurrogate()) --units;
    QByteArray bytes;
    bytes.reserve(2 * units);
    for (int i = 0; i < units; ++i) {
        const uint16_t u = text.at(i).unicode();
        bytes.append(char(u >> 8)).append(char(u & 0xFF));
    }
    return bytes;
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
    return result;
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
    const bool utf16 = encodingCode == FontUnicode || encodingCode == FontUnicodeWidths || encodingCode == FontListed;
    const QByteArray textBytes = utf16 ? utf16BigEndian(text) : codePageBytes(text, encodingCode, 0xFFFF);
    QByteArray entry;
    RecordWriter out(entry, 6 + textBytes.size());
    putFlashColour(out, colour);
    out.u8(fontNumber).le16(static_cast<uint16_t>(textBytes.size())).bytes(textBytes);
    return entry;
}
