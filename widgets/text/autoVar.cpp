// The autoVar kind: automatic variables.
#include "widgets/text/autoVar.h"

#include "catalog/propertylabels.h"
#include "exports/serialcommand.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/hextext.h"
#include "foundation/common/records/autoVar.h"
#include "foundation/valuenames.h"
#include "widgets/slottables.h"

// One record for the whole kind, handed to autoVarKit; the list rows and the flash record work on
// records of their own, read from a line.
AutoVarRecord autoVarEditRecord;

namespace {

// --- Field table: the line's 36 fields in order --------------------------

// The line: these fields, the eight write pairs, then the name and lock.
const FieldSpec autoVarHeadFields[] = {
    field<&AutoVarRecord::parameterAddr>(LineForm::Hex4).row(1, "parameterAddr"),
    field<&AutoVarRecord::X>(LineForm::Decimal).row(2, "X"),
    field<&AutoVarRecord::Y>(LineForm::Decimal).row(3, "Y"),
    field<&AutoVarRecord::W>(LineForm::Decimal).row(4, "W"),
    field<&AutoVarRecord::H>(LineForm::Decimal).row(5, "H"),
    field<&AutoVarRecord::presetAddr>(LineForm::Hex4).row(6, "presetAddr"),
    field<&AutoVarRecord::presetAddr_value>(LineForm::Decimal).row(7, "presetAddr_value"),
    field<&AutoVarRecord::loopCode>(LineForm::Decimal).row(8, "loopCode"),
    field<&AutoVarRecord::onceCode>(LineForm::Decimal).row(9, "onceCode"),
    field<&AutoVarRecord::stopCode>(LineForm::Decimal).row(10, "stopCode"),
    field<&AutoVarRecord::stepValue>(LineForm::Decimal).row(11, "stepValue"),
    field<&AutoVarRecord::interval>(LineForm::Decimal).row(12, "interval(10ms)"),
    field<&AutoVarRecord::targetAddr>(LineForm::Hex4).row(13, "targetAddr"),
    field<&AutoVarRecord::dataType>(LineForm::Text).row(14, "dataType").opens(OptionMenu::DataType),
    field<&AutoVarRecord::minValue>(LineForm::Text).row(15, "minValue"),
    field<&AutoVarRecord::maxValue>(LineForm::Text).row(16, "maxValue"),
    field<&AutoVarRecord::gradation>(LineForm::Text).row(17, "gradation").opens(OptionMenu::PlusMinus),
    field<&AutoVarRecord::reportToHost>(LineForm::Text).row(18, "reportToHost").opens(OptionMenu::EnableDisable),
};
// The place in the array is the place in the line, while row() numbers apart from it: the name
// comes after the write pairs yet has row 0, and the lock has no row.
const FieldSpec autoVarTailFields[] = {
    // An empty name stays empty: the canvas label then shows no text.
    field<&AutoVarRecord::name>(LineForm::Text, FieldEnd::CommaOrSemicolon).row(0, "name"),
    field<&AutoVarRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
};
// The runs are joined in the order of the line: 18 head fields, 16 for the eight pairs, 2 at the
// tail, 36 in all. The 19 goes on from the head's last row, so a row added to the head moves it.
const auto autoVarFields =
    joinFieldRuns(fieldRun(autoVarHeadFields),
                  writePairFields<&AutoVarRecord::writeAddr, &AutoVarRecord::writeAddr_value, autoVarWriteCount>(19),
                  fieldRun(autoVarTailFields));

// --- Specials ---------------------------------------------------------------

// A limit's digits, and a "-" before any of them.
QString limitCharacters(const QString &typed)
{
    // "-1a-2.5" becomes "-125": the second minus comes after kept characters and is dropped like
    // the letter and the point. The result can be empty or a lone "-", which both conversions to a
    // number below take as 0.
    QString kept;
    for (const QChar c : typed) {
        // isDigit() also accepts the digits of other scripts; the bound leaves 0 to 9.
        if (c.isDigit() && c.unicode() < 0x80) kept.append(c);
        else if (c == QLatin1Char('-') && kept.isEmpty()) kept.append(c);
    }
    return kept;
}

// The 32-bit value the reader compares the limits by; 0 for none.
qint64 limitForOrder(const QString &limit)
{
    // The conversion fails for an empty text, a lone "-" and a number outside 32 bits, so
    // "3000000000" is ordered as 0.
    bool ok = false;
    const int value = limit.toInt(&ok, 10);
    return ok ? value : 0;
}

// The three control values differ: a run that would write its stop code
// and find the loop code would never stop.
void separateCodes(AutoVarRecord &r)
{
    // The loop code stays as it is and the other two give way to it: three codes of 0 end as loop
    // 0, once 1 and stop 2.
    if (r.onceCode == r.loopCode) ++r.onceCode;
    // Moved by 2, since one step would land on the value the once code takes when it moves away
    // from the same loop code.
    if (r.stopCode == r.loopCode) r.stopCode = uint16_t(r.stopCode + 2);
    // This step can run into the loop code: with loop 5, once 4 and stop 4 it gives 5. Hence the
    // loop after it, which goes on until stop differs from both, here at 6.
    if (r.stopCode == r.onceCode) ++r.stopCode;
    while (r.stopCode == r.loopCode || r.stopCode == r.onceCode) ++r.stopCode;
}

// Brings a record just read into a consistent state: distinct codes, an interval of at least 1 and
// limits in order. Running it again on the result changes nothing.
void afterRead(AutoVarRecord &r)
{
    separateCodes(r);
    if (r.interval == 0) r.interval = 1;
    // Both limits are cleaned before they are compared, as a stray character would make the
    // conversion fail and the limit count as 0.
    r.minValue = limitCharacters(r.minValue);
    r.maxValue = limitCharacters(r.maxValue);
    const qint64 minimum = limitForOrder(r.minValue);
    // Equal limits stand. A minimum of "10" with an empty maximum gives "11", and an empty minimum
    // with a maximum of "-5" gives "1". In 64 bits the + 1 cannot overflow, even at 2147483647.
    if (minimum > limitForOrder(r.maxValue)) r.maxValue = QString::number(minimum + 1);
}

KindHooks<AutoVarRecord> autoVarHooks()
{
    KindHooks<AutoVarRecord> h;
    h.afterRead = afterRead;
    // A new widget gets a control variable address of its own, taken with the same word count that
    // the address spans and the kind's row state.
    h.newDefaults = [](AutoVarRecord &r, const QVariant &) { r.presetAddr = takeWriteAddress(autoVarAddressWords); };
    h.restoreText = [](const AutoVarRecord &r) { return r.name; };
    return h;
}

// The parameter block's 66 bytes, and the control variable.
AddressSpans autoVarAddressSpans(const AutoVarRecord &r)
{
    return {AddressSpan{r.parameterAddr, parameterBlockWords(AutoVarLayout::blockBytes)},
            AddressSpan{r.presetAddr, uint32_t(autoVarAddressWords)}};
}

// The serial command list: the control variable's start value, unsigned.
SerialCommandCalls autoVarSerialCommandRows(int page, const AutoVarRecord &r)
{
    return {serialCommandCall(page, r, QString::number(r.presetAddr_value), r.presetAddr, SerialNumber, SerialUShort)};
}

} // namespace

// --- Kit and row --------------------------------------------------------------

const KindKit<AutoVarRecord> autoVarKit(autoVarKind, autoVarEditRecord, autoVarFields, autoVarHooks());

namespace {
// autoVarKind refers to this table by address, so it has to last as long as the program.
const KindFunctions autoVarFunctions = KindRoles<autoVarKit>()
                                           .flashRecord<autoVar_FlashRecord>()
                                           .addressSpans<autoVarAddressSpans>()
                                           .variableListRows<autoVar_VariableListRows>()
                                           .headerAddress<&AutoVarRecord::presetAddr>()
                                           .serialCommandRows<autoVarSerialCommandRows>()
                                           .functions();
} // namespace

// The capacity given here has to be the length of both arrays, as the loops over the slots run up
// to it.
const WidgetKind autoVarKind = WidgetKind("autoVar", "AutoVar")
                                   .slotTable(autoVarCapacity, autoVarWidgets, autoVarSelected)
                                   .takesAddressWords(autoVarAddressWords)
                                   .limitMessage("New autoVar id is over the maximum")
                                   .restoreError("Error AutoVar index:")
                                   .labelTables(&autoVarPropertyLabels)
                                   .roles(&autoVarFunctions)
                                   .canvasRules(picturelessCanvas)
                                   .compiled(KindBuild::display(9))
                                   .resizeRules(ResizeRules(ResizeRule::Plain))
                                   .headerDefine("_AUTOVAR_PAGE");

void autoVar_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &)
{
    // Read from the line given, so the rows do not depend on what is being edited at the moment.
    const AutoVarRecord r = autoVar_FromCfgLine(line);
    // One row covers both variables: each address is followed by its length, the control
    // variable's and then the parameter block's.
    displayRows << variableListRow(pagePosition, r.objectName, r.name,
                                   {hexCell(r.presetAddr), QStringLiteral("2"), hexCell(r.parameterAddr),
                                    toDecimalText(AutoVarLayout::blockBytes)});
}

// --- Flash record -------------------------------------------------------------

int64_t autoVar_LimitValue(const QString &limit)
{
    // Read in 64 bits, unlike limitForOrder: "3000000000" keeps its value here. Text that is no
    // number, or one too large even for 64 bits, gives 0.
    bool ok = false;
    const qlonglong value = limit.toLongLong(&ok, 10);
    return ok ? value : 0;
}

// Builds the record in a buffer of its own, because the bytes are needed twice: appended to out,
// and again for the block at parameterAddr. The start value of the control variable is put
// separately.
int autoVar_FlashRecord(RecordWriter &out, const QString &line)
{
    using L = AutoVarLayout;
    const AutoVarRecord r = autoVar_FromCfgLine(line);
    QByteArray record;
    RecordWriter recordOut(record, L::size);
    putDisplayHead(recordOut, L::code, r.parameterAddr, DisplayHead::lengthOf(L::size));
    recordOut.put(L::writeAddr, r.targetAddr).put(L::dataType, uint8_t(dataTypeCode(r.dataType)));
    recordOut.put(L::controlAddr, r.presetAddr);
    recordOut.put(L::loopCode, r.loopCode).put(L::onceCode, r.onceCode).put(L::stopCode, r.stopCode);
    recordOut.put(L::minimum, autoVar_LimitValue(r.minValue)).put(L::maximum, autoVar_LimitValue(r.maxValue));
    recordOut.put(L::step, r.stepValue).put(L::interval, r.interval);
    // Every pair is written, used or not, so that the record keeps its fixed layout.
    for (int k = 0; k < L::writeCount; ++k)
        recordOut.put(L::writeAddress(k), r.writeAddr[size_t(k)]).put(L::writeValue(k), r.writeAddr_value[size_t(k)]);
    // Only "-" gives 0; any other word, an empty one included, gives 1. The next flag leans the
    // other way: anything but "Enable" gives 0.
    recordOut.put(L::gradation, uint8_t(r.gradation == QLatin1String("-") ? 0 : 1));
    recordOut.put(L::reportToHost, uint8_t(r.reportToHost == QLatin1String("Enable") ? 1 : 0));
    out.bytes(record);

    // No control variable: nothing to start.
    if (r.presetAddr != 0xFFFF) putInitialValue(r.objectName, r.presetAddr, r.presetAddr_value);
    // Put whether or not there is a control variable, as the block has an address of its own.
    putRecordBlock(r.objectName, r.parameterAddr, uint8_t(L::blockBytes), record, L::blockBytes,
                   ": autoVar parameterAddr + datas are more than Max value");
    // The size is the same for every line, whatever its fields hold.
    return L::size;
}
