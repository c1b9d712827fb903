#pragma once
// Touch records as the editor writes them (button, slider, keypad and its
// keys, variable adjuster, pop-up box, the page's gesture record), a gradient page picture whose every pixel tells its
// place, and a work thread driven pass by pass with an emulated finger.

#include "emulator/engine/workthread.h"
#include "foundation/common/records/touchhead.h"
#include "support/emulator/flashimagewriter.h"

#include <QByteArray>
#include <QColor>
#include <QRect>
#include <QVector>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

// A touch record of layout K with the area of f (x1, y1, x2, y2), or with
// its host trigger when f.hostTrigger >= 0; the rest of it zero.
template <class K, class F>
QByteArray touchAreaRecord(const F &f)
{
    QByteArray r = touchRecord(TouchHead::codeOf(K::code, f.reportToHost), K::size);
    const bool host = f.hostTrigger >= 0;
    putField16(r, K::x1.offset, host ? TouchArea::hostControlled : f.x1);
    putField16(r, K::y1.offset, host ? uint16_t(f.hostTrigger) : f.y1);
    putField16(r, K::x2.offset, f.x2);
    putField16(r, K::y2.offset, f.y2);
    return r;
}

// Touch record of a button, 21 bytes. hostTrigger >= 0 makes it host
// controlled (x1 0xFFFF, y1 the trigger value).
struct ButtonFields {
    uint16_t x1 = 0, y1 = 0, x2 = 9, y2 = 9;
    uint16_t returnValue = 0;
    uint16_t unpressedIcon = 0xFFFF, pressedIcon = 0xFFFF;
    uint16_t pageGoto = 0xFFFF;
    uint16_t viceKey = 0xFFFF;
    bool reportToHost = false;
    int hostTrigger = -1;
};
QByteArray buttonRecord(const ButtonFields &fields);

// Touch record of a slider, 32 bytes.
struct SliderFields {
    uint16_t barX = 0, barY = 0;
    uint16_t barIcon = 0xFFFF;
    uint16_t writeAddr = 0;
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0; // touch area
    uint16_t slideButton = 0xFFFF;
    uint8_t direction = 0;
    int16_t maxValue = 100, minValue = 0;
    bool reportToHost = false;
};
QByteArray sliderRecord(const SliderFields &fields);

// Touch record of a numeric keypad, 42 bytes, in the layout's field order.
// hostTrigger >= 0 makes it host controlled.
struct KeypadFields {
    uint16_t x1 = 0, y1 = 0, x2 = 9, y2 = 9;
    uint16_t writeAddr = 0x0010;
    uint8_t dataType = 0x81; // short
    uint8_t integerDigit = 20, decimalDigit = 0;
    uint16_t kpadX = 0, kpadY = 0;   // where the keyboard page opens
    uint16_t inputX = 0, inputY = 0; // on the keyboard page
    uint8_t fontID = 0, fontWidth = 8;
    uint8_t cursorColor = 0;
    uint16_t pageID = 1;
    uint8_t inputLimit = 0;
    int32_t inputMax = 0, inputMin = 0;
    uint8_t alignment = 0;
    uint32_t fontColor = 0;
    bool reportToHost = false;
    int hostTrigger = -1;
};
QByteArray keypadRecord(const KeypadFields &fields);

// The fields the English and the Chinese keyboard's touch records share,
// in their layouts' order. hostTrigger >= 0 makes the keyboard host
// controlled.
struct TextKeyboardFields {
    uint16_t x1 = 0, y1 = 0, x2 = 9, y2 = 9;
    uint16_t writeAddr = 0x0100;
    uint16_t wordLength = 8;
    uint8_t inputMode = 0;
    uint8_t fontID = 0, fontWidth = 8, fontHeight = 8;
    uint8_t cursorColor = 0;
    uint32_t fontColor = 0;
    uint16_t entryBoxX = 0, entryBoxY = 0; // on the keyboard page
    uint16_t pageID = 1;
    uint16_t keyboardX = 0, keyboardY = 0; // where the keyboard page opens
    bool reportToHost = false;
    int hostTrigger = -1;
};
// Touch record of an English keyboard, 34 bytes.
struct EnkeyBFields : TextKeyboardFields {
    uint8_t displayFormat = 0;
};
QByteArray enkeyBRecord(const EnkeyBFields &fields);
// Touch record of a Chinese keyboard, 48 bytes.
struct CnkeyBFields : TextKeyboardFields {
    uint8_t pinyinFontID = 0, pinyinFontWidth = 8, pinyinFontHeight = 8;
    uint32_t hintColor = 0;
    uint16_t pinyinHintX = 0, pinyinHintY = 0, hanziHintX = 0, hanziHintY = 0; // on the keyboard page
    uint8_t textSpacing = 0;
};
QByteArray cnkeyBRecord(const CnkeyBFields &fields);
// Touch record of a variable adjuster, 27 bytes. hostTrigger >= 0 makes it
// host controlled. The limits are written by the sign of the data type.
struct VarAdjFields {
    uint16_t x1 = 0, y1 = 0, x2 = 9, y2 = 9;
    uint16_t writeAddr = 0x0010;
    uint8_t dataType = 0x01; // ushort
    uint8_t gradation = 1;   // add
    uint8_t cyclicalCounting = 0;
    uint16_t adjStep = 1;
    int32_t maxValue = 100, minValue = 0;
    uint16_t unpressedIcon = 0xFFFF, pressedIcon = 0xFFFF;
    uint8_t longPress = 0;
    bool reportToHost = false;
    int hostTrigger = -1;
};
QByteArray varAdjRecord(const VarAdjFields &fields);

// Touch record of a pop-up box, 24 bytes. hostTrigger >= 0 makes it host
// controlled.
struct PopboxFields {
    uint16_t x1 = 0, y1 = 0, x2 = 9, y2 = 9;
    uint16_t returnValue = 0;
    uint16_t unpressedIcon = 0xFFFF, pressedIcon = 0xFFFF;
    uint16_t pageGoto = 0xFFFF;
    int16_t boxX = 0, boxY = 0;
    bool dimming = false, clearLastPopupBox = false;
    bool reportToHost = false;
    int hostTrigger = -1;
};
QByteArray popboxRecord(const PopboxFields &fields);

// Touch record of a key of a keyboard page, 15 bytes; its area relative to the page.
struct KbkeyFields {
    uint16_t x1 = 0, y1 = 0, x2 = 9, y2 = 9;
    uint16_t keyCode = 0x20;
    uint16_t pressPage = 0xFFFF;
};
QByteArray kbkeyRecord(const KbkeyFields &fields);
// The keys of a keyboard page: one a code, in its cell on the page (cellOf),
// all with that press page.
QByteArray kbkeyRecords(const QVector<uint16_t> &codes, QRect (*cellOf)(uint16_t code), uint16_t pressPage = 0xFFFF);

// The page attribute record (0x8000, 0xC000 reporting): page and return
// value per swipe up, down, left, right.
QByteArray gestureRecord(const std::array<uint16_t, 4> &pages, const std::array<uint16_t, 4> &returns,
                         bool reportToHost = false);

// An RGB565 page picture whose pixel (x, y) is the word x << 8 | y (screens
// up to 256 x 256), so a restore from the wrong place shows.
StoredPicture gradientPicture(uint16_t width, uint16_t height);
// Its word at (x, y).
uint16_t gradientWord(int x, int y);

// A report's payload as hostHooks.lastReport holds it: the bytes given.
QByteArray reportBytes(std::initializer_list<int> bytes);
// The report of eight address/value pairs as hostHooks.lastReport holds it:
// 0x41, then each pair's address and value high byte first, the pairs not
// given empty (0xFFFF, 0xFFFF).
using AddressValues = QVector<std::pair<uint16_t, uint16_t>>;
QByteArray pairReport(const AddressValues &pairs);
// The screen layer's pixel.
QRgb screenPixel(int x, int y);

// The work thread run pass by pass on the test's thread.
class TouchPasses {
public:
    WorkThread thread;
    // resetEngineState, load, check and start the thread's engine.
    bool start(const QByteArray &image);
    void down(uint16_t x, uint16_t y);
    void up();
    // down, then up: a tap at the point.
    void tap(uint16_t x, uint16_t y);
    // One pass without a change of the finger.
    void pass();
};
