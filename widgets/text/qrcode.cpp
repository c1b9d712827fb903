// The qrcode kind: QR codes.
#include "widgets/text/qrcode.h"

#include "catalog/propertylabels.h"
#include "exports/serialcommand.h"
#include "exports/variablerows.h"
#include "flashbuild/buildstate.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/hextext.h"
#include "foundation/common/qrsymbol.h"
#include "foundation/common/records/qrcode.h"
#include "widgets/slottables.h"

#include <algorithm>

QrcodeRecord qrcodeEditRecord;

namespace {

// What a new widget encodes until the designer types its own text.
const char *const defaultContent = "http://www.example.com";

// The parameter block: the length byte and 9 payload bytes, 5 words.
constexpr int qrcodeBlockWords = 5;

// The serial command list sends the text in its UTF-8 mode.
constexpr int serialTextUtf8 = 3;

const FieldSpec qrcodeFields[] = {
    field<&QrcodeRecord::parameterAddr>(LineForm::Address).row(1, "parameterAddr"),
    field<&QrcodeRecord::reserved>(LineForm::Decimal).keptWithoutRow(),
    field<&QrcodeRecord::writeAddr>(LineForm::Hex4).row(2, "writeAddr"),
    field<&QrcodeRecord::byteLength>(LineForm::Decimal).row(3, "byteLength"),
    field<&QrcodeRecord::X>(LineForm::Decimal, FieldEnd::CommaOrSemicolon).row(4, "X"),
    field<&QrcodeRecord::Y>(LineForm::Decimal, FieldEnd::CommaOrSemicolon).row(5, "Y"),
    field<&QrcodeRecord::W>(LineForm::Decimal, FieldEnd::CommaOrSemicolon).row(6, "W"),
    field<&QrcodeRecord::H>(LineForm::Decimal, FieldEnd::CommaOrSemicolon).row(7, "H"),
    field<&QrcodeRecord::size50Pixels>(LineForm::Decimal, FieldEnd::CommaOrSemicolon).row(8, "size(50pixels)"),
    field<&QrcodeRecord::content>(LineForm::Text, FieldEnd::CommaOrSemicolon).row(9, "content").mayHoldColons(),
    field<&QrcodeRecord::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
    field<&QrcodeRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
};

void afterRead(QrcodeRecord &r)
{
    r.size50Pixels = static_cast<uint8_t>(std::min<int>(r.size50Pixels, qrcodeLargestSize));
}

// The square follows the size, whatever the table said.
void squareBySize(QrcodeRecord &r)
{
    if (r.size50Pixels == 0) r.size50Pixels = 1;
    r.W = r.H = static_cast<int16_t>(r.size50Pixels * 50);
}

void newDefaults(QrcodeRecord &r, const QVariant &)
{
    r.W = r.H = 100;
    r.size50Pixels = 2;
    r.byteLength = 200;
    r.writeAddr = takeWriteAddress(qrcodeAddressWords);
    r.content = QString::fromLatin1(defaultContent);
}

// The square's side as the table read-back gives it. Every preview is drawn
// at it, not at the line's W x H: a damaged line's W and H would otherwise
// ask for a picture of gigabytes.
int previewSide(const QrcodeRecord &r)
{
    return std::max<int>(r.size50Pixels, 1) * 50;
}

// An empty content shows the widget's name, not a symbol. The page picture
// shows what the module draws: nothing for a size of 0.
QImage qrcodePreview(QrcodeRecord &r, PreviewPurpose purpose, bool *)
{
    if (r.content.isEmpty() || (purpose == PreviewPurpose::PagePicture && r.size50Pixels == 0)) return QImage();
    return qrcode_Paint(r.content, previewSide(r), previewSide(r));
}

KindHooks<QrcodeRecord> qrcodeHooks()
{
    KindHooks<QrcodeRecord> h;
    h.afterRead = afterRead;
    h.newDefaults = newDefaults;
    h.newShowsPreview = true;
    h.preview = qrcodePreview;
    h.previewCondition = [](const QrcodeRecord &r) { return !r.content.isEmpty(); };
    h.derive = squareBySize;
    return h;
}

AddressSpans qrcodeAddressSpans(const QrcodeRecord &r)
{
    return {AddressSpan{r.parameterAddr, uint32_t(qrcodeBlockWords)}, AddressSpan{r.writeAddr, r.byteLength}};
}

SerialCommandCalls qrcodeSerialCommandRows(int page, const QrcodeRecord &r)
{
    return {serialCommandCall(page, r, r.content, r.writeAddr, SerialText, serialTextUtf8)};
}

QByteArray recordBytes(const QrcodeRecord &r)
{
    using L = QrcodeLayout;
    static_assert(L::size == qrcodeFlashBytes, "the QR code's record size");
    const ScreenRect at = screenRect(QRect(r.X, r.Y, r.W, r.H));
    QByteArray bytes;
    RecordWriter out(bytes, L::size);
    putDisplayHead(out, L::code, r.parameterAddr, DisplayHead::lengthOf(L::size));
    out.put(L::writeAddr, r.writeAddr).put(L::byteLength, r.byteLength);
    out.put(L::x, at.x).put(L::y, at.y).put(L::size50Pixels, r.size50Pixels);
    return bytes;
}

// At most limit bytes of the UTF-8 text, never half a character.
QByteArray utf8Cut(const QByteArray &text, int limit)
{
    if (text.size() <= limit) return text;
    int cut = std::max(limit, 0);
    while (cut > 0 && (uint8_t(text.at(cut)) & 0xC0u) == 0x80u) --cut;
    return text.left(cut);
}

// The start text: its bytes to the first zero, no more than the variable
// holds with its zero byte, then that zero byte.
void putContent(const QrcodeRecord &r)
{
    QByteArray text = r.content.toUtf8();
    const int zero = text.indexOf('\0');
    if (zero >= 0) text.truncate(zero);
    const QByteArray kept = utf8Cut(text, int(r.byteLength) - 1);
    if (kept.size() < text.size())
        reportCompileProblem(r.objectName, QStringLiteral(": content is longer than byteLength"));
    if (r.byteLength == 0) return; // no room even for the zero byte
    if (!putVariableBytes(2 * int(r.writeAddr), kept + QByteArray(1, '\0')))
        reportCompileProblem(r.objectName, QStringLiteral(":  more than Max value"));
}

} // namespace

const KindKit<QrcodeRecord> qrcodeKit(qrcodeKind, qrcodeEditRecord, qrcodeFields, qrcodeHooks());

namespace {
const KindFunctions qrcodeFunctions = KindRoles<qrcodeKit>()
                                          .flashRecord<qrcode_FlashRecord>()
                                          // The text's byteLength words from the first free address on.
                                          .pasteVariable<&QrcodeRecord::writeAddr, &QrcodeRecord::byteLength>()
                                          .addressSpans<qrcodeAddressSpans>()
                                          .variableListRows<qrcode_VariableListRows>()
                                          .headerAddress<&QrcodeRecord::writeAddr>()
                                          .serialCommandRows<qrcodeSerialCommandRows>()
                                          .functions();
} // namespace

const WidgetKind qrcodeKind = WidgetKind("qrcode", "QRCode")
                                  .slotTable(qrcodeCapacity, qrcodeWidgets, qrcodeSelected)
                                  .takesAddressWords(qrcodeAddressWords)
                                  .limitMessage("New QRCode id is over the maximum")
                                  .restoreError("Error edit index:")
                                  .labelTables(&qrcodePropertyLabels, &qrcodePropertyLabelsOlder)
                                  .roles(&qrcodeFunctions)
                                  .canvasRules(picturedCanvas)
                                  .compiled(KindBuild::display(9))
                                  .resizeRules(ResizeRules(ResizeRule::Sized).whileSet("content"))
                                  .applyRules(ApplyRules().redraws(PreviewRule::IfCondition).takesPreviewSize())
                                  .sizedByFields()
                                  .headerDefine("_QRCODE_PAGE");

QImage qrcode_Paint(const QString &text, int width, int height)
{
    return qrSymbolImage(text.toUtf8(), width, height);
}

int qrcode_FlashRecord(RecordWriter &out, const QString &line)
{
    const QrcodeRecord r = qrcode_FromCfgLine(line);
    const QByteArray record = recordBytes(r);
    const int start = out.position();
    out.bytes(record);
    putContent(r);
    putRecordBlock(r.objectName, r.parameterAddr, DisplayHead::lengthOf(QrcodeLayout::size), record,
                   QrcodeLayout::blockBytes, ": PRCode parameterAddr + datas are more than Max value");
    return out.position() - start;
}

void qrcode_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &)
{
    const QrcodeRecord r = qrcode_FromCfgLine(line);
    displayRows << variableListRow(
        pagePosition, r.objectName, r.name,
        {hexCell(r.writeAddr), toDecimalText(r.byteLength), hexCell(r.parameterAddr), QStringLiteral("9")});
}
