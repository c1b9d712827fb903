// The encoder (display code 14): its table, selection, adjust mode and the
// items' actions.
#include "emulator/runtime/encoder.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/refresh.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/engine/touchframe.h"
#include "foundation/common/records/encoder.h"

#include <algorithm>

uint8_t encoderPresent = 0;
uint8_t encoderAdjustMode = 0;
// 0xFFFF stands for no selection variable: writeByRule drops a write to it, so the selection still
// moves but is stored nowhere.
uint16_t encoderSelectAddr = 0xFFFF;
std::vector<uint8_t> encoderRecord;
// Offsets into encoderRecord. The first encoderItemsOnPage of them are current; those after may be
// left from an earlier table.
std::array<uint32_t, encoderItemCapacity> encoderItemOffsets{};
uint8_t encoderItemsOnPage = 0;
// This is 0 for a table of one item and for an empty one alike, so code that reaches for an item
// tests encoderItemsOnPage instead.
uint8_t encoderLastItem = 0;
uint8_t encoderSelectedItem = 0;

namespace {

using L = EncoderLayout;
using Head = EncoderItemHead;
using M1 = EncoderMode1Layout;
using M2 = EncoderMode2Layout;
using M3 = EncoderMode3Layout;
using M4 = EncoderMode4Layout;

constexpr uint16_t firstSystemVariable = 0x7000;
constexpr uint16_t lastSystemVariable = 0x70FF;
// A stepped variable from here on is none of the page's.
constexpr uint16_t firstEngineWord = 0x70FF;

// An item's bytes, copied before it acts: a page switch among its writes may
// set up another table in place of the one it came from.
struct ItemBytes {
    // The data length is one byte, so the head and 255 bytes hold the longest item there can be.
    // The bytes past a shorter item stay 0.
    std::array<uint8_t, Head::headSize + 255> bytes{};
    const uint8_t *data() const { return bytes.data(); }
    uint8_t modeByte() const { return bytes[0]; }
    uint8_t mode() const { return uint8_t(bytes[0] & Head::modeMask); }
    int size() const { return Head::headSize + bytes[1]; }
    // The field lies within the item.
    template <class Field>
    bool holds(Field field) const
    {
        // The buffer is longer than most items need, so a field past the item's end would read as
        // 0 without any error. Callers ask this before they trust an optional or trailing field.
        return field.end() <= size();
    }
};

// Copies as many bytes as the item's own length byte says, so the whole item must be readable at
// the pointer. Offsets from encoderTableOf meet this, as it keeps whole items only.
ItemBytes itemBytes(const uint8_t *item)
{
    ItemBytes copy;
    std::copy(item, item + Head::headSize + item[1], copy.bytes.begin());
    return copy;
}

uint32_t tableSize(const uint8_t *record)
{
    return L::sizeOf(readField(record, L::tableLength));
}

bool encoderOnPage()
{
    return encoderPresent != 0;
}

// Reading and writing differ from 0x7100 on: a read there takes the plain word, while writeByRule
// drops the write.
uint16_t readByRule(uint16_t address)
{
    if (address < firstSystemVariable) return variableMemory.word(address);
    if (address <= lastSystemVariable) return readSystemVariable(address);
    return variableMemory.word(address);
}

void writeByRule(uint16_t address, uint16_t value)
{
    if (address < firstSystemVariable) {
        variableMemory.setWord(address, value);
    } else if (address <= lastSystemVariable) {
        // The word has to be stored before the action runs, since executeSystemVariable is given
        // only the address. A write to 0x7010 is stored at 0x0210, and the action is run for
        // 0x0210.
        const uint16_t stored = remappedAddress(address);
        variableMemory.setWord(stored, value);
        executeSystemVariable(stored);
    }
}

void refreshPage()
{
    refreshWidgetsAfterInput(engineState.currentPage);
}

// The eight pairs from offset pairs(0) on that lie within the item
// (the others empty), written and reported, then the page or a refresh.
void runList(const ItemBytes &item, U16Field page, U16Field (*address)(int, int), U16Field (*value)(int, int), int list,
             bool report)
{
    WritePairs pairs;
    for (int k = 0; k < Head::writeCount; ++k) {
        // The first pair that is not whole ends the reading; the pairs after it keep their empty
        // default, and the loops below still pass over all of them.
        if (!item.holds(address(list, k)) || !item.holds(value(list, k))) break;
        pairs[size_t(k)] = WritePair{readField(item.data(), address(list, k)), readField(item.data(), value(list, k))};
    }
    // All pairs were read before the first write, so a system action among the writes cannot
    // change the values of the later ones.
    for (const WritePair &p : pairs)
        if (p.address != 0xFFFF) writeByRule(p.address, p.value);
    // The report carries the whole array, empty pairs included, so its length does not depend on
    // the item. It goes out before the page switch.
    if (report) reportWritePairs(pairs.data(), int(pairs.size()));
    // An item that ends before its page field counts as one without a page and falls to the
    // refresh.
    const uint16_t target = item.holds(page) ? readField(item.data(), page) : uint16_t(0xFFFF);
    if (target < engineState.pageCount) switchPageChecked(target);
    else refreshPage();
}

// Mode 1 has a single list, so the list number is ignored. The parameter is there to match the
// function pointers runList takes, which mode 4 needs for its three lists.
U16Field modeOneAddress(int, int k)
{
    return M1::writeAddress(k);
}
U16Field modeOneValue(int, int k)
{
    return M1::writeValue(k);
}

// A 16-bit result held within the signed range.
uint16_t held(int32_t value)
{
    // Clamping first keeps the narrowing from flipping the sign: 40000 becomes 32767, where a bare
    // cast would give -25536. The steps are reckoned in 32 bits, so the sum is still exact when it
    // arrives here.
    return uint16_t(int16_t(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX)));
}

// Mode 2: one step by the direction, wrapping to the other limit when
// cyclic, else held at the one it passed.
void stepVariable(const ItemBytes &item)
{
    if (!item.holds(M2::loop)) return;
    const uint16_t address = readField(item.data(), M2::writeAddr);
    if (address >= firstEngineWord) return;
    // The stored word is taken as signed: 0xFFFF is -1, and a step of 1 up from it gives 0.
    const int32_t value = int16_t(readByRule(address));
    const int32_t maximum = readField(item.data(), M2::maxValue);
    const int32_t minimum = readField(item.data(), M2::minValue);
    const int32_t step = readField(item.data(), M2::adjStep);
    const bool cyclic = readField(item.data(), M2::loop) == 1;
    int32_t next = 0;
    // Only the limit in the direction of the step is tested, and a wrap lands on the other limit
    // itself without carrying the rest over. With limits 0 and 10 and step 3, a 9 stepped up gives
    // 12, which becomes 0 when cyclic and 10 when not.
    switch (readField(item.data(), M2::gradation)) {
    case 1:
        next = value + step;
        if (next > maximum) next = cyclic ? minimum : maximum;
        break;
    case 0:
        next = value - step;
        if (next < minimum) next = cyclic ? maximum : minimum;
        break;
    // An unknown direction leaves at once: nothing is written, reported or refreshed.
    default: return;
    }
    writeByRule(address, held(next));
    if (item.modeByte() & Head::reportBit) reportVariableWord(address, held(next));
    refreshPage();
}

// Adjust mode: the selected mode 3 item's variable one step up (Right) or
// down, held at its limit.
void adjustVariable(bool up)
{
    // Covers the empty table too, where the selection and the item count are both 0.
    if (encoderSelectedItem >= encoderItemsOnPage) return;
    const ItemBytes item = itemBytes(encoderRecord.data() + encoderItemOffsets[encoderSelectedItem]);
    // The adjust flag does not record which item set it, so the selected item's mode is tested
    // again before its bytes are read as mode 3 fields.
    if (item.mode() != M3::mode || !item.holds(M3::adjStep)) return;
    const uint16_t address = readField(item.data(), M3::writeAddr);
    if (address >= firstEngineWord) return;
    const int32_t value = int16_t(readByRule(address));
    const int32_t step = readField(item.data(), M3::adjStep);
    int32_t next = up ? value + step : value - step;
    // Adjusting never wraps: with a maximum of 100 and step 5, 98 goes up to 100 and stays there.
    if (up) next = std::min<int32_t>(next, readField(item.data(), M3::maxValue));
    else next = std::max<int32_t>(next, readField(item.data(), M3::minValue));
    writeByRule(address, held(next));
    if (item.modeByte() & Head::reportBit) reportVariableWord(address, held(next));
    refreshPage();
}

// Wraps at both ends: with three items Right goes 0, 1, 2, 0 and Left from 0 goes to 2. With one
// item the selection stays 0, yet the variable is written and the page refreshed all the same.
void moveSelection(bool right)
{
    if (right) encoderSelectedItem = encoderSelectedItem >= encoderLastItem ? 0 : uint8_t(encoderSelectedItem + 1);
    else encoderSelectedItem = encoderSelectedItem == 0 ? encoderLastItem : uint8_t(encoderSelectedItem - 1);
    writeByRule(encoderSelectAddr, encoderSelectedItem);
    refreshPage();
}

// Key "1" + list on the selected item.
void pressKey(int list)
{
    if (encoderSelectedItem >= encoderItemsOnPage) return;
    const uint8_t *item = encoderRecord.data() + encoderItemOffsets[encoderSelectedItem];
    if ((item[0] & Head::modeMask) == M4::mode) {
        // Each list has its own report bit in the mode byte. It is passed on as bit 0x80 beside
        // the mode 4, which is where encoderKeyAction looks for it.
        const bool report = (item[0] & M4::listReportBit(list)) != 0;
        encoderKeyAction(item, report ? 0x84 : 0x04, uint8_t(list));
    } else if (list == 0) {
        // The other modes have one action, so lists 1 and 2 do nothing on them.
        encoderKeyAction(item, 0);
    }
}

// Every opening ends the adjust mode; the table stays only under a page
// opened over the screen.
void resetAtOpening(PageOpening opening)
{
    encoderAdjustMode = 0;
    if (opening == PageOpening::Enter) return;
    encoderPresent = 0;
    encoderSelectAddr = 0xFFFF;
    encoderItemsOnPage = 0;
}

void programStart()
{
    resetState<encoderPresent, encoderAdjustMode, encoderRecord, encoderItemOffsets, encoderItemsOnPage,
               encoderLastItem, encoderSelectedItem>();
    // Set apart from the others because its idle value is 0xFFFF and not 0.
    encoderSelectAddr = 0xFFFF;
}

} // namespace

EncoderTable encoderTableOf(const uint8_t *record, uint32_t available)
{
    EncoderTable t;
    t.size = std::min(available, tableSize(record));
    // A record cut off before the end of this field keeps the default 0xFFFF.
    if (t.size >= uint32_t(L::writeAddr.end())) t.selectAddr = readField(record, L::writeAddr);
    uint32_t at = L::firstItem;
    // The head must lie within the size before its length byte is read. Each turn moves on by at
    // least the head, so items without data cannot hold the loop.
    while (at + Head::headSize <= t.size && t.itemOffsets.size() < size_t(encoderItemCapacity)) {
        const uint32_t next = at + Head::headSize + readField(record + at, Head::dataLength);
        // Where a cut-off item ends is unknown within the record, so nothing after it can be found
        // and the walk stops.
        if (next > t.size) break;
        t.itemOffsets.push_back(at);
        at = next;
    }
    return t;
}

void encoderSetup(uint8_t, const uint8_t *record, uint32_t offset)
{
    const EngineState &e = engineState;
    // An offset at or past the list's end gives 0 rather than a wrapped, huge difference.
    const uint32_t available = offset < e.displayListLength ? e.displayListLength - offset : 0;
    const EncoderTable t = encoderTableOf(record, available);
    encoderRecord.assign(record, record + t.size);
    encoderSelectAddr = t.selectAddr;
    encoderItemsOnPage = uint8_t(t.itemOffsets.size());
    std::copy(t.itemOffsets.begin(), t.itemOffsets.end(), encoderItemOffsets.begin());
    // Without the test an empty table would give 0 - 1, which is 255 in a byte.
    encoderLastItem = encoderItemsOnPage == 0 ? 0 : uint8_t(encoderItemsOnPage - 1);
    // A key still pending from before this page must not act on the new table.
    engineState.keyCode = 0xFF;
    encoderPresent = 1;
    // Needs the address and the last item set above. A variable of 0x0105 gives 5, which becomes 2
    // in a table of three items; the corrected number is not written back to the variable.
    encoderSelectedItem = std::min(uint8_t(readByRule(encoderSelectAddr)), encoderLastItem);
}

void encoderService()
{
    const uint8_t key = engineState.keyCode;
    // Cleared before the key acts, so the key runs once and a keyCode set during its action is
    // kept. With no items the key is dropped as well.
    engineState.keyCode = 0xFF;
    if (key == 0xFF || encoderItemsOnPage == 0) return;
    switch (key) {
    case 0:
    case 1:
        if (encoderAdjustMode) adjustVariable(key == 0);
        else moveSelection(key == 0);
        break;
    case 2:
    case 3:
    case 4: pressKey(key - 2); break;
    default: break;
    }
}

void encoderKeyAction(const uint8_t *source, uint8_t listMode, uint8_t list)
{
    const ItemBytes item = itemBytes(source);
    if ((listMode & Head::modeMask) == M4::mode) {
        if (item.mode() != M4::mode || list >= M4::listCount) return;
        runList(item, M4::listPage(list), M4::listAddress, M4::listValue, list, listMode & Head::reportBit);
        return;
    }
    switch (item.mode()) {
    case M1::mode: runList(item, M1::page, modeOneAddress, modeOneValue, 0, item.modeByte() & Head::reportBit); break;
    case M2::mode: stepVariable(item); break;
    // The same key thus starts and ends the adjusting. Nothing is written or refreshed here; the
    // variable changes at the next Right or Left.
    case M3::mode: encoderAdjustMode = encoderAdjustMode ? 0 : 1; break;
    // A mode 4 item run with listMode 0 ends here without effect, as its lists run only by the
    // branch above.
    default: break;
    }
}

void registerEncoderKind(KindRegistry &r)
{
    r.display(DisplayKind(encoderCode, "encoder")
                  .sizedBy(tableSize)
                  .onFirstRecord(encoderSetup)
                  .wantsSecondPass(encoderOnPage)
                  .onPageOpen(resetAtOpening)
                  .onProgramStart(programStart)
                  .loopStep("encoderService", encoderOnPage, encoderService));
}
