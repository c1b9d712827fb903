// The uitimer kind: timers.
#include "widgets/clocks/uitimer.h"

#include "catalog/propertylabels.h"
#include "exports/serialcommand.h"
#include "exports/varcontrol.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/hextext.h"
#include "foundation/common/records/uitimer.h"
#include "foundation/foundationstate.h"
#include "foundation/valuenames.h"
#include "project/widgetline.h"
#include "widgets/digitpictures.h"
#include "widgets/slottables.h"

// Describes the timer to the widget framework and turns its line into a preview, a flash record,
// start values and several exports. A timer owns three variables, preset, count and control, and
// most functions here carry each one's address and start value together. The field table drives
// reading, writing and the property table, with the control value shown as menu text and parsed
// back. The preview draws the start count from a set of digit pictures, while compiling writes the
// record first, then the three start values, then the parameter block. Screen rotation and the
// project folder come from shared state.
UitimerRecord uitimerEditRecord;

namespace {

// --- Field table: the line's 36 fields in order ------------------------------

QString shownControl(const WidgetCommon &record)
{
    // The cast holds only because this function is named in the timer's own field table, where the
    // record is a UitimerRecord.
    return uitimer_FormatControlCode(static_cast<const UitimerRecord &>(record).controlValue);
}
QString controlFromCell(const WidgetCommon &, const QString &shown)
{
    // Returns a number as text, the form a Decimal field is read from. A stored control value
    // above 3 is shown as entry 3, so it comes back from the table as 3 and not as it was.
    return QString::number(uitimer_ParseControlCode(shown));
}

// The line: these fields, the eight end writes, then the lock.
const FieldSpec uitimerHeadFields[] = {
    field<&UitimerRecord::parameterAddr>(LineForm::Address).row(1, "parameterAddr"),
    field<&UitimerRecord::X>(LineForm::Decimal).row(2, "X"),
    field<&UitimerRecord::Y>(LineForm::Decimal).row(3, "Y"),
    field<&UitimerRecord::W>(LineForm::Decimal).row(4, "W"),
    field<&UitimerRecord::H>(LineForm::Decimal).row(5, "H"),
    field<&UitimerRecord::presetAddr>(LineForm::Hex4).row(6, "presetAddr"),
    field<&UitimerRecord::presetValue>(LineForm::Decimal).row(7, "presetAddr_value"),
    field<&UitimerRecord::countAddr>(LineForm::Hex4).row(8, "countAddr"),
    field<&UitimerRecord::countValue>(LineForm::Decimal).row(9, "countAddr_value"),
    field<&UitimerRecord::controlAddr>(LineForm::Hex4).row(10, "controlAddr"),
    field<&UitimerRecord::controlValue>(LineForm::Decimal)
        .recordRow(11, "controlAddr_value", shownControl, controlFromCell)
        .opens(OptionMenu::TimerCommand),
    field<&UitimerRecord::firstIcon>(LineForm::Text)
        .row(12, "firstIcon")
        .opensPicture("Icon", IconEnd::First, "lastIcon"),
    field<&UitimerRecord::lastIcon>(LineForm::Text)
        .row(13, "lastIcon")
        .opensPicture("Icon", IconEnd::Last, "firstIcon"),
    field<&UitimerRecord::displayFormat>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(14, "displayFormat")
        .mayHoldColons()
        .opens(OptionMenu::TimeFormat),
    field<&UitimerRecord::countMode>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(15, "countMode")
        .opens(OptionMenu::PlusMinus),
    // The display kinds keep their switch words as written.
    field<&UitimerRecord::globalCounting>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(16, "globalCounting")
        .opens(OptionMenu::EnableDisable),
    field<&UitimerRecord::reportToHost>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(17, "reportToHost")
        .opens(OptionMenu::EnableDisable),
    field<&UitimerRecord::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
};
// Kept apart from the head because the end writes stand between name and lock in the line. Joining
// the runs in another order would misread saved lines.
const FieldSpec uitimerTailFields[] = {
    field<&UitimerRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon).newerOnly(),
};
// The end writes in rows 18 to 33; an empty field is 0xFFFF.
const auto uitimerFields =
    joinFieldRuns(fieldRun(uitimerHeadFields),
                  writePairFields<&UitimerRecord::writeAddr, &UitimerRecord::writeValue, uitimerWriteCount>(
                      18, FieldEnd::CommaOrSemicolon),
                  fieldRun(uitimerTailFields));

// Used by the preview hook and registered as its condition, so both follow the same rule;
// whileBothSet in the kind's row names the same two fields.
const auto bothPicturesSet = kit::textsSet<&UitimerRecord::firstIcon, &UitimerRecord::lastIcon>;

// The canvas shows the preview only with both pictures named; otherwise the
// label keeps its name. The page picture shows no timer.
QImage uitimerPreview(UitimerRecord &r, PreviewPurpose purpose, bool *)
{
    return bothPicturesSet(r) && purpose != PreviewPurpose::PagePicture ? uitimer_Paint(r) : QImage();
}

KindHooks<UitimerRecord> uitimerHooks()
{
    KindHooks<UitimerRecord> h;
    // Reserves the block of words once and hands it out in the order preset, count, control: from
    // 0x1000 they get 0x1000, 0x1001 and 0x1002. Separate reservations would not promise
    // neighbouring addresses by themselves.
    h.newDefaults = [](UitimerRecord &r, const QVariant &) {
        const uint16_t first = takeWriteAddress(uitimerAddressWords);
        r.presetAddr = first;
        r.countAddr = uint16_t(first + 1);
        r.controlAddr = uint16_t(first + 2);
    };
    h.preview = uitimerPreview;
    h.previewCondition = bothPicturesSet;
    return h;
}

// Shares the clock's message row, so a change to that row's wording reaches both kinds.
PictureUse uitimerPictures(const UitimerRecord &r)
{
    return PictureUse::range(r.firstIcon, r.lastIcon, IconMessageRow::Rtc);
}

// The next free write address: the 25 words the block's 49 bytes touch and
// the three variables.
AddressSpans uitimerAddressSpans(const UitimerRecord &r)
{
    return {AddressSpan{r.parameterAddr, parameterBlockWords(UitimerLayout::blockBytes)},
            AddressSpan{r.controlAddr, 1u}, AddressSpan{r.presetAddr, 1u}, AddressSpan{r.countAddr, 1u}};
}

// A pasted timer's variables from the first free address on, the count first.
int pasteWords(const UitimerRecord &)
{
    return uitimerAddressWords;
}
// The order differs from that of a new timer, where the preset comes first. Code must therefore
// read the three addresses from the record and never work out one from another.
void pasteAssign(UitimerRecord &r, uint16_t first)
{
    r.countAddr = first;
    r.presetAddr = uint16_t(first + 1);
    r.controlAddr = uint16_t(first + 2);
}

VarControlLists uitimerVarControlLists(const UitimerRecord &r)
{
    return endWriteLists(r.writeAddr.data(), r.writeValue.data(), uitimerWriteCount);
}

// The three variables' start values, each sent as a short (a value above
// 32767 goes as it stands, which the frame writes as 0).
SerialCommandCalls uitimerSerialCommandRows(int page, const UitimerRecord &r)
{
    const struct {
        const char *name;
        uint16_t address;
        uint16_t value;
    } rows[] = {{"preset_Addr", r.presetAddr, r.presetValue},
                {"calc_Addr", r.countAddr, r.countValue},
                {"ctrl_Addr", r.controlAddr, r.controlValue}};
    SerialCommandCalls calls;
    for (const auto &row : rows) {
        // The call is first built from the whole record, then its name is replaced by the
        // variable's, which tells the three rows of one timer apart.
        SerialCommandCall call =
            serialCommandCall(page, r, QString::number(row.value), row.address, SerialNumber, SerialShort);
        call.name = QString::fromLatin1(row.name);
        calls << call;
    }
    return calls;
}

} // namespace

// --- Kit and row --------------------------------------------------------------

const KindKit<UitimerRecord> uitimerKit(uitimerKind, uitimerEditRecord, uitimerFields, uitimerHooks());

namespace {
const KindFunctions uitimerFunctions = KindRoles<uitimerKit>()
                                           .flashRecord<uitimer_FlashRecord>()
                                           .pictureUse<uitimerPictures>()
                                           .pasteAddresses<pasteWords, pasteAssign>()
                                           .addressSpans<uitimerAddressSpans>()
                                           .varControlLine<uitimer_VarControlLine>()
                                           .varControlLists<uitimerVarControlLists>()
                                           .variableListRows<uitimer_VariableListRows>()
                                           .serialCommandRows<uitimerSerialCommandRows>()
                                           .functions();
} // namespace

// The same uitimerAddressWords is used here, for a new timer's reservation and for a paste; a
// fourth variable would need that constant and both assignments changed together.
const WidgetKind uitimerKind = WidgetKind("uitimer", "UITimer")
                                   .slotTable(uitimerCapacity, uitimerWidgets, uitimerSelected)
                                   .takesAddressWords(uitimerAddressWords)
                                   .limitMessage("New UITimer id is over the maximum")
                                   .restoreError("Error edit index:")
                                   .labelTables(&uitimerPropertyLabels, &uitimerPropertyLabelsOlder)
                                   .roles(&uitimerFunctions)
                                   .canvasRules(picturedCanvas)
                                   .compiled(KindBuild::display(9))
                                   .resizeRules(ResizeRules(ResizeRule::Sized).whileBothSet("firstIcon", "lastIcon"))
                                   .applyRules(ApplyRules().redraws(PreviewRule::IfCondition).takesPreviewSize());

// --- Control texts ----------------------------------------------------------------

QString uitimer_FormatControlCode(unsigned value)
{
    // The digit and colon opening each text are what uitimer_ParseControlCode looks for, so the
    // wording may change but the prefix may not. Every value from 3 up gets the last text.
    switch (value) {
    case 0: return QStringLiteral("0:Pause the timer");
    case 1: return QStringLiteral("1:Start the timer");
    case 2: return QStringLiteral("2:Cancel the timer");
    default: return QStringLiteral("3:Show timer at pause state");
    }
}

int uitimer_ParseControlCode(const QString &text)
{
    // Only the prefix counts: "1:Start the timer" gives 1, while "1" without its colon, "10:" or
    // an empty text matches nothing and gives 3.
    for (int code = 0; code < 3; ++code)
        if (text.startsWith(QString::number(code) + QLatin1Char(':'))) return code;
    return 3;
}

// --- Preview ----------------------------------------------------------------------

namespace {

// Places of the run: the digits 0..9, then the colon.
constexpr int colonPlace = 10;

// The digits of the seconds alone: as many as the preset has (0 for 0, at most 5).
int presetDigits(uint16_t preset)
{
    // Counts by dividing down to 0: 90 takes two rounds, 65535 five, and 0 none. The zero result
    // matters to the callers, which then draw no digits and ask for a width of 0.
    int n = 0;
    for (uint32_t v = preset; v > 0; v /= 10) ++n;
    return n;
}

// The places drawn for the count, in order.
QVector<uint8_t> countPlaces(int format, uint16_t count, uint16_t preset)
{
    // The count is in seconds: 3725 splits into 1 hour, 2 minutes and 5 seconds. The largest
    // 16-bit count, 65535, is 18:12:15, so two digits are enough for the hours.
    const int hours = count / 3600, minutes = count % 3600 / 60, seconds = count % 60;
    QVector<uint8_t> places;
    auto two = [&places](int v) { places << uint8_t(v / 10 % 10) << uint8_t(v % 10); };
    switch (format) {
    case 1:
        two(hours);
        places << colonPlace;
        two(minutes);
        places << colonPlace;
        two(seconds);
        break;
    case 2:
        two(hours);
        places << colonPlace;
        two(minutes);
        break;
    case 3:
        // The hours are left out, not added to the minutes: a count of 3725 shows 02:05 in this
        // format.
        two(minutes);
        places << colonPlace;
        two(seconds);
        break;
    case 4: {
        // The preset fixes the number of digits, so the strip keeps its width while the count
        // changes. With a preset of 90, a count of 7 gives 0, 7, and 125 gives 2, 5, its hundreds
        // lost. For a preset of 0 the loop doesn't run and nothing is divided.
        const int n = presetDigits(preset);
        int scale = 1;
        for (int i = 1; i < n; ++i) scale *= 10;
        for (int i = 0; i < n; ++i, scale /= 10) places << uint8_t(count / scale % 10);
        break;
    }
    default: break;
    }
    return places;
}

} // namespace

QImage uitimer_LoadIconImage(const QString &fileName)
{
    return iconFilePicture(projectDir, fileName);
}

QImage uitimer_Paint(const UitimerRecord &r)
{
    IconRunByPlace run(r.firstIcon);
    const int format = timerFormatIndex(r.displayFormat);
    // An unknown folder entry or format 0 leaves a blank picture of the timer's own size, so its
    // rectangle on the canvas is kept.
    if (!run.found() || format == 0) return blankPreview(r.W, r.H);
    // A difference of 9 is just enough for the ten digits: 100 to 109 passes, 100 to 108 doesn't.
    // The colon at place 10 isn't required by this test.
    if (leadingFourDigitNumber(r.lastIcon) - leadingFourDigitNumber(r.firstIcon) < 9) return blankPreview(20, 20);

    const QImage &zero = run.picture(0);
    const int64_t w = zero.width(), c = run.width(colonPlace);
    int64_t width = 0;
    // Each width must match the number of places countPlaces returns for the same format. With
    // digits 20 wide and a colon of 10, format 1 takes 6 * 20 + 2 * 10 = 140 pixels and formats 2
    // and 3 take 4 * 20 + 10 = 90.
    switch (format) {
    case 1: width = 6 * w + 2 * c; break;
    case 2:
    case 3: width = 4 * w + c; break;
    default: width = presetDigits(r.presetValue) * w; break;
    }
    return digitRunStrip(run, countPlaces(format, r.countValue, r.presetValue), width, zero.height());
}

// --- Flash record -------------------------------------------------------------------

namespace {

QByteArray flashRecordOf(const UitimerRecord &r)
{
    using L = UitimerLayout;
    // uitimer_FlashRecord returns uitimerRecordBytes without measuring what it wrote, so the
    // layout and that constant have to stay equal.
    static_assert(L::size == uitimerRecordBytes, "the record's size");
    QByteArray bytes;
    RecordWriter out(bytes, L::size);
    putDisplayHead(out, L::code, r.parameterAddr, DisplayHead::lengthOf(L::size));
    // Only the upper left corner is turned and stored; W and H don't enter the record. The result
    // depends on the rotation in force at build time, so the same line can give different bytes.
    const ScreenPoint at = rotatePointForScreen(ScreenPoint{uint16_t(r.X), uint16_t(r.Y)}, rotatePanelWidth,
                                                rotatePanelHeight, screenRotation);
    out.put(L::presetAddr, r.presetAddr).put(L::countAddr, r.countAddr).put(L::controlAddr, r.controlAddr);
    // Only the first picture's number is compiled. lastIcon serves the preview and the picture
    // list.
    out.put(L::x, at.x).put(L::y, at.y).put(L::firstIcon, iconNumberOf(r.firstIcon));
    out.put(L::displayFormat, uint8_t(timerFormatIndex(r.displayFormat)));
    // The three switches compare exact words, and the field table keeps whatever the line held.
    // Anything but "+" thus compiles as 0, and so does "enable" with a small letter in the two
    // below.
    out.put(L::countMode, uint8_t(r.countMode == QLatin1String("+") ? 1 : 0));
    out.put(L::globalCounting, uint8_t(r.globalCounting == QLatin1String("Enable") ? 1 : 0));
    out.put(L::reportToHost, uint8_t(r.reportToHost == QLatin1String("Enable") ? 1 : 0));
    // The record takes its end writes in pairs, address and value under the same index.
    // L::writeCount must not exceed the length of the record's two arrays.
    for (int k = 0; k < L::writeCount; ++k)
        out.put(L::writeAddress(k), r.writeAddr[size_t(k)]).put(L::writeValue(k), r.writeValue[size_t(k)]);
    return bytes;
}

} // namespace

int uitimer_FlashRecord(RecordWriter &out, const QString &line)
{
    using L = UitimerLayout;
    const UitimerRecord r = uitimer_FromCfgLine(line);
    const QByteArray flash = flashRecordOf(r);
    out.bytes(flash);
    // Start values outside the image are left out without a word.
    putVariableWord(r.presetAddr, r.presetValue);
    putVariableWord(r.countAddr, r.countValue);
    putVariableWord(r.controlAddr, r.controlValue);
    // Copies from the finished record, so the block and the record can't differ in the bytes they
    // share. A block that doesn't fit is reported, unlike the start values above.
    putRecordBlock(r.objectName, r.parameterAddr, uint8_t(L::blockBytes), flash, L::blockBytes,
                   ": UITimer parameterAddr + datas are more than Max value");
    return uitimerRecordBytes;
}

// --- Exports -------------------------------------------------------------------------

QStringList uitimer_ListWriteAddrs(const UitimerRecord &r)
{
    return endWriteTexts(r.writeAddr.data(), r.writeValue.data(), uitimerWriteCount);
}

QString uitimer_VarControlLine(const UitimerRecord &r)
{
    // Writes the fields by hand in the order of the field table, so a field added there must be
    // added here at the same position. The control value goes out as its number, not its menu
    // text, and lock is written in either edition although the table marks it newerOnly.
    LineWriter line(r.objectName);
    line.add(toHexText(r.parameterAddr, 4));
    for (const int16_t side : {r.X, r.Y, r.W, r.H}) line.add(toDecimalText(side));
    line.add(toHexText(r.presetAddr, 4)).add(QString::number(r.presetValue));
    line.add(toHexText(r.countAddr, 4)).add(QString::number(r.countValue));
    line.add(toHexText(r.controlAddr, 4)).add(QString::number(r.controlValue));
    line.add(r.firstIcon).add(r.lastIcon).add(r.displayFormat).add(r.countMode);
    line.add(r.globalCounting).add(r.reportToHost).add(r.name);
    addEndWrites(line, r.writeAddr.data(), r.writeValue.data(), uitimerWriteCount);
    line.add(toDecimalText(r.lock));
    return line.widgetLine();
}

void uitimer_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &)
{
    const UitimerRecord r = uitimer_FromCfgLine(line);
    const QString word = QStringLiteral("2");
    // The count leads the row as the timer's main variable, followed by the block, the preset and
    // the control word. The cells are told apart by position alone, so their order has to stay.
    displayRows << variableListRow(pagePosition, r.objectName, r.name,
                                   {hexCell(r.countAddr), word, hexCell(r.parameterAddr), QStringLiteral("48"),
                                    hexCell(r.presetAddr), word, hexCell(r.controlAddr), word});
}
