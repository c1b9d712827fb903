// The pngNumber kind: image-digit numbers.
#include "widgets/text/pngNumber.h"

#include "catalog/propertylabels.h"
#include "exports/serialcommand.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/hextext.h"
#include "foundation/common/records/pngNumber.h"
#include "foundation/foundationstate.h"
#include "foundation/resourcelists.h"
#include "foundation/valuenames.h"
#include "project/projectstate.h"
#include "widgets/digitpictures.h"
#include "widgets/slottables.h"
#include "widgets/text/fonttext.h"
#include "widgets/text/numbervalue.h"

#include <QHash>
#include <QPainter>
#include <algorithm>

// Defines the kind whose number is drawn with a run of digit pictures, from its text line to
// preview, flash record and list rows. The field table drives the line and the property table, the
// hooks add what the table cannot express, and pngNumberKit joins both with the shared edit
// record. Painting adds each digit code to the number of the first picture to find the file to
// draw. Both flash writers read the line back into a record, lay out its bytes once and leave
// placing the record, start value and parameter block to putNumberRecord.
PngNumberRecord pngNumberEditRecord;

namespace {

// --- Field table: the line's 18 fields in order ------------------------------

const FieldSpec pngNumberFields[] = {
    field<&PngNumberRecord::parameterAddr>(LineForm::Address).row(1, "parameterAddr"),
    field<&PngNumberRecord::writeAddr>(LineForm::Hex4).row(2, "writeAddr"),
    field<&PngNumberRecord::byteLength>(LineForm::Decimal).row(3, "byteLength"),
    field<&PngNumberRecord::X>(LineForm::Decimal).row(4, "X"),
    field<&PngNumberRecord::Y>(LineForm::Decimal).row(5, "Y"),
    field<&PngNumberRecord::W>(LineForm::Decimal).row(6, "W"),
    field<&PngNumberRecord::H>(LineForm::Decimal).row(7, "H"),
    field<&PngNumberRecord::integerDigit>(LineForm::Decimal).row(8, "integerDigit"),
    field<&PngNumberRecord::decimalDigit>(LineForm::Decimal).row(9, "decimalDigit"),
    field<&PngNumberRecord::dataType>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(10, "dataType")
        .opens(OptionMenu::DataType),
    field<&PngNumberRecord::alignment>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(11, "alignment")
        .opensAlignments(3),
    field<&PngNumberRecord::firstIcon>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(12, "firstIcon")
        .opensPicture("Icon", IconEnd::First, "lastIcon"),
    field<&PngNumberRecord::lastIcon>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(13, "lastIcon")
        .opensPicture("Icon", IconEnd::Last, "firstIcon"),
    field<&PngNumberRecord::defaultNumber>(LineForm::Text, FieldEnd::CommaOrSemicolon).row(14, "defaultNumber"),
    field<&PngNumberRecord::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
    field<&PngNumberRecord::leadingZero>(LineForm::Switch, FieldEnd::CommaOrSemicolon)
        .row(15, "leadingZero")
        .opens(OptionMenu::EnableDisable),
    // No row: every read-back leaves it empty, which reads as no pairing.
    field<&PngNumberRecord::pairingLink>(LineForm::PairingLink, FieldEnd::CommaOrSemicolon),
    field<&PngNumberRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
};

// Field of leadingZero, after which the variable-control row has two more.
constexpr int pngNumberLeadingZeroField = 15;

// One test serves both the preview hook and previewCondition, so the decision to redraw and the
// decision to paint cannot disagree.
const auto bothPicturesSet = kit::textsSet<&PngNumberRecord::firstIcon, &PngNumberRecord::lastIcon>;

// The canvas shows the preview only with both pictures named; otherwise the
// label keeps its name.
QImage pngNumberPreview(PngNumberRecord &r, PreviewPurpose, bool *)
{
    return bothPicturesSet(r) ? pngNumber_Paint(r) : QImage();
}

// The order of concerns here is reading, creating, previewing and deriving. A line that was read
// is normalised before use, since the preview and the flash writer parse defaultNumber and look up
// dataType as they stand.
KindHooks<PngNumberRecord> pngNumberHooks()
{
    KindHooks<PngNumberRecord> h;
    h.afterRead = normaliseNumberRecord<PngNumberRecord>;
    h.newDefaults = [](PngNumberRecord &r, const QVariant &) { r.writeAddr = takeWriteAddress(pngNumberAddressWords); };
    h.preview = pngNumberPreview;
    h.previewCondition = bothPicturesSet;
    // byteLength follows dataType whatever was in the field before, so "int" gives 4.
    h.derive = [](PngNumberRecord &r) { r.byteLength = byteLengthOfType(r.dataType); };
    // The index counts the field table from 0, so it must change when a field is added or removed
    // ahead of leadingZero.
    h.varControlAfter = pngNumberLeadingZeroField;
    h.varControlFields = "0xFFFF,0xFFFF";
    return h;
}

// Reports the whole run from first to last picture, not just the pictures that defaultNumber
// happens to need, because the variable can show other digits later.
PictureUse pngNumberPictures(const PngNumberRecord &r)
{
    return PictureUse::range(r.firstIcon, r.lastIcon, IconMessageRow::Range);
}

// The next free write address: the 15 block bytes touch 8 words (7 would
// leave the last to a new widget); the variable counts the 4 words a new
// widget takes.
AddressSpans pngNumberAddressSpans(const PngNumberRecord &r)
{
    // Four words are 8 bytes, the widest value putNumberStartValue writes, so a change of dataType
    // cannot push the variable beyond its span.
    return {AddressSpan{r.parameterAddr, parameterBlockWords(PngNumberFlashLayout::blockBytes)},
            AddressSpan{r.writeAddr, uint32_t(pngNumberAddressWords)}};
}

} // namespace

// --- Kit and row --------------------------------------------------------------

const KindKit<PngNumberRecord> pngNumberKit(pngNumberKind, pngNumberEditRecord, pngNumberFields, pngNumberHooks());

namespace {
// numberVariableRoles supplies the paste rule, header address and serial command row. Added here
// are the roles that depend on this kind's own layout, pictures and rows.
const KindFunctions pngNumberFunctions = numberVariableRoles<pngNumberKit>()
                                             .flashRecord<pngNumber_FlashRecord>()
                                             .vicePageRecord<pngNumber_VicePageRecord>()
                                             .pictureUse<pngNumberPictures>()
                                             .addressSpans<pngNumberAddressSpans>()
                                             .variableListRows<pngNumber_VariableListRows>()
                                             .functions();
} // namespace

// The resize rule names the same two fields as bothPicturesSet; a change to one condition needs
// the same change in the other. Likewise pngNumberAddressWords is shared with newDefaults and the
// address spans, so that reserved and counted words agree.
const WidgetKind pngNumberKind = WidgetKind("pngNumber", "PngNumber")
                                     .slotTable(pngNumberCapacity, pngNumberWidgets, pngNumberSelected)
                                     .takesAddressWords(pngNumberAddressWords)
                                     .limitMessage("New pngNumber id is over the maximum")
                                     .restoreError("Error edit index:")
                                     .labelTables(&pngNumberPropertyLabels, &pngNumberPropertyLabelsOlder)
                                     .roles(&pngNumberFunctions)
                                     .canvasRules(picturedCanvas)
                                     .compiled(KindBuild::display(9).pairs(ViceRule::Plain))
                                     .resizeRules(ResizeRules(ResizeRule::WidthThenSized)
                                                      .whileBothSet("firstIcon", "lastIcon")
                                                      .logs("MoveUP pngNumber0:%name"))
                                     .applyRules(ApplyRules().redraws(PreviewRule::IfCondition).takesPreviewSize())
                                     .headerDefine("_PNGNUMBER_PAGE");

void pngNumber_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &)
{
    const PngNumberRecord r = pngNumber_FromCfgLine(line);
    // The block size comes from the flash layout, so the list shows the same byte count that the
    // record writer passes on. A number adds no touch row.
    displayRows << numberVariableListRow(pagePosition, r, PngNumberFlashLayout::blockBytes);
}

// --- Preview ----------------------------------------------------------------

namespace {

// The pictures of one preview, each read once: the folder's file of each
// number, as the build's icon table takes it.
class DigitPictures {
public:
    // Maps picture numbers to file names without opening a file; images are loaded when first
    // asked for.
    explicit DigitPictures(const QStringList &names) : files(firstFileOfNumbers(names)) {}

    bool has(int number) const { return files.contains(number); }
    const QImage &picture(int number)
    {
        auto it = loaded.find(number);
        // A picture that fails to load is stored as well, so its file is tried once per preview.
        // The returned reference points into the hash; use it before requesting a picture that is
        // not loaded yet.
        if (it == loaded.end()) it = loaded.insert(number, pngNumber_LoadIcon(files.value(number)));
        return *it;
    }
    // A number without a file has width 0 and is not loaded. A file that cannot be read gives a
    // null image, whose width is 0 as well.
    int width(int number) { return has(number) ? picture(number).width() : 0; }

private:
    QHash<int, QString> files;
    QHash<int, QImage> loaded;
};

} // namespace

QImage pngNumber_LoadIcon(const QString &fileName)
{
    return iconFilePicture(projectDir, fileName);
}

QVector<uint8_t> pngNumber_PreviewCodes(const PngNumberRecord &r)
{
    // leadingZero counts as on for the exact text "Enable" and as off for anything else.
    return digitPictureCodes(r.defaultNumber, r.integerDigit, r.decimalDigit, r.leadingZero == QLatin1String("Enable"));
}

QImage pngNumber_Paint(const PngNumberRecord &r)
{
    const QStringList names = listImageFiles(projectDir + QStringLiteral("Icon/"));
    const int first = leadingFourDigitNumber(r.firstIcon);
    const int last = leadingFourDigitNumber(r.lastIcon);
    // A first picture without a number gives the module no pictures either.
    if (!names.contains(r.firstIcon) || first < 0 || first >= last) return blankPreview(r.W, r.H);

    DigitPictures pictures(names);
    // Loaded by its exact name, as two files may carry the same number. Its height becomes the
    // height of both preview and strip, whatever H says.
    const QImage digit = pngNumber_LoadIcon(r.firstIcon);
    const QVector<uint8_t> codes = pngNumber_PreviewCodes(r);
    // Codes are offsets from the first picture: with first 20, code 3 takes the width of picture
    // 23. The sum is 64-bit and is narrowed to int only after it is known to fit W.
    const int64_t stripWidth =
        digitStripWidth(codes, digit.width(), [&](uint8_t code) { return pictures.width(first + code); });

    QImage preview = blankPreview(r.W, digit.height());
    // QPainter cannot draw on a null image, so this returns before one is opened.
    if (preview.isNull()) return preview;
    const QImage none;
    // The lambda returns a reference, which is why the empty image must be a named local that
    // outlives the call, not a temporary.
    const QImage strip = digitStrip(codes, stripWidth, digit.height(), [&](uint8_t code) -> const QImage & {
        return pictures.has(first + code) ? pictures.picture(first + code) : none;
    });
    if (strip.isNull()) return preview;
    int x = 0;
    // With W 100 and a strip of 60, the middle starts at 20 and the right at 40. A strip wider
    // than W ignores alignment, starts at 0 and loses its right end, where a computed x would be
    // negative.
    if (stripWidth <= r.W) {
        const int align = horizontalAlignmentIndex(r.alignment);
        if (align == 1) x = int((r.W - stripWidth) / 2);
        else if (align == 2) x = int(r.W - stripWidth);
    }
    QPainter p(&preview);
    p.drawImage(x, 0, strip);
    return preview;
}

// --- Flash and vice-page records -------------------------------------------

namespace {

// The order is that of StartValueMessages: one or eight bytes first, then two or four. Both
// members are plain strings, so the compiler would not notice a swap.
constexpr StartValueMessages pngNumberStartValueMessages{": write address is more than Max value",
                                                         ":  more than Max value"};

QByteArray flashRecordOf(const PngNumberRecord &r)
{
    using F = PngNumberFlashLayout;
    // Ties the layout to the constant that the writers return, so a changed layout fails to
    // compile instead of giving a wrong count.
    static_assert(F::size == pngNumberRecordBytes, "the record's size");
    QByteArray bytes;
    RecordWriter out(bytes, F::size);
    putDisplayHead(out, F::code, r.parameterAddr, DisplayHead::lengthOf(F::size));
    // The stored position is the alignment point after rotation, not the widget's corner, so it
    // depends on W and alignment as well as X and Y.
    const ScreenPoint anchor = alignedTextAnchor(r, horizontalAlignmentIndex(r.alignment));
    const uint8_t zeros = r.leadingZero == QLatin1String("Enable") ? F::leadingZeroBit : 0x00;
    const uint8_t align = uint8_t(horizontalAlignmentIndex(r.alignment)) & F::alignmentMask;
    out.put(F::writeAddr, r.writeAddr).put(F::dataType, uint8_t(dataTypeCode(r.dataType)));
    out.put(F::x, anchor.x).put(F::y, anchor.y);
    out.put(F::integerDigit, r.integerDigit).put(F::decimalDigit, r.decimalDigit);
    // Alignment and the leading zero flag share this byte; the mask confines the alignment index
    // to its own bits before the two are joined.
    out.put(F::alignment, uint8_t(align | zeros));
    out.put(F::firstIcon, iconNumberOf(r.firstIcon)).put(F::lastIcon, iconNumberOf(r.lastIcon));
    // The link always goes to its page position here; putNumberRecord moves it to the front for a
    // vice page.
    out.put(F::pairingLink, r.pairingLink);
    return bytes;
}

int writePngNumberRecord(RecordWriter &out, const QString &line, bool vice)
{
    const PngNumberRecord r = pngNumber_FromCfgLine(line);
    const NumberRecordForm form{PngNumberFlashLayout::pairingLink, PngNumberFlashLayout::blockBytes,
                                pngNumberStartValueMessages,
                                ": PngNumber parameterAddr + datas are more than Max value"};
    // The scaled start value is the one the serial command row uses as well: "1.5" with two
    // decimals is 150 in both.
    putNumberRecord(out, flashRecordOf(r), vice, form, r.objectName, r.writeAddr, r.dataType,
                    fixedPointValue(r.defaultNumber, r.decimalDigit), r.parameterAddr);
    // The count is the same for both forms and does not tell whether a problem was reported.
    return pngNumberRecordBytes;
}

} // namespace

// Page and vice page go through one writer, so they differ in the place of the pairing link and
// not in start value or parameter block.
int pngNumber_FlashRecord(RecordWriter &out, const QString &line)
{
    return writePngNumberRecord(out, line, false);
}

int pngNumber_VicePageRecord(RecordWriter &out, const QString &line)
{
    return writePngNumberRecord(out, line, true);
}
