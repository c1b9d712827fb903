// The wav kind: the sound of a page.
#include "widgets/clocks/wav.h"

#include "catalog/propertylabels.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/records/wav.h"
#include "foundation/foundationstate.h"
#include "foundation/valuenames.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// Describes a page's sound to the shared widget code and packs it for the flash image. wavFields
// maps the nine fields of the line to the record and the table, wavKit does the reading and
// writing with it, and wavKind carries the editor's rules and leads to the build and export
// functions. The sound has no preview hook, so its label shows the name. Its number and the repeat
// choice end up together in one 16-bit value.
WavRecord wavEditRecord;

namespace {

// The chip whose emulator plays mp3 files of its Music folder in place of
// the image's sounds: its designer picks the mp3 of the number.
bool musicFilesChip()
{
    // Reads the global chipPosition at each call, so the answer follows a change of chip.
    return chipPosition == 5;
}

// filterSwitched holds the function itself, not its result. That lets the editor be built at
// compile time while the choice between the bin and mp3 filters waits until the function is
// called.
constexpr CellEditorSpec soundFileEditor()
{
    CellEditorSpec e = pictureEditor("WavBin");
    e.title = "Select a Wav";
    e.filter = "file(*.bin)";
    e.switchedFilter = "file(*mp3)";
    e.filterSwitched = musicFilesChip;
    return e;
}

// --- Field table: the line's 9 fields in order ----------------------------

const FieldSpec wavFields[] = {
    field<&WavRecord::parameterAddr>(LineForm::Address).fixedWithoutRow("0xFFFF"),
    field<&WavRecord::X>(LineForm::Decimal).row(1, "X"),
    field<&WavRecord::Y>(LineForm::Decimal).row(2, "Y"),
    field<&WavRecord::W>(LineForm::Decimal).row(3, "W"),
    field<&WavRecord::H>(LineForm::Decimal).row(4, "H"),
    field<&WavRecord::wavID>(LineForm::Text, FieldEnd::CommaOrSemicolon).row(5, "wavID").opens(soundFileEditor()),
    field<&WavRecord::repeat>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(6, "repeat")
        .opens(OptionMenu::EnableDisable),
    field<&WavRecord::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
    field<&WavRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon).newerOnly(),
};

// The two words a stored "true" or "false" stands for; other texts stay.
void afterRead(WavRecord &r)
{
    // Runs after a line is read, so the table and wav_FlashRecord meet the Enable and Disable
    // words that the option menu offers.
    if (isTrueText(r.repeat)) r.repeat = QStringLiteral("Enable");
    else if (r.repeat == QLatin1String("false")) r.repeat = QStringLiteral("Disable");
}

KindHooks<WavRecord> wavHooks()
{
    KindHooks<WavRecord> h;
    h.afterRead = afterRead;
    h.restoreText = [](const WavRecord &r) { return r.name; };
    return h;
}

// The sound's one word at its parameter address.
AddressSpans wavAddressSpans(const WavRecord &r)
{
    // One word is enough because wav_FlashRecord writes no parameter block, unlike the video kind.
    return {AddressSpan{r.parameterAddr, 1u}};
}

} // namespace

const KindKit<WavRecord> wavKit(wavKind, wavEditRecord, wavFields, wavHooks());

namespace {
const KindFunctions wavFunctions = KindRoles<wavKit>()
                                       .flashRecord<wav_FlashRecord>()
                                       .addressSpans<wavAddressSpans>()
                                       .variableListRows<wav_VariableListRows>()
                                       .functions();
} // namespace

// Uses the plain resize rule and the canvas rules for kinds without a picture, as there is no
// image whose size the widget could take.
const WidgetKind wavKind = WidgetKind("wav", "Wav")
                               .slotTable(wavCapacity, wavWidgets, wavSelected)
                               .limitMessage("New Wav id is over the maximum")
                               .restoreError("Error edit index:")
                               .labelTables(&wavPropertyLabels)
                               .roles(&wavFunctions)
                               .canvasRules(picturelessCanvas)
                               .compiled(KindBuild::display(9))
                               .resizeRules(ResizeRules(ResizeRule::Plain))
                               .withoutSerialCommandRows();

int wav_FlashRecord(RecordWriter &out, const QString &line)
{
    using L = WavLayout;
    const WavRecord r = wav_FromCfgLine(line);
    // A negative result means wavID does not begin with a number.
    const int number = leadingFourDigitNumber(r.wavID);
    // Sounds are stored counting from 1, which leaves 0 for no sound: a wavID beginning with 0007
    // gives 8, and one without a number gives 0. The mask cuts the number to its share of the
    // value before the repeat bit is added.
    uint16_t sound = number < 0 ? 0 : uint16_t((number + 1) & L::soundMask);
    // This does not depend on the number, so a record without a sound can still carry the repeat
    // bit.
    if (isEnableText(r.repeat)) sound |= L::repeatBit;
    // Written straight into out, since no second copy of the bytes is needed here.
    putDisplayHead(out, L::code, r.parameterAddr, DisplayHead::lengthOf(L::size));
    out.put(L::musicNumber, sound);
    return L::size;
}

void wav_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &)
{
    const WavRecord r = wav_FromCfgLine(line);
    // The two blank cells stand where a variable would be listed, as the sound has none; only its
    // parameter address is given.
    displayRows << variableListRow(pagePosition, r.objectName, r.name,
                                   {blankCell, blankCell, hexCell(r.parameterAddr), QStringLiteral("2")});
}
