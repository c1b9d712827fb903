// The encoder kind: encoders.
#include "widgets/touch-sliders/encoder.h"

#include "catalog/propertylabels.h"
#include "exports/exportstate.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/binio.h"
#include "foundation/common/hextext.h"
#include "foundation/common/records/encoder.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

#include <QByteArray>
#include <QVector>
#include <algorithm>

// Turns the text items of an encoder into mode records, and from those builds a binary flash
// record, an export line, and the rows and address spans of the variables. One forward-only reader
// hands out an item's fields, so the order of the reads in the parsers is the text format itself.
// The flash, span and row code picks a parser by the mode digit, the export by the number of
// commas. The export also gives the write lists consecutive numbers, which holds only while the
// items, and the actions inside them, are walked in the same order everywhere.
EncoderRecord encoderEditRecord;

// --- Control-mode items -------------------------------------------------------

namespace {

constexpr int itemFieldBound = 1024; // a field holds at most 1,023 bytes

// True for bytes 0x80 to 0xBF, the second and later bytes of a UTF-8 character. For "é", stored as
// 0xC3 0xA9, 0xC3 gives 0xC0 and is a first byte, while 0xA9 gives 0x80 and is a following one.
bool isUtf8Continuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

// The first character as a mode digit; -1 for anything but "0" to "4".
int modeDigit(const QString &item)
{
    // An empty item yields the null character, which lies below "0" and so ends as -1 without a
    // case of its own.
    const QChar first = item.isEmpty() ? QChar() : item.at(0);
    return first >= QLatin1Char('0') && first <= QLatin1Char('4') ? first.digitValue() : -1;
}

// The fields of an item in order, from its third character on; reading past
// the last gives the missing values.
class ItemFields {
public:
    // Splits the whole body once, at "," and ";" alike. For "2,0x1000,0,10,1,+,Enable,Disable" the
    // "2," is skipped and seven fields remain. An empty field between two separators is kept, so
    // the later fields do not move up.
    explicit ItemFields(const QString &item)
    {
        // The mode digit and the one character after it are not fields.
        int skip = item.size() > 1 && item.at(1).isHighSurrogate() ? 3 : 2;
        // The cut into fields works on UTF-8 because the length bound counts bytes, not
        // characters.
        const QByteArray body = item.mid(skip).toUtf8();
        int start = 0;
        for (int i = 0; i <= body.size(); ++i) {
            // The end of the body closes a field like a separator does. The loop therefore runs
            // one step past the last byte, and atEnd must be tested before at() is called.
            const bool atEnd = i == body.size();
            if (!atEnd && body.at(i) != ',' && body.at(i) != ';') continue;
            // A terminator ends the last field; the empty text after it is none.
            if (atEnd && i == start) break;
            fields.append(cut(body, start, i));
            start = i + 1;
        }
    }
    bool more() const { return next < fields.size(); }
    // The one place that moves the reader on; the other readers go through it, so each call uses
    // up one field. Past the last field it returns an empty text and next stays where it is.
    QString text() { return more() ? fields.at(next++) : QString(); }
    QString switchText()
    {
        // Anything but the exact text "Enable" becomes "Disable": a missing field, an empty one,
        // or "enable" in small letters.
        return text() == QLatin1String("Enable") ? QStringLiteral("Enable") : QStringLiteral("Disable");
    }
    // Unlike switchText it keeps a field that is there as it stands, even an empty one. Only an
    // item that has run out of fields gives "Disable".
    QString reportText() { return more() ? text() : QStringLiteral("Disable"); }
    // A missing or empty address is none; "0x0000" is word 0.
    uint16_t address() { return uint16_t(decodeField(LineForm::Address, text()).number); }
    uint16_t value() { return uint16_t(hexTextToInt(text())); }
    // The digits and "-" of the field as one signed number (0 when they make
    // none, as "1-2"), as the line's signed fields read.
    int64_t number() { return decodeField(LineForm::SignedDecimal, text()).number; }
    // The digits alone (a time: a minus sign is lost).
    int64_t digits()
    {
        // The remainder at each step keeps a long run of digits from overflowing. As 65536 is a
        // multiple of 256, the callers that cut the result to a byte get the same byte as from the
        // full number.
        int64_t value = 0;
        for (const QChar c : text())
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) value = (value * 10 + c.digitValue()) % 65536;
        return value;
    }
    // Address and value are read in separate statements because each read moves the reader on; as
    // arguments of one call their order would not be fixed. An item that ends early still has all
    // its pairs filled, with what the two readers give for a missing field.
    void writes(EncoderWrite (&out)[encoderWriteCount])
    {
        for (EncoderWrite &w : out) {
            w.address = address();
            w.value = value();
        }
    }

private:
    // Bytes start..stop of body, at most 1,023 of them, never half a character.
    static QString cut(const QByteArray &body, int start, int stop)
    {
        int end = stop;
        // When the first byte left out is a continuation byte, the cut would split a character, so
        // end steps back to that character's first byte and the whole character is dropped.
        // Reading at(end) is within bounds here, since end lies below stop.
        if (end - start > itemFieldBound - 1) {
            end = start + itemFieldBound - 1;
            while (end > start && isUtf8Continuation(body.at(end))) --end;
        }
        return QString::fromUtf8(body.constData() + start, end - start);
    }

    QStringList fields;
    // Index of the next unread field, from 0 up to fields.size(), where more() turns false.
    int next = 0;
};

// The address and the stepping of the adjusting modes (2 and 3).
template <class R>
void readStepping(ItemFields &f, R &r)
{
    // The four reads follow the order in the item text and must not be swapped. The limits and the
    // step are cut to 16 signed bits: "-5" stays -5, while "40000" becomes -25536.
    r.writeAddr = f.address();
    r.minValue = int16_t(f.number());
    r.maxValue = int16_t(f.number());
    r.adjStep = int16_t(f.number());
}

// A parsed record of its mode: the defaults with mode 0 for a text that
// names no mode; with "0" the fields are read all the same.
template <class R>
bool startRecord(const QString &item, R &r)
{
    // The record is reset first, so nothing of an earlier item survives. controlMode is the digit
    // found in the text, not the mode of the parser that was called.
    const int digit = modeDigit(item);
    r = R();
    r.controlMode = digit < 0 ? 0 : digit;
    return digit >= 0;
}

} // namespace

// Decides by the digit which parser the flash record, the address spans and the variable rows use.
// 0 means no usable item.
int encoder_ItemMode(const QString &item)
{
    // The length is counted in UTF-8 bytes: "1,5," has four and counts as no item, "1,05," has
    // five and is mode 1. afterRead uses the same bound, so change the two together.
    if (item == QLatin1String("NULL") || item.toUtf8().size() <= 4) return 0;
    return std::max(modeDigit(item), 0);
}

// Reads the page, the address and value pairs, then the report switch. Once startRecord has
// accepted the digit, these fields are all assigned, so a short item ends with the reader's
// missing values and not with the record's defaults.
EncoderMode1Record encoder_ParseMode1Item(const QString &item)
{
    EncoderMode1Record r;
    if (!startRecord(item, r)) return r;
    ItemFields f(item);
    r.pageGoto = f.text();
    f.writes(r.writes);
    r.reportToHost = f.switchText();
    return r;
}

// The stepping fields come first, shared with mode 3. gradation and loop are kept as plain text
// because the export repeats them as written; the flash record later tests them for "+" and
// "Enable".
EncoderMode2Record encoder_ParseMode2Item(const QString &item)
{
    EncoderMode2Record r;
    if (!startRecord(item, r)) return r;
    ItemFields f(item);
    readStepping(f, r);
    r.gradation = f.text();
    r.loop = f.text();
    r.reportToHost = f.switchText();
    return r;
}

EncoderMode3Record encoder_ParseMode3Item(const QString &item)
{
    EncoderMode3Record r;
    if (!startRecord(item, r)) return r;
    ItemFields f(item);
    readStepping(f, r);
    r.reportToHost = f.switchText();
    return r;
}

// Three actions one after the other, each with a page, a report text and its pairs. Only the
// double click and the long press have a time, between page and report, so the three blocks cannot
// be read by one identical loop.
EncoderMode4Record encoder_ParseMode4Item(const QString &item)
{
    EncoderMode4Record r;
    if (!startRecord(item, r)) return r;
    ItemFields f(item);
    r.singleClick.pageGoto = f.text();
    r.singleClick.report = f.reportText();
    f.writes(r.singleClick.writes);
    r.doubleClick.pageGoto = f.text();
    // The time is cut to one byte: "300" is stored as 44, and "-5" as 5 because digits() ignores
    // the sign.
    r.doubleClick.time = uint8_t(f.digits());
    r.doubleClick.report = f.reportText();
    f.writes(r.doubleClick.writes);
    r.longPress.pageGoto = f.text();
    r.longPress.time = uint8_t(f.digits());
    r.longPress.report = f.reportText();
    f.writes(r.longPress.writes);
    return r;
}

// --- Export texts and address lists ------------------------------------------

namespace {

QString hex4(uint32_t value)
{
    return toHexText(value, 4);
}

// Fields each followed by ",", the last by ";".
QString itemRun(const QStringList &fields)
{
    return fields.join(QLatin1Char(',')) + QLatin1Char(';');
}

// The pair of an action: its list in the page's table, or none.
QStringList listPair(int listNumber)
{
    // A negative number means the action has no list; 0 would still count as a list number. Both
    // branches return two fields, so the number of fields in the export stays the same.
    if (listNumber < 0) return {QStringLiteral("0xFFFF"), QStringLiteral("0xFFFF")};
    return {QStringLiteral("0x7014"), hex4(uint32_t(listNumber))};
}

// Keeps the order of the pairs and leaves out those whose address is 0xFFFF, the mark for an
// unused pair. Address 0 is a real address and stays. With no pair in use the result is empty.
AddressValuePairs pairsInUse(const EncoderWrite (&writes)[encoderWriteCount])
{
    AddressValuePairs pairs;
    for (const EncoderWrite &w : writes)
        if (w.address != 0xFFFF) pairs.append({w.address, w.value});
    return pairs;
}

// Each pair's address and value in hex, each followed by ",".
QString pairsText(const AddressValuePairs &pairs)
{
    QString text;
    for (const AddressValuePair &p : pairs)
        text += hex4(p.address) + QLatin1Char(',') + hex4(p.value) + QLatin1Char(',');
    return text;
}

QString enabledWhenSet(const QString &page)
{
    return page.isEmpty() ? QStringLiteral("Disable") : QStringLiteral("Enable");
}

} // namespace

// Written in the same 18-field form as a mode 4 item, with only the first action in use: the two
// other actions get an empty page, fixed times, "Disable" and no list. The first action is marked
// "Enable" even when the page is empty, unlike in mode 4.
QString encoder_Mode1ItemExportText(const EncoderMode1Record &r, int listNumber)
{
    QStringList fields{
        QStringLiteral("3"), QStringLiteral("Enable"), QStringLiteral("Disable"), QStringLiteral("Disable"), r.pageGoto,
        r.reportToHost};
    fields << listPair(listNumber);
    fields << QString() << QStringLiteral("2") << QStringLiteral("Disable") << QStringLiteral("0xFFFF")
           << QStringLiteral("0xFFFF");
    fields << QString() << QStringLiteral("20") << QStringLiteral("Disable") << QStringLiteral("0xFFFF")
           << QStringLiteral("0xFFFF");
    return itemRun(fields);
}

namespace {
// The six leading fields that the exports of modes 2 and 3 share. The address goes out in decimal
// here, so 0x1000 is written as 4096, while the line's own address and the lists use hex.
template <class R>
QStringList steppingFields(const char *mode, const R &r)
{
    return {QString::fromLatin1(mode), QString::number(r.writeAddr), QStringLiteral("short"),
            toDecimalText(r.minValue), toDecimalText(r.maxValue),    toDecimalText(r.adjStep)};
}
} // namespace

// The exported mode number differs from the item's: mode 2 goes out as "1", mode 3 as "2", and
// modes 1 and 4 both as "3".
QString encoder_Mode2ItemExportText(const EncoderMode2Record &r)
{
    return itemRun(steppingFields("1", r) << r.gradation << r.loop << r.reportToHost);
}

// The three fixed fields before the report switch have no counterpart in the item text, so they
// are the same for every mode 3 item.
QString encoder_Mode3ItemExportText(const EncoderMode3Record &r)
{
    return itemRun(steppingFields("2", r)
                   << QStringLiteral("10") << QStringLiteral("100") << QStringLiteral("Enable") << r.reportToHost);
}

// listNumbers holds one entry each for single click, double click and long press, negative for an
// action without a list. The three leading switches depend only on whether a page is set: an
// action that just writes values is "Disable" there but still carries its list.
QString encoder_Mode4ItemExportText(const EncoderMode4Record &r, const int (&listNumbers)[3])
{
    QStringList fields{QStringLiteral("3"), enabledWhenSet(r.singleClick.pageGoto),
                       enabledWhenSet(r.doubleClick.pageGoto), enabledWhenSet(r.longPress.pageGoto)};
    fields << r.singleClick.pageGoto << r.singleClick.report << listPair(listNumbers[0]);
    fields << r.doubleClick.pageGoto << QString::number(r.doubleClick.time) << r.doubleClick.report
           << listPair(listNumbers[1]);
    fields << r.longPress.pageGoto << QString::number(r.longPress.time) << r.longPress.report
           << listPair(listNumbers[2]);
    return itemRun(fields);
}

QString encoder_Mode1AddrList(const EncoderMode1Record &r)
{
    return pairsText(pairsInUse(r.writes));
}
// Covers the long press only; the pairs of the two clicks are not part of this text.
QString encoder_LongPressAddrList(const EncoderMode4Record &r)
{
    return pairsText(pairsInUse(r.longPress.writes));
}

// --- The widget: field table and hooks -----------------------------------------

namespace {

// Rows 0 to 5 hold the name, the address and the rectangle, so the items take rows 6 to 21.
constexpr int firstItemRow = 6;

// The labels are written out one by one. A larger encoderItemCount would leave null pointers at
// the end of this array, and a smaller one would not compile.
constexpr const char *itemIndexes[encoderItemCount] = {"0", "1", "2",  "3",  "4",  "5",  "6",  "7",
                                                       "8", "9", "10", "11", "12", "13", "14", "15"};

// Item I in row 6 + I: commas belong to the item, only ";" ends it.
template <int I>
constexpr FieldSpec itemField()
{
    return field<&EncoderRecord::items, I>(LineForm::Text, FieldEnd::Semicolon)
        .followedBy(';')
        .row(firstItemRow + I, "item")
        .labelled(itemIndexes[I])
        .mayHoldCommas()
        .mayHoldColons()
        .opensControlModeList();
}

// The order here is the order in the line, while row() sets the place in the table: name is sixth
// in the line but stands in row 0. The items are listed singly, so a change of encoderItemCount
// needs entries here and in itemIndexes.
const FieldSpec encoderFields[] = {
    field<&EncoderRecord::writeAddr>(LineForm::Hex4).row(1, "writeAddr"),
    field<&EncoderRecord::X>(LineForm::Decimal).row(2, "X"),
    field<&EncoderRecord::Y>(LineForm::Decimal).row(3, "Y"),
    field<&EncoderRecord::W>(LineForm::Decimal).row(4, "W"),
    field<&EncoderRecord::H>(LineForm::Decimal).row(5, "H"),
    field<&EncoderRecord::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
    itemField<0>(),
    itemField<1>(),
    itemField<2>(),
    itemField<3>(),
    itemField<4>(),
    itemField<5>(),
    itemField<6>(),
    itemField<7>(),
    itemField<8>(),
    itemField<9>(),
    itemField<10>(),
    itemField<11>(),
    itemField<12>(),
    itemField<13>(),
    itemField<14>(),
    itemField<15>(),
    field<&EncoderRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon).newerOnly(),
};

// Initialised after encoderEditRecord, so code that can run while that record is being built must
// not use it.
const QString nullItem = QStringLiteral("NULL");

} // namespace

QStringList encoderNullItems()
{
    QStringList items;
    // Also for the editing record, made before this unit's other statics.
    for (int i = 0; i < encoderItemCount; ++i) items << QStringLiteral("NULL");
    return items;
}

namespace {

// Only adds: items already there stay untouched, and a longer list is not cut. Code that reaches
// items with at(i) up to encoderItemCount relies on this having run.
void padItems(EncoderRecord &r)
{
    while (r.items.size() < encoderItemCount) r.items.append(nullItem);
}

// Brings an empty or very short item to the one spelling "NULL", by the same four-byte bound as
// encoder_ItemMode. It does not fill up a short list; padItems does that before writing.
void afterRead(EncoderRecord &r)
{
    for (QString &item : r.items)
        if (item.toUtf8().size() <= 4) item = nullItem;
}

void newDefaults(EncoderRecord &r, const QVariant &)
{
    // Only the encoder's own variable gets an address here, of the size given by takesAddressWords
    // in the kind's row. The items need none yet, as they all start as "NULL".
    r.writeAddr = takeWriteAddress(encoderKind.addressWords);
    r.items = encoderNullItems();
}

QString restoreText(const EncoderRecord &r)
{
    return r.name;
}

KindHooks<EncoderRecord> encoderHooks()
{
    KindHooks<EncoderRecord> h;
    h.afterRead = afterRead;
    h.beforeWrite = padItems;
    h.newDefaults = newDefaults;
    h.restoreText = restoreText;
    return h;
}

} // namespace

const KindKit<EncoderRecord> encoderKit(encoderKind, encoderEditRecord, encoderFields, encoderHooks());

void encoder_FromParaTable(QStandardItemModel &model, QStringList &lines)
{
    encoderKit.applyParaTable(model, lines);
}

// --- Flash record ----------------------------------------------------------------

namespace {

using L = EncoderLayout;

bool enabled(const QString &text)
{
    return text == QLatin1String("Enable");
}

template <class Layout>
void putItemHead(RecordWriter &out, int at, uint8_t flags)
{
    // The seek must come before beginRecord, because the offsets of the puts that follow count
    // from the start of this sub-record and not from that of the encoder.
    out.seek(at);
    out.beginRecord();
    out.put(Layout::modeByte, uint8_t(Layout::mode | flags))
        .put(Layout::dataLength, Layout::dataLengthOf(Layout::size));
}

// The head and the variable of modes 2 and 3; the maximum first.
template <class Layout, class R>
void putStepping(RecordWriter &out, int at, const R &r)
{
    putItemHead<Layout>(out, at, enabled(r.reportToHost) ? Layout::reportBit : 0);
    out.put(Layout::writeAddr, r.writeAddr).put(Layout::maxValue, r.maxValue).put(Layout::minValue, r.minValue);
    out.put(Layout::adjStep, r.adjStep);
}

// The sub-record of an item at offset at; its size (0: the item is skipped).
int putItem(RecordWriter &out, int at, const QString &item)
{
    // Each case writes its head first, then its fields, and returns the fixed size of its layout,
    // by which the caller finds the place of the next item.
    switch (encoder_ItemMode(item)) {
    case 1: {
        using M = EncoderMode1Layout;
        const EncoderMode1Record r = encoder_ParseMode1Item(item);
        putItemHead<M>(out, at, enabled(r.reportToHost) ? M::reportBit : 0);
        out.put(M::page, pageNumberOf(r.pageGoto));
        // All pairs are written, also those with the address 0xFFFF, because the sub-record has a
        // fixed size. Only the exports drop the unused ones.
        for (int k = 0; k < encoderWriteCount; ++k)
            out.put(M::writeAddress(k), r.writes[k].address).put(M::writeValue(k), r.writes[k].value);
        return M::size;
    }
    case 2: {
        using M = EncoderMode2Layout;
        const EncoderMode2Record r = encoder_ParseMode2Item(item);
        putStepping<M>(out, at, r);
        // Only the exact text "+" gives 1; a missing or any other text gives 0.
        out.put(M::gradation, uint8_t(r.gradation == QLatin1String("+") ? 1 : 0));
        out.put(M::loop, uint8_t(enabled(r.loop) ? 1 : 0));
        return M::size;
    }
    case 3: putStepping<EncoderMode3Layout>(out, at, encoder_ParseMode3Item(item)); return EncoderMode3Layout::size;
    case 4: {
        using M = EncoderMode4Layout;
        const EncoderMode4Record r = encoder_ParseMode4Item(item);
        const EncoderClick *lists[M::listCount] = {&r.singleClick, &r.doubleClick, &r.longPress};
        // The report bits of all three actions share the mode byte, so they are collected before
        // the head is written. The index n stands for the same action in lists, in the bits and in
        // the offsets: 0 single click, 1 double click, 2 long press.
        uint8_t flags = 0;
        for (int n = 0; n < M::listCount; ++n)
            if (enabled(lists[n]->report)) flags |= M::listReportBit(n);
        putItemHead<M>(out, at, flags);
        for (int n = 0; n < M::listCount; ++n) {
            out.put(M::listPage(n), pageNumberOf(lists[n]->pageGoto));
            for (int k = 0; k < encoderWriteCount; ++k)
                out.put(M::listAddress(n, k), lists[n]->writes[k].address)
                    .put(M::listValue(n, k), lists[n]->writes[k].value);
        }
        out.put(M::doubleClickTimeGap, r.doubleClick.time).put(M::longPressDuration, r.longPress.time);
        return M::size;
    }
    default: return 0;
    }
}

} // namespace

// Writes the head, then the items packed one after the other, and last the length, which is known
// only when all the items are done. Returns the number of bytes written.
int encoder_FlashRecord(RecordWriter &out, const QString &line)
{
    const EncoderRecord r = encoder_FromCfgLine(line);
    const int start = out.position();
    out.beginRecord();
    // The table length is only a placeholder here and is overwritten after the items.
    out.put(L::kindCode, uint16_t(L::code)).put(L::parameterAddr, L::noParameterBlock).put(L::tableLength, 0);
    out.put(L::writeAddr, r.writeAddr);
    int end = start + L::firstItem;
    // value(i) gives an empty text past the end of a short list, which counts as no item and adds
    // 0 bytes. Skipped items leave no gap, so an item's place in the record does not tell its
    // index.
    for (int i = 0; i < encoderItemCount; ++i) end += putItem(out, end, r.items.value(i));
    const int total = end - start;
    // The sub-records have moved the start from which offsets count, so it is set back to the
    // encoder's before the length is put. The length leaves out the head: with no item in use it
    // is firstItem - headSize.
    out.beginRecordAt(start);
    out.put(L::tableLength, uint16_t(total - L::headSize));
    // Patching the length left the writer near the start; without this step, whatever is written
    // next would overwrite the items.
    out.seek(end);
    return total;
}

// --- Variable-control conversion ------------------------------------------------

namespace {

// The lists of an item, by its field count: a mode 1 item's one (empty or
// not), a mode 4 item's actions with pairs in use; -1 for an action without.
struct ItemLists {
    int mode = 0; // 1 to 4 by the field count; 0 none
    QList<AddressValuePairs> lists;
    int actionList[3] = {-1, -1, -1}; // mode 4: the index of each action's list among lists
};

ItemLists listsOf(const QString &item)
{
    ItemLists out;
    // Counts the comma-separated pieces, the mode digit included, and does not look at the digit.
    // With eight pairs to a list, mode 1 has 1 + 1 + 16 + 1 = 19 pieces, and mode 4 has 1 + 18 +
    // 19 + 19 = 57.
    switch (item.split(QLatin1Char(',')).size()) {
    case 19:
        out.mode = 1;
        // Added even when no pair is in use, because the export of a mode 1 item always names a
        // list number; leaving it out would shift the numbers of all later lists.
        out.lists << pairsInUse(encoder_ParseMode1Item(item).writes);
        break;
    case 8: out.mode = 2; break;
    case 6: out.mode = 3; break;
    case 57: {
        out.mode = 4;
        const EncoderMode4Record r = encoder_ParseMode4Item(item);
        const EncoderClick *actions[3] = {&r.singleClick, &r.doubleClick, &r.longPress};
        for (int n = 0; n < 3; ++n) {
            const AddressValuePairs pairs = pairsInUse(actions[n]->writes);
            if (pairs.isEmpty()) continue;
            // The index is taken before the list is appended. If only the double click and the
            // long press have pairs, actionList becomes {-1, 0, 1}.
            out.actionList[n] = out.lists.size();
            out.lists << pairs;
        }
        break;
    }
    default: break;
    }
    return out;
}

// The order made here, by item and then by action, is the order in which encoder_VarControlLine
// counts. It pads r.items, so callers that hold a const record pass a copy.
QList<AddressValuePairs> allLists(EncoderRecord &r)
{
    padItems(r);
    QList<AddressValuePairs> lists;
    for (int i = 0; i < encoderItemCount; ++i) lists << listsOf(r.items.at(i)).lists;
    return lists;
}

// The conversion numbers the encoder's lists before it asks for the line
// (VarControlListRule::EveryList): variableControlListNumber then stands
// past them, so the first was that less their count.
QString varControlRow(const EncoderRecord &record)
{
    EncoderRecord r = record;
    // With variableControlListNumber at 8 and three lists in this encoder, the first one was
    // number 5. The result is never below 1.
    return encoder_VarControlLine(r, std::max(1, variableControlListNumber - int(allLists(r).size())));
}

VarControlLists varControlLists(const EncoderRecord &record)
{
    EncoderRecord r = record;
    return VarControlLists{VarControlListRule::EveryList, allLists(r)};
}

} // namespace

// One line for each list, so line k belongs to list firstListNumber + k. A mode 1 item without
// pairs in use gives an empty line, which must stay for that count to hold.
QStringList encoder_VarControlAddrLines(EncoderRecord &r)
{
    QStringList lines;
    for (const AddressValuePairs &pairs : allLists(r)) lines << pairsText(pairs);
    return lines;
}

// Builds the export line: name and address, the rectangle, the items in their export form, the
// lock. firstListNumber must be the number given to the first list of allLists, or the items would
// point at the wrong lists. An item whose field count fits no mode adds nothing to the line, not
// even a ";".
QString encoder_VarControlLine(EncoderRecord &r, int firstListNumber)
{
    padItems(r);
    QString line = r.objectName + QLatin1Char(':') + hex4(r.writeAddr) + QLatin1Char(',');
    for (const int16_t side : {r.X, r.Y, r.W, r.H}) line += toDecimalText(side) + QLatin1Char(',');
    line += r.name + QLatin1Char(',');
    int number = firstListNumber;
    for (int i = 0; i < encoderItemCount; ++i) {
        const QString &item = r.items.at(i);
        const ItemLists lists = listsOf(item);
        switch (lists.mode) {
        case 1: line += encoder_Mode1ItemExportText(encoder_ParseMode1Item(item), number); break;
        case 2: line += encoder_Mode2ItemExportText(encoder_ParseMode2Item(item)); break;
        case 3: line += encoder_Mode3ItemExportText(encoder_ParseMode3Item(item)); break;
        case 4: {
            int numbers[3];
            // actionList counts within the item, so the running number is added. With number 5 and
            // actionList {-1, 0, 1} the actions get -1, 5 and 6, and the next item starts at 7.
            for (int n = 0; n < 3; ++n) numbers[n] = lists.actionList[n] < 0 ? -1 : number + lists.actionList[n];
            line += encoder_Mode4ItemExportText(encoder_ParseMode4Item(item), numbers);
            break;
        }
        default: break;
        }
        // Moves on by the lists of this item, for modes 2 and 3 by none.
        number += int(lists.lists.size());
    }
    return line + QString::number(r.lock) + QLatin1Char(';');
}

// --- Exports and addresses ----------------------------------------------------------

namespace {

// The writes an item lists and counts: a mode 1 item's, a mode 4 item's
// long press.
const EncoderWrite *listedWrites(const QString &item, EncoderMode1Record &one, EncoderMode4Record &four)
{
    // The pointer leads into one or four, so the caller must keep both alive while it reads the
    // writes. Only the record of the item's mode is filled. A null result stands for modes 2 and 3
    // as well as for no item, so callers ask encoder_ItemMode again to tell them apart.
    switch (encoder_ItemMode(item)) {
    case 1: one = encoder_ParseMode1Item(item); return one.writes;
    case 4: four = encoder_ParseMode4Item(item); return four.longPress.writes;
    default: return nullptr;
    }
}

// A mode 2 or 3 item's variable; 0xFFFF for the others.
uint16_t steppedAddress(const QString &item)
{
    switch (encoder_ItemMode(item)) {
    case 2: return encoder_ParseMode2Item(item).writeAddr;
    case 3: return encoder_ParseMode3Item(item).writeAddr;
    default: return 0xFFFF;
    }
}

// The next free write address counts each item's words; the encoder's own
// selection variable is not counted.
AddressSpans encoderAddressSpans(const EncoderRecord &r)
{
    AddressSpans spans;
    for (const QString &item : r.items) {
        EncoderMode1Record one;
        EncoderMode4Record four;
        if (const EncoderWrite *writes = listedWrites(item, one, four)) {
            // Unused pairs go in too, with their address 0xFFFF as it stands; pairsInUse is not
            // applied here.
            for (int k = 0; k < encoderWriteCount; ++k) spans << AddressSpan{writes[k].address, 1};
        } else if (encoder_ItemMode(item) != 0) {
            spans << AddressSpan{steppedAddress(item), 1};
        }
    }
    return spans;
}

const KindFunctions encoderFunctions = KindRoles<encoderKit>()
                                           .flashRecord<encoder_FlashRecord>()
                                           .addressSpans<encoderAddressSpans>()
                                           .variableListRows<encoder_VariableListRows>()
                                           .headerAddress<&EncoderRecord::writeAddr>()
                                           .varControlLine<varControlRow>()
                                           .varControlLists<varControlLists>()
                                           .functions();

} // namespace

// Adds a row for each pair of a mode 1 item or of a mode 4 item's long press, with the value it
// writes, and one row without a value for the variable of a mode 2 or 3 item. The encoder's own
// writeAddr gets no row, and an encoder whose items are all "NULL" adds none.
void encoder_VariableListRows(int pagePosition, const QString &line, QStringList &, QStringList &touchRows)
{
    const EncoderRecord r = encoder_FromCfgLine(line);
    for (const QString &item : r.items) {
        EncoderMode1Record one;
        EncoderMode4Record four;
        if (const EncoderWrite *writes = listedWrites(item, one, four)) {
            for (int k = 0; k < encoderWriteCount; ++k)
                touchRows << variableListRow(
                    pagePosition, r.objectName, r.name,
                    {hexCell(writes[k].address), QStringLiteral("2"), hexCell(writes[k].value), blankCell, blankCell});
        } else if (encoder_ItemMode(item) != 0) {
            touchRows << variableListRow(pagePosition, r.objectName, r.name,
                                         {hexCell(steppedAddress(item)), QStringLiteral("2"), blankCell});
        }
    }
}

// --- The row ----------------------------------------------------------------------

const WidgetKind encoderKind = WidgetKind("encoder", "Encoder")
                                   .slotTable(encoderCapacity, encoderWidgets, encoderSelected)
                                   .takesAddressWords(1)
                                   .limitMessage("New Encoder id is over the maximum")
                                   .restoreError("Error Encoder index:")
                                   .readerBound(longFieldBound)
                                   .touchKind()
                                   .labelTables(&encoderPropertyLabels)
                                   .roles(&encoderFunctions)
                                   .canvasRules(picturelessCanvas.logsRestore("Draw encoder"))
                                   .compiled(KindBuild::display(9))
                                   .resizeRules(ResizeRules(ResizeRule::Plain))
                                   .headerDefine("_ENCODER_PAGE")
                                   .withoutSerialCommandRows();
