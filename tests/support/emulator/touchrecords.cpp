/*
 * Builds touch records, pictures and expected reports for engine tests, and drives a work thread
 * one pass at a time. Most record builders start from touchAreaRecord, which fills the head and
 * area, and then put each field at the offset its layout names; the slider, key and gesture
 * builders start from a bare touchRecord. The resulting bytes go into an image, which
 * TouchPasses::start loads before the finger calls run their passes. Tests then compare screen
 * pixels and report payloads with the values computed here.
 */
#include "support/emulator/touchrecords.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/touchlist.h"
#include "foundation/common/records/button.h"
#include "foundation/common/records/cnkeyB.h"
#include "foundation/common/records/enkeyB.h"
#include "foundation/common/records/kbkey.h"
#include "foundation/common/records/keypad.h"
#include "foundation/common/records/popbox.h"
#include "foundation/common/records/varAdj.h"
#include "support/emulator/enginefixture.h"

// The field called viceKey here lands in the layout's pairingLink.
QByteArray buttonRecord(const ButtonFields &f)
{
    using B = ButtonLayout;
    QByteArray r = touchAreaRecord<B>(f);
    putField16(r, B::returnValue.offset, f.returnValue);
    putField16(r, B::unpressedIcon.offset, f.unpressedIcon);
    putField16(r, B::pressedIcon.offset, f.pressedIcon);
    putField16(r, B::pageGoto.offset, f.pageGoto);
    putField16(r, B::pairingLink.offset, f.viceKey);
    return r;
}

// The slider's offsets are plain numbers, so they must be kept in step with the record by hand.
// The bar comes first, at 3 to 10, and the touch area follows at 11 to 18. Bytes 26 to 29 are not
// set here.
QByteArray sliderRecord(const SliderFields &f)
{
    QByteArray r = touchRecord(uint16_t(sliderTouchCode | (f.reportToHost ? 0x4000 : 0)), 32);
    putField16(r, 3, f.barX);
    putField16(r, 5, f.barY);
    putField16(r, 7, f.barIcon);
    putField16(r, 9, f.writeAddr);
    putField16(r, 11, f.x1);
    putField16(r, 13, f.y1);
    putField16(r, 15, f.x2);
    putField16(r, 17, f.y2);
    putField16(r, 19, f.slideButton);
    putField8(r, 21, f.direction);
    // The signed limits are stored as their 16-bit pattern: a minimum of -5 becomes 0xFFFB.
    putField16(r, 22, uint16_t(f.maxValue));
    putField16(r, 24, uint16_t(f.minValue));
    putField16(r, 30, 0xFFFF);
    return r;
}

namespace {

// The fields both keyboards have, by their layout K.
template <class K>
QByteArray textKeyboardRecord(const TextKeyboardFields &f)
{
    // K must name every field used below, and its offsets decide the places, so the two keyboards
    // may lay the same fields out differently.
    QByteArray r = touchAreaRecord<K>(f);
    putField16(r, K::writeAddr.offset, f.writeAddr);
    putField16(r, K::wordLength.offset, f.wordLength);
    putField8(r, K::inputMode.offset, f.inputMode);
    putField8(r, K::fontID.offset, f.fontID);
    putField8(r, K::fontWidth.offset, f.fontWidth);
    putField8(r, K::fontHeight.offset, f.fontHeight);
    putField8(r, K::cursorColor.offset, f.cursorColor);
    putField24(r, K::fontColor.offset, f.fontColor);
    putField16(r, K::entryBox_X.offset, f.entryBoxX);
    putField16(r, K::entryBox_Y.offset, f.entryBoxY);
    putField16(r, K::pageID.offset, f.pageID);
    putField16(r, K::keyboard_X.offset, f.keyboardX);
    putField16(r, K::keyboard_Y.offset, f.keyboardY);
    return r;
}

} // namespace

QByteArray enkeyBRecord(const EnkeyBFields &f)
{
    using K = EnkeyBLayout;
    QByteArray r = textKeyboardRecord<K>(f);
    putField8(r, K::displayFormat.offset, f.displayFormat);
    return r;
}

QByteArray cnkeyBRecord(const CnkeyBFields &f)
{
    using K = CnkeyBLayout;
    QByteArray r = textKeyboardRecord<K>(f);
    putField8(r, K::pinyinFontID.offset, f.pinyinFontID);
    putField8(r, K::pinyinFontWidth.offset, f.pinyinFontWidth);
    putField8(r, K::pinyinFontHeight.offset, f.pinyinFontHeight);
    putField24(r, K::hintColor.offset, f.hintColor);
    putField16(r, K::pinyinHint_X.offset, f.pinyinHintX);
    putField16(r, K::pinyinHint_Y.offset, f.pinyinHintY);
    putField16(r, K::hanziHint_X.offset, f.hanziHintX);
    putField16(r, K::hanziHint_Y.offset, f.hanziHintY);
    putField8(r, K::textSpacing.offset, f.textSpacing);
    return r;
}

QByteArray keypadRecord(const KeypadFields &f)
{
    using K = KeypadLayout;
    QByteArray r = touchAreaRecord<K>(f);
    putField16(r, K::writeAddr.offset, f.writeAddr);
    putField8(r, K::dataType.offset, f.dataType);
    putField8(r, K::integerDigit.offset, f.integerDigit);
    putField8(r, K::decimalDigit.offset, f.decimalDigit);
    putField16(r, K::kpad_X.offset, f.kpadX);
    putField16(r, K::kpad_Y.offset, f.kpadY);
    putField16(r, K::input_X.offset, f.inputX);
    putField16(r, K::input_Y.offset, f.inputY);
    putField8(r, K::fontID.offset, f.fontID);
    putField8(r, K::fontWidth.offset, f.fontWidth);
    putField8(r, K::cursorColor.offset, f.cursorColor);
    putField16(r, K::pageID.offset, f.pageID);
    putField8(r, K::inputLimit.offset, f.inputLimit);
    // The limits keep all 32 bits, a negative one in two's complement: -1 is written as
    // 0xFFFFFFFF.
    putField32(r, K::input_Max.offset, uint32_t(f.inputMax));
    putField32(r, K::input_Min.offset, uint32_t(f.inputMin));
    putField8(r, K::alignment.offset, f.alignment);
    putField24(r, K::fontColor.offset, f.fontColor);
    return r;
}

QByteArray varAdjRecord(const VarAdjFields &f)
{
    using V = VarAdjLayout;
    QByteArray r = touchAreaRecord<V>(f);
    putField16(r, V::writeAddr.offset, f.writeAddr);
    putField8(r, V::dataType.offset, f.dataType);
    putField8(r, V::gradation.offset, f.gradation);
    putField8(r, V::cyclicalCounting.offset, f.cyclicalCounting);
    putField16(r, V::adjStep.offset, f.adjStep);
    // The 32-bit limits are cut to 16 bits, so -1 and 65535 both become 0xFFFF and only the data
    // type tells them apart.
    putField16(r, V::maxValue.offset, uint16_t(f.maxValue));
    putField16(r, V::minValue.offset, uint16_t(f.minValue));
    putField16(r, V::unpressedIcon.offset, f.unpressedIcon);
    putField16(r, V::pressedIcon.offset, f.pressedIcon);
    putField8(r, V::longPress.offset, f.longPress);
    return r;
}

QByteArray popboxRecord(const PopboxFields &f)
{
    using P = PopboxLayout;
    QByteArray r = touchAreaRecord<P>(f);
    putField16(r, P::returnValue.offset, f.returnValue);
    putField16(r, P::unpressedIcon.offset, f.unpressedIcon);
    putField16(r, P::pressedIcon.offset, f.pressedIcon);
    putField16(r, P::pageGoto.offset, f.pageGoto);
    // The box position may be negative; -1 is stored as 0xFFFF.
    putField16(r, P::box_X.offset, uint16_t(f.boxX));
    putField16(r, P::box_Y.offset, uint16_t(f.boxY));
    putField8(r, P::flags.offset,
              uint8_t((f.dimming ? P::dimmingBit : 0) | (f.clearLastPopupBox ? P::clearLastPopupBoxBit : 0)));
    return r;
}

// KbkeyFields has neither a report flag nor a host trigger, which touchAreaRecord needs, so the
// area is written out here.
QByteArray kbkeyRecord(const KbkeyFields &f)
{
    using K = KbkeyLayout;
    QByteArray r = touchRecord(K::code, K::size);
    putField16(r, K::x1.offset, f.x1);
    putField16(r, K::y1.offset, f.y1);
    putField16(r, K::x2.offset, f.x2);
    putField16(r, K::y2.offset, f.y2);
    putField16(r, K::keyCode.offset, f.keyCode);
    putField16(r, K::pressPage.offset, f.pressPage);
    return r;
}

QByteArray kbkeyRecords(const QVector<uint16_t> &codes, QRect (*cellOf)(uint16_t), uint16_t pressPage)
{
    QByteArray keys;
    for (uint16_t code : codes) {
        const QRect r = cellOf(code);
        KbkeyFields k;
        // QRect's right() and bottom() are the last pixel inside, which matches the inclusive
        // corners of a record: a cell at x 10 that is 30 wide gives x2 39.
        k.x1 = uint16_t(r.left());
        k.y1 = uint16_t(r.top());
        k.x2 = uint16_t(r.right());
        k.y2 = uint16_t(r.bottom());
        k.keyCode = code;
        k.pressPage = pressPage;
        keys += kbkeyRecord(k);
    }
    return keys;
}

QByteArray gestureRecord(const std::array<uint16_t, 4> &pages, const std::array<uint16_t, 4> &returns,
                         bool reportToHost)
{
    QByteArray r = touchRecord(uint16_t(gestureRecordCode | (reportToHost ? 0x4000 : 0)), 19);
    // Each swipe takes four bytes, its page and then its return value. The last one (k = 3) sits
    // at 15 and 17 and ends the record at 19 bytes.
    for (int k = 0; k < 4; ++k) {
        putField16(r, 3 + 4 * k, pages[size_t(k)]);
        putField16(r, 5 + 4 * k, returns[size_t(k)]);
    }
    return r;
}

// Pixel (3, 5) gives 0x0305. Each coordinate keeps its low byte only, so column 256 looks like
// column 0.
uint16_t gradientWord(int x, int y)
{
    return uint16_t((x & 0xFF) << 8 | (y & 0xFF));
}

StoredPicture gradientPicture(uint16_t width, uint16_t height)
{
    QVector<uint16_t> words;
    // The rows are the outer loop, so the word of (x, y) stands at y * width + x, the order in
    // which pixels16 is given the width.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) words << gradientWord(x, y);
    StoredPicture p;
    p.bytes = pixels16(words, width, false);
    p.width = width;
    p.height = height;
    return p;
}

QByteArray reportBytes(std::initializer_list<int> bytes)
{
    QByteArray out;
    for (int b : bytes) out.append(char(uint8_t(b)));
    return out;
}

// The payload is 33 bytes whatever the list holds: the 0x41 and eight pairs of four bytes. The
// pair (0x0010, 1) becomes 00 10 00 01, an empty list leaves 32 bytes of 0xFF, and pairs after the
// eighth are left out.
QByteArray pairReport(const AddressValues &pairs)
{
    QByteArray out(1, char(0x41));
    for (int k = 0; k < 8; ++k) {
        const auto p = k < pairs.size() ? pairs[k] : std::pair<uint16_t, uint16_t>(0xFFFF, 0xFFFF);
        for (const uint16_t word : {p.first, p.second}) out += char(word >> 8), out += char(word & 0xFF);
    }
    return out;
}

// The value includes alpha, so an expected colour must carry it too, as qRgb's results do.
QRgb screenPixel(int x, int y)
{
    return screenLayer.pixelColor(x, y).rgba();
}

// State left by an earlier test is reset before the image is loaded, and the configuration is
// checked before the thread starts on it. The result is that of startUp alone.
bool TouchPasses::start(const QByteArray &image)
{
    resetEngineState();
    resetEngineHandOver();
    loadEngineImage(image);
    checkConfigBlock();
    return thread.startUp();
}

void TouchPasses::down(uint16_t x, uint16_t y)
{
    setEngineTouch(true, x, y);
    thread.runPass();
}

void TouchPasses::up()
{
    setEngineTouch(false, 0, 0);
    thread.runPass();
}

// Press and release each get a pass of their own; set within one pass, the engine would see only
// the release.
void TouchPasses::tap(uint16_t x, uint16_t y)
{
    down(x, y);
    up();
}

void TouchPasses::pass()
{
    thread.runPass();
}
