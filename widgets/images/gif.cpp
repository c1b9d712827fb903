// The gif kind: GIF animations.
#include "widgets/images/gif.h"

#include "catalog/propertylabels.h"
#include "exports/serialcommand.h"
#include "exports/varcontrol.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/hextext.h"
#include "foundation/common/records/gif.h"
#include "foundation/filenames.h"
#include "foundation/foundationstate.h"
#include "foundation/log.h"
#include "foundation/picturelimits.h"
#include "foundation/valuenames.h"
#include "project/projectstate.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

#include <QImageReader>

// Describes a GIF widget by one field table, from which its config line and property table follow,
// and adds what the table cannot express: code repair, preview, flash record and export rows. Text
// read through gifKit passes afterRead, which keeps the start, stop and play-once codes apart.
// gif_FlashRecord and gif_VariableListRows take a line and read it that way first, so they work on
// repaired codes. gifHooks gives the kit its callbacks, gifFunctions gives the kind its build and
// export functions. The record below is shared state: the one the property table is read into.
GifRecord gifEditRecord;

namespace {

// The field table's callbacks receive the common base. The cast is unchecked, so the record passed
// must really be a GifRecord.
const GifRecord &gifOf(const WidgetCommon &record)
{
    return static_cast<const GifRecord &>(record);
}

// playAtStart shows as a switch; only "Enable" reads back as 1.
QString shownPlayAtStart(const WidgetCommon &record)
{
    // A line holding 5 also shows "Enable", so the next read-back of the table turns it into 1.
    return gifOf(record).playAtStart != 0 ? QStringLiteral("Enable") : QStringLiteral("Disable");
}
QString playAtStartFromCell(const WidgetCommon &, const QString &cell)
{
    // The match is exact and case-sensitive: "enable" or an empty cell gives 0.
    return cell == QLatin1String("Enable") ? QStringLiteral("1") : QStringLiteral("0");
}

// The chips VX-510A, VX-510B(MCU) and VX-510B(RGB) draw no GIF as an overlay.
bool chipHasEffects(const WidgetCommon &)
{
    return icTypeIndex < 6 || icTypeIndex > 8;
}

// The general picture editor for "Gif" with only its filter replaced, so that the choice is
// limited to *.gif files.
constexpr CellEditorSpec gifFileEditor()
{
    CellEditorSpec e = pictureEditor("Gif");
    e.filter = "file(*.gif)";
    return e;
}

// The line: these fields, the eight write pairs, then the tail below.
const FieldSpec gifHeadFields[] = {
    field<&GifRecord::parameterAddr>(LineForm::Address).row(1, "parameterAddr"),
    field<&GifRecord::parameterLength>(LineForm::Decimal).keptWithoutRow(),
    field<&GifRecord::WriteAddr>(LineForm::Hex4).row(2, "WriteAddr"),
    // Every read-back makes it 2 again.
    field<&GifRecord::byteLength>(LineForm::Decimal).fixedWithoutRow("2"),
    field<&GifRecord::X>(LineForm::Decimal).row(3, "X"),
    field<&GifRecord::Y>(LineForm::Decimal).row(4, "Y"),
    field<&GifRecord::W>(LineForm::Decimal).row(5, "W"),
    field<&GifRecord::H>(LineForm::Decimal).row(6, "H"),
    field<&GifRecord::startCode>(LineForm::Decimal).row(8, "startCode"),
    field<&GifRecord::stopCode>(LineForm::Decimal).row(9, "stopCode"),
    field<&GifRecord::playAtStart>(LineForm::Decimal)
        .recordRow(10, "playAtStart", shownPlayAtStart, playAtStartFromCell)
        .opens(OptionMenu::EnableDisable),
    field<&GifRecord::interval>(LineForm::Decimal).row(11, "interval(10ms)"),
    field<&GifRecord::gifName>(LineForm::Text).row(12, "gifName").opens(gifFileEditor()),
    field<&GifRecord::dataFormat>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(13, "dataFormat")
        .opens(CellEditor::ImageFormat),
    field<&GifRecord::defaultStatus>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(14, "defaultStatus")
        .opens(OptionMenu::GifStatus),
    field<&GifRecord::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
    field<&GifRecord::playOnceCode>(LineForm::Decimal, FieldEnd::CommaOrSemicolon).emptyIs(-1).row(7, "playOnceCode"),
};
// effects owns row 15 and the pairs start at 16, though on the line the pairs come first. Line
// order follows the order of the runs joined below, not the row numbers.
const FieldSpec gifTailFields[] = {
    // Without its row the read-back leaves it empty: "Disable".
    field<&GifRecord::effects>(LineForm::Switch, FieldEnd::CommaOrSemicolon)
        .row(15, "effects")
        .rowWhile(chipHasEffects)
        .opens(OptionMenu::EnableDisable),
    // No row: every read-back writes it empty, which reads as none.
    field<&GifRecord::pairingLink>(LineForm::PairingLink, FieldEnd::CommaOrSemicolon),
    field<&GifRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
};
// The write pairs: rows from 16 on (15 without the effects row).
const auto gifFields = joinFieldRuns(
    fieldRun(gifHeadFields), writePairFields<&GifRecord::writeAddr, &GifRecord::writeAddr_value, gifWriteCount>(16),
    fieldRun(gifTailFields));

// 0xFFFF hides the GIF, so it can never serve as a code; it wraps to 0. That 0 may already be in
// use, which is why callers finish with freeCode.
uint16_t stepPastFFFF(uint16_t value)
{
    return value == 0xFFFF ? 0 : value;
}

// The first code from c on that is neither 0xFFFF nor one of the two taken.
// The reader's own steps can land on a code already taken (stop 0 with
// play-once 0 gives 1, start 1's code): then the read after the save would
// move it again, and the codes would change at every save. They settle in
// one read instead.
uint16_t freeCode(uint16_t c, uint16_t taken, uint16_t alsoTaken)
{
    while (c == 0xFFFF || c == taken || c == alsoTaken) c = uint16_t(c + 1);
    // At most three values are barred, so the loop ends within three steps: from 65535 with 0 and
    // 1 taken it goes 0, 1, 2 and returns 2.
    return c;
}

// The play-once code against the two codes before it.
uint16_t distinctPlayOnce(int32_t field, uint16_t start, uint16_t stop)
{
    // start and stop must already differ and neither may be 0xFFFF, so afterRead settles them
    // before calling this. The branches choose a candidate; freeCode at the end has the last word.
    uint16_t p;
    if (field < 0) {
        // An empty field arrives as -1. With start 10 and stop 100 it becomes 11.
        p = uint16_t(start + 1);
        // With start 10 and stop 11 the candidate 11 is taken, so 12 is used.
        if (p == stop) p = uint16_t(start + 2);
        // With start 65534 and stop 5 the candidate is 65535, so the code after stop, 6, is used
        // instead.
        if (p == 0xFFFF) p = uint16_t(stop + 1);
    } else if (uint16_t(field) == start) {
        // Field 10 with start 10 moves to 11.
        p = stepPastFFFF(uint16_t(field + 1));
        // If that 11 is the stop code, the next candidate is 12.
        if (p == stop) p = stepPastFFFF(uint16_t(stop + 1));
    } else if (uint16_t(field) == stop) {
        p = stepPastFFFF(uint16_t(stop + 1));
    } else {
        // A code that clashes with neither is kept; only 65535 changes, to 0.
        p = stepPastFFFF(uint16_t(field));
    }
    return freeCode(p, start, stop);
}

// The order matters: start is fixed first, stop is moved away from the final start, and play-once
// is moved away from both.
void afterRead(GifRecord &r)
{
    if (r.startCode == 0xFFFF) r.startCode = 0xFFFE;
    // This must follow the repair of start. Start 65535 with stop 65534 first gives start 65534,
    // the same as stop; stop then becomes 65535 and, on the next line, 0.
    if (r.stopCode == r.startCode) ++r.stopCode;
    r.stopCode = stepPastFFFF(r.stopCode);
    // Stop 65535 with start 0 reads as 0, the start code again.
    r.stopCode = freeCode(r.stopCode, r.startCode, r.startCode);
    r.playOnceCode = distinctPlayOnce(r.playOnceCode, r.startCode, r.stopCode);
    static const QStringList kept{QStringLiteral("Run"), QStringLiteral("Stop"), QStringLiteral("RunOnce")};
    // The comparison is exact, so an empty or differently spelled status also becomes "Disappear".
    if (!kept.contains(r.defaultStatus)) r.defaultStatus = QStringLiteral("Disappear");
}

QImage gifPreview(GifRecord &r, PreviewPurpose, bool *)
{
    return gif_FirstFrame(r);
}

// The parameter block touches 27 words; the variable byteLength words.
AddressSpans gifAddressSpans(const GifRecord &r)
{
    return AddressSpans{AddressSpan{r.parameterAddr, parameterBlockWords(GifLayout::blockBytes)},
                        AddressSpan{r.WriteAddr, r.byteLength}};
}

// The one frame: the start value the image gives the control variable (by
// defaultStatus), not startCode, which would play a GIF set to Stop.
SerialCommandCalls gifSerialCommandRows(int page, const GifRecord &r)
{
    return {serialCommandCall(page, r, QString::number(gif_InitialValue(r)), r.WriteAddr, SerialNumber, SerialShort)};
}

// The set writes, which the conversion numbers when there are two or more.
VarControlLists gifVarControlLists(const GifRecord &r)
{
    return endWriteLists(r.writeAddr.data(), r.writeAddr_value.data(), gifWriteCount);
}

KindHooks<GifRecord> gifHooks()
{
    KindHooks<GifRecord> h;
    h.afterRead = afterRead;
    // Takes one address word for the new widget, the same count the kind declares with
    // takesAddressWords(1); change both together.
    h.newDefaults = [](GifRecord &r, const QVariant &) { r.WriteAddr = takeWriteAddress(1); };
    h.preview = gifPreview;
    h.previewCondition = [](const GifRecord &r) { return !r.gifName.isEmpty(); };
    h.derive = [](GifRecord &r) { appendLog(QStringLiteral("gifImage: ") + r.gifName); };
    return h;
}

QByteArray recordBytes(const GifRecord &r)
{
    using L = GifLayout;
    static_assert(L::size == gifFlashBytes, "the gif's record size");
    const ScreenRect at = screenRect(QRect(r.X, r.Y, r.W, r.H));
    // Only the exact text "Enable" sets the overlay bit, which travels inside the head's length
    // value.
    const bool overlap = r.effects == QLatin1String("Enable");
    const int format = imageFormatCode(r.dataFormat);
    QByteArray bytes;
    RecordWriter out(bytes, L::size);
    putDisplayHead(out, L::code, r.parameterAddr, DisplayHead::lengthOf(L::size) | (overlap ? L::overlapBit : 0));
    out.put(L::WriteAddr, r.WriteAddr).put(L::x, at.x).put(L::y, at.y).put(L::width, at.w).put(L::height, at.h);
    out.put(L::gifNumber, iconNumberOf(r.gifName));
    out.put(L::playAtStart, r.playAtStart).put(L::interval, r.interval);
    out.put(L::startCode, r.startCode).put(L::stopCode, r.stopCode);
    // A name without a format code gives a negative number, written as 32; casting -1 directly
    // would write 255.
    out.put(L::dataFormat, uint8_t(format < 0 ? 32 : format));
    // After a read the value lies in 0..65535, so the cast loses nothing. An unread record's -1
    // would become 0xFFFF, the value that hides the GIF.
    out.put(L::playOnceCode, uint16_t(r.playOnceCode));
    // All eight pairs are written, unset ones as they stand with address 0xFFFF, so the record's
    // size never varies.
    for (int k = 0; k < L::writeCount; ++k)
        out.put(L::writeAddress(k), r.writeAddr[size_t(k)]).put(L::writeValue(k), r.writeAddr_value[size_t(k)]);
    out.put(L::pairingLink, r.pairingLink);
    return bytes;
}

} // namespace

// Objects in one source file that need run-time set-up are built in the order of their
// definitions. The edit record and the field runs must therefore stay above the kit that uses
// them.
const KindKit<GifRecord> gifKit(gifKind, gifEditRecord, gifFields, gifHooks());

namespace {
const KindFunctions gifFunctions = KindRoles<gifKit>()
                                       .flashRecord<gif_FlashRecord>()
                                       .varControlLine<gif_VarControlLine>()
                                       .addressSpans<gifAddressSpans>()
                                       .pasteWriteAddress<&GifRecord::WriteAddr>()
                                       .variableListRows<gif_VariableListRows>()
                                       .headerAddress<&GifRecord::WriteAddr>()
                                       .serialCommandRows<gifSerialCommandRows>()
                                       .varControlLists<gifVarControlLists>()
                                       .functions();
} // namespace

const WidgetKind gifKind = WidgetKind("gif", "Gif")
                               .slotTable(gifCapacity, gifWidgets, gifSelected)
                               .takesAddressWords(1)
                               .limitMessage("New Gif id is over the maximum")
                               .restoreError("Error gif index:")
                               .labelTables(&gifPropertyLabels, &gifPropertyLabelsOlder)
                               .roles(&gifFunctions)
                               .canvasRules(picturedCanvas)
                               .compiled(KindBuild::display(2).host(1))
                               .resizeRules(ResizeRules(ResizeRule::Sized).whileSet("gifName"))
                               .applyRules(ApplyRules()
                                               .redraws(PreviewRule::IfCondition)
                                               .takesPreviewSize()
                                               .showsWithoutPreview(ApplyText::ObjectName))
                               .headerDefine("_GIF_PAGE");

QImage gif_LoadFirstFrame(const QString &path)
{
    // Qt's reader allocates the declared screen before the first pixel.
    if (path.isEmpty() || checkGifHead(path) != GifHead::Usable) return QImage();
    QImageReader reader(path, "gif");
    // The declared size is checked before read, because decoding is what allocates the picture.
    if (!hasUsableDeclaredSize(reader, path)) return QImage();
    QImage frame;
    // A failed read returns a fresh null image, not whatever the decoder left in frame.
    if (!reader.read(&frame)) return QImage();
    return frame;
}

QImage gif_FirstFrame(const GifRecord &record)
{
    // A name with a folder part could lead the search out of the Gif folder.
    if (!isBareFileName(record.gifName)) return QImage();
    return gif_LoadFirstFrame(findFileInFolder(projectDir + QStringLiteral("Gif/"), record.gifName));
}

uint16_t gif_InitialValue(const GifRecord &r)
{
    // The status is mapped to an index; index 2 and anything unknown leave the switch and get the
    // hidden start computed below.
    switch (gifEndModeIndex(r.defaultStatus)) {
    case 0: return r.startCode;
    case 1: return r.stopCode;
    case 3: return uint16_t(r.playOnceCode);
    default: break;
    }
    // The hidden start must be none of the codes, or the GIF would play.
    uint16_t v = uint16_t((uint32_t(r.startCode) + r.stopCode) / 2);
    while (v == r.startCode || v == r.stopCode || v == uint16_t(r.playOnceCode) || v == 0xFFFF) ++v;
    // Start 10 and stop 100 give 55. Start 10, stop 11 and play-once 12 give 10, which steps past
    // all three codes to 13. Near the top, start 65534 and stop 65533 step past 65535 and wrap to
    // 0, or to 1 if play-once is 0.
    return v;
}

int gif_FlashRecord(RecordWriter &out, const QString &line)
{
    const GifRecord r = gif_FromCfgLine(line);
    // Built in its own array first, because the parameter block below is made from the same bytes.
    const QByteArray record = recordBytes(r);
    const int start = out.position();
    out.bytes(record);
    putInitialValue(r.objectName, r.WriteAddr, gif_InitialValue(r));
    // The length byte is taken from the finished record, so block and record agree on it.
    putRecordBlock(r.objectName, r.parameterAddr, uint8_t(record.at(DisplayHead::length.offset)), record,
                   GifLayout::blockBytes, ": Gif parameterAddr + datas are more than Max value");
    // Counts only what went into out, which may already hold other records; the initial value and
    // the parameter block go to the variable image.
    return out.position() - start;
}

QStringList gif_WriteAddrList(const GifRecord &r)
{
    return endWriteTexts(r.writeAddr.data(), r.writeAddr_value.data(), gifWriteCount);
}

QString gif_VarControlLine(const GifRecord &r)
{
    LineWriter line(r.objectName);
    line.add(toHexText(r.parameterAddr, 4)).add(toDecimalText(r.parameterLength)).add(toHexText(r.WriteAddr, 4));
    line.add(toDecimalText(r.byteLength));
    for (const int16_t side : {r.X, r.Y, r.W, r.H}) line.add(toDecimalText(side));
    line.add(toDecimalText(r.startCode)).add(toDecimalText(r.stopCode));
    line.add(toDecimalText(r.playAtStart)).add(toDecimalText(r.interval));
    // The fields follow the order of the config line, where playOnceCode comes after name and not
    // beside the other codes.
    line.add(r.gifName).add(r.dataFormat).add(r.defaultStatus).add(r.name).add(toDecimalText(r.playOnceCode));
    line.add(QStringLiteral("200"));
    addEndWrites(line, r.writeAddr.data(), r.writeAddr_value.data(), gifWriteCount);
    line.add(toHexText(r.pairingLink, 4)).add(toDecimalText(r.lock));
    return line.widgetLine();
}

void gif_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &)
{
    // The list gets one row appended and keeps its earlier ones; the touch list gets none.
    const GifRecord r = gif_FromCfgLine(line);
    displayRows << variableListRow(
        pagePosition, r.objectName, r.name,
        {hexCell(r.WriteAddr), toDecimalText(r.byteLength), hexCell(r.parameterAddr), QStringLiteral("53")});
}
