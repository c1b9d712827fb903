// Every kind's record from the editor's writer to the emulator's decoder:
// one row a kind and form, the line the designer wrote and the fields the
// emulator reads back, each with the type the shared layout gives it
// (foundation/common/records/). A kind whose writer has not landed yet is
// skipped by its row until it does.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/runtime/Clock.h"
#include "emulator/runtime/RTC.h"
#include "emulator/runtime/autoVar.h"
#include "emulator/runtime/batVar.h"
#include "emulator/runtime/bitIcon.h"
#include "emulator/runtime/button.h"
#include "emulator/runtime/camera.h"
#include "emulator/runtime/cnkeyB.h"
#include "emulator/runtime/curve.h"
#include "emulator/runtime/encoder.h"
#include "emulator/runtime/enkeyB.h"
#include "emulator/runtime/gif.h"
#include "emulator/runtime/icon.h"
#include "emulator/runtime/kbkey.h"
#include "emulator/runtime/keypad.h"
#include "emulator/runtime/label.h"
#include "emulator/runtime/needle.h"
#include "emulator/runtime/number.h"
#include "emulator/runtime/pngNumber.h"
#include "emulator/runtime/popbox.h"
#include "emulator/runtime/progress.h"
#include "emulator/runtime/qrcode.h"
#include "emulator/runtime/rProgress.h"
#include "emulator/runtime/rtouch.h"
#include "emulator/runtime/slider.h"
#include "emulator/runtime/slmenu.h"
#include "emulator/runtime/textroll.h"
#include "emulator/runtime/uitimer.h"
#include "emulator/runtime/varAdj.h"
#include "emulator/runtime/video.h"
#include "emulator/runtime/wav.h"
#include "flashbuild/buildstate.h"
#include "foundation/common/binio.h"
#include "foundation/common/records/displayhead.h"
#include "foundation/common/records/encoder.h"
#include "foundation/edition.h"
#include "foundation/foundationstate.h"
#include "project/projectstate.h"
#include "support/recordbuild.h"
#include "widgets/kinds.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Selects both the writer that roundTrip calls and the decoder that decoded applies. A Vice record
// has a ViceHead in front of its display record, a Flash record starts with the display record
// itself. The rows carry the value as an int.
enum Form { Flash, Vice };

// Wraps a value without changing its type, so v<uint16_t>(12) and v<uint8_t>(12) give variants of
// different user types. roundTrip compares those types, so an expected value has to name the exact
// type of the decoded member. A bare literal such as v(3) is an int and matches only a field
// stored as int.
template <class T>
QVariant v(T value)
{
    // fromValue records T itself as the variant's type, which is what the type check in roundTrip
    // relies on.
    return QVariant::fromValue(value);
}

using Fields = QVariantMap;

// Turns the decoded struct into a map under the same keys that labelExpected uses. roundTrip
// compares the two key lists first, so a field added here must be added to the expectation in the
// same change, and the other way round. The same holds for each pair of a Fields function and its
// expected map below.
Fields labelFields(const LabelFieldValues &l)
{
    return {{"writeAddr", v(l.writeAddr)},
            {"wordLength", v(l.wordLength)},
            {"x1", v(l.x1)},
            {"y1", v(l.y1)},
            {"x2", v(l.x2)},
            {"y2", v(l.y2)},
            {"fontWidth", v(l.fontWidth)},
            {"fontHeight", v(l.fontHeight)},
            {"fontID", v(l.fontID)},
            {"encoding", v(l.encoding)},
            {"alignment", v(l.alignment)},
            {"backgroundColor", v(l.backgroundColor)},
            {"fontColor", v(l.fontColor)},
            {"flags", v(l.flags)},
            {"staticText", v(l.staticText)},
            {"constantNum", v(l.constantNum)}};
}

// The digit counts, the leading zero and the unit sit in the nested format member and are
// flattened to the top level here. The unit is compared as a QByteArray, so its expectation has to
// be one too and not a QString.
Fields numberFields(const NumberFieldValues &n)
{
    return {{"writeAddr", v(n.writeAddr)},
            {"x", v(n.x)},
            {"y", v(n.y)},
            {"fontColor", v(n.fontColor)},
            {"fontID", v(n.fontID)},
            {"fontWidth", v(n.fontWidth)},
            {"alignment", v(n.alignment)},
            {"dataType", v(n.dataType)},
            {"integerDigits", v(n.format.integerDigits)},
            {"decimalDigits", v(n.format.decimalDigits)},
            {"leadingZero", v(n.format.leadingZero)},
            {"unit", v(n.format.unit)}};
}

// Unlike numberFields, the digit counts are read from the struct directly, and the first and last
// icon stand where the font and the unit stand for a text number.
Fields pngNumberFields(const PngNumberFieldValues &n)
{
    return {{"writeAddr", v(n.writeAddr)},
            {"dataType", v(n.dataType)},
            {"x", v(n.x)},
            {"y", v(n.y)},
            {"integerDigits", v(n.integerDigits)},
            {"decimalDigits", v(n.decimalDigits)},
            {"leadingZero", v(n.leadingZero)},
            {"alignment", v(n.alignment)},
            {"firstIcon", v(n.firstIcon)},
            {"lastIcon", v(n.lastIcon)}};
}

// pairingLink depends on the form: the same line reads 7 from a Flash record and 0xFFFF from a
// Vice one, where the link is reported as viceLink by decoded instead.
Fields iconFields(const IconFieldValues &i)
{
    return {{"overlap", v(i.overlap)},
            {"writeAddr", v(i.writeAddr)},
            {"x", v(i.x)},
            {"y", v(i.y)},
            {"firstIcon", v(i.firstIcon)},
            {"lastIcon", v(i.lastIcon)},
            {"minDisplayID", v(i.minDisplayID)},
            {"maxDisplayID", v(i.maxDisplayID)},
            {"pairingLink", v(i.pairingLink)}};
}

// Has the same split of the link between pairingLink and viceLink as iconFields. The two icons are
// kept apart by state, so a writer that swaps off and on shows up in two keys at once.
Fields bitIconFields(const BitIconFieldValues &b)
{
    return {{"overlap", v(b.overlap)},
            {"writeAddr", v(b.writeAddr)},
            {"x", v(b.x)},
            {"y", v(b.y)},
            {"bitIndex", v(b.bitIndex)},
            {"offStateIcon", v(b.offStateIcon)},
            {"onStateIcon", v(b.onStateIcon)},
            {"pairingLink", v(b.pairingLink)}};
}

// With the text the writer put at writeAddr, as the handler reads it.
Fields qrcodeFields(const QrcodeFieldValues &q)
{
    // qrcodeTextAt gets an address only, so the text comes from variable memory and not from the
    // record. roundTrip therefore has to copy the build's variable image into variableMemory
    // before it decodes.
    return {{"writeAddr", v(q.writeAddr)},       {"byteLength", v(q.byteLength)},       {"x", v(q.x)}, {"y", v(q.y)},
            {"size50Pixels", v(q.size50Pixels)}, {"text", v(qrcodeTextAt(q.writeAddr))}};
}

// The bar's position and the widget's position are separate keys, both in screen coordinates. The
// limits are signed words, so a negative minimum such as -50 has to come back as int16_t.
Fields progressFields(const ProgressFieldValues &b)
{
    return {{"writeAddr", v(b.writeAddr)},
            {"barX", v(b.barX)},
            {"barY", v(b.barY)},
            {"barIcon", v(b.barIcon)},
            {"direction", v(b.direction)},
            {"maxValue", v(b.maxValue)},
            {"minValue", v(b.minValue)},
            {"x", v(b.x)},
            {"y", v(b.y)},
            {"background", v(b.background)}};
}

// Reports the font fields and the icon field together, whichever of the two digitDisplayMode
// selects, so that the record's unused alternative is checked as well.
Fields rProgressFields(const RProgressFieldValues &r)
{
    return {{"writeAddr", v(r.writeAddr)},
            {"x", v(r.x)},
            {"y", v(r.y)},
            {"foreground", v(r.foreground)},
            {"background", v(r.background)},
            {"minValue", v(r.minValue)},
            {"maxValue", v(r.maxValue)},
            {"startAngle", v(r.startAngle)},
            {"finalAngle", v(r.finalAngle)},
            {"promptNum_X", v(r.promptNum_X)},
            {"promptNum_Y", v(r.promptNum_Y)},
            {"integerDigit", v(r.integerDigit)},
            {"decimalDigit", v(r.decimalDigit)},
            {"alignment", v(r.alignment)},
            {"fontID", v(r.fontID)},
            {"fontColor", v(r.fontColor)},
            {"firstIcon", v(r.firstIcon)},
            {"digitDisplayMode", v(r.digitDisplayMode)},
            {"pairingLink", v(r.pairingLink)}};
}

// The keys writeAddr and numberAddr shorten the members writeAddress and numberAddress. The
// expected map uses the short keys, and a rename on one side only fails at the key comparison.
Fields needleFields(const NeedleEntry &n)
{
    return {{"writeAddr", v(n.writeAddress)},
            {"background", v(n.background)},
            {"x", v(n.x)},
            {"y", v(n.y)},
            {"width", v(n.width)},
            {"height", v(n.height)},
            {"pivotX", v(n.pivotX)},
            {"pivotY", v(n.pivotY)},
            {"startAngle", v(n.startAngle)},
            {"finalAngle", v(n.finalAngle)},
            {"step", v(n.step)},
            {"swing", v(n.swing)},
            {"pivotIcon", v(n.pivotIcon)},
            {"showNumber", v(n.showNumber)},
            {"numberAddr", v(n.numberAddress)},
            {"numberDataType", v(n.numberDataType)},
            {"numberX", v(n.numberX)},
            {"numberY", v(n.numberY)},
            {"firstDigitIcon", v(n.firstDigitIcon)},
            {"lastIcon", v(n.lastIcon)},
            {"alignment", v(n.alignment)},
            {"leadingZero", v(n.leadingZero)},
            {"integerDigits", v(n.integerDigits)},
            {"decimalDigits", v(n.decimalDigits)},
            {"needleType", v(n.needleType)},
            {"halfWidth", v(n.halfWidth)},
            {"needleL1", v(n.needleL1)},
            {"needleC1", v(n.needleC1)},
            {"needleL2", v(n.needleL2)},
            {"needleC2", v(n.needleC2)},
            {"firstFrame", v(n.firstFrame)}};
}

// x2 and y2 are the last pixel inside the button, so a width of 70 from x 5 ends at 74. For a
// host-controlled button x1 and y1 do not hold a position, see hostControlled.
Fields buttonFields(const ButtonTouchSlot &s)
{
    return {{"code", v(s.code)},
            {"x1", v(s.x1)},
            {"y1", v(s.y1)},
            {"x2", v(s.x2)},
            {"y2", v(s.y2)},
            {"returnValue", v(s.returnValue)},
            {"unpressedIcon", v(s.unpressedIcon)},
            {"pressedIcon", v(s.pressedIcon)},
            {"targetPage", v(s.targetPage)},
            {"viceKey", v(s.viceKey)}};
}

// All eight address and value pairs are reported, under write0 to write7 and value0 to value7.
// Other kinds below sample only the first and last pair.
Fields batVarFields(const BatVarTouchSlot &s)
{
    Fields f{{"code", v(s.code)},
             {"x1", v(s.x1)},
             {"y1", v(s.y1)},
             {"x2", v(s.x2)},
             {"y2", v(s.y2)},
             {"unpressedIcon", v(s.unpressedIcon)},
             {"pressedIcon", v(s.pressedIcon)},
             {"targetPage", v(s.targetPage)},
             {"viceKey", v(s.viceKey)}};
    // The bound is the number of pairs in the slot. The expectation in roundTrip_data fills the
    // same eight indices, so both must change together.
    for (int k = 0; k < 8; ++k) {
        f["write" + QString::number(k)] = v(s.writes[size_t(k)].address);
        f["value" + QString::number(k)] = v(s.writes[size_t(k)].value);
    }
    return f;
}

// Here x2 and y2 lie one past the window, unlike the button's, so the expectation must not
// subtract 1. The direction is a code byte, for example 0x80 for the line's Vertical.
Fields slmenuFields(const SlmenuTouchSlot &s)
{
    return {{"code", v(s.code)},
            {"writeAddress", v(s.writeAddress)},
            {"x1", v(s.x1)},
            {"y1", v(s.y1)},
            {"x2", v(s.x2)},
            {"y2", v(s.y2)},
            {"firstMargin", v(s.firstMargin)},
            {"secondMargin", v(s.secondMargin)},
            {"direction", v(s.direction)},
            {"foregroundIcon", v(s.foregroundIcon)},
            {"backgroundIcon", v(s.backgroundIcon)},
            {"minimum", v(s.minimum)},
            {"maximum", v(s.maximum)},
            {"step", v(s.step)}};
}

// Three places are reported side by side: the widget's corner, the bar's corner and the touch
// rectangle. The rectangle's second corner is inclusive.
Fields sliderFields(const SliderTouchSlot &s)
{
    return {{"code", v(s.code)},
            {"widgetX", v(s.widgetX)},
            {"widgetY", v(s.widgetY)},
            {"backgroundIcon", v(s.backgroundIcon)},
            {"barX", v(s.barX)},
            {"barY", v(s.barY)},
            {"barIcon", v(s.barIcon)},
            {"touchX1", v(s.touchX1)},
            {"touchY1", v(s.touchY1)},
            {"touchX2", v(s.touchX2)},
            {"touchY2", v(s.touchY2)},
            {"writeAddress", v(s.writeAddress)},
            {"buttonIcon", v(s.buttonIcon)},
            {"direction", v(s.direction)},
            {"minimum", v(s.minimum)},
            {"maximum", v(s.maximum)}};
}

// touch_R and fontID are single bytes, although the line may hold larger numbers: 300 reads back
// as 44 and 260 as 4. slide_R is a full word and is not cut this way.
Fields rtouchFields(const RtouchTouchSlot &s)
{
    return {{"code", v(s.code)},
            {"writeAddr", v(s.writeAddr)},
            {"x", v(s.x)},
            {"y", v(s.y)},
            {"foreground", v(s.foreground)},
            {"background", v(s.background)},
            {"slideButton", v(s.slideButton)},
            {"slide_R", v(s.slide_R)},
            {"touch_R", v(s.touch_R)},
            {"minValue", v(s.minValue)},
            {"maxValue", v(s.maxValue)},
            {"startAngle", v(s.startAngle)},
            {"finalAngle", v(s.finalAngle)},
            {"promptNum_x", v(s.promptNum_x)},
            {"promptNum_y", v(s.promptNum_y)},
            {"integerDigit", v(s.integerDigit)},
            {"decimalDigit", v(s.decimalDigit)},
            {"alignment", v(s.alignment)},
            {"fontID", v(s.fontID)},
            {"fontColor", v(s.fontColor)},
            {"firstIcon", v(s.firstIcon)},
            {"lastIcon", v(s.lastIcon)},
            {"digitDisplayMode", v(s.digitDisplayMode)},
            {"touch", v(s.touch)},
            {"pairingLink", v(s.pairingLink)}};
}

// The input limits are signed 32-bit values, so 99999, which a 16-bit word cannot hold, must come
// back whole.
Fields keypadFields(const KeypadTouchSlot &s)
{
    return {{"code", v(s.code)},
            {"x1", v(s.x1)},
            {"y1", v(s.y1)},
            {"x2", v(s.x2)},
            {"y2", v(s.y2)},
            {"writeAddress", v(s.writeAddress)},
            {"dataType", v(s.dataType)},
            {"integerDigits", v(s.integerDigits)},
            {"decimalDigits", v(s.decimalDigits)},
            {"pageX", v(s.pageX)},
            {"pageY", v(s.pageY)},
            {"inputX", v(s.inputX)},
            {"inputY", v(s.inputY)},
            {"font", v(s.font)},
            {"fontWidth", v(s.fontWidth)},
            {"cursorColour", v(s.cursorColour)},
            {"keyboardPage", v(s.keyboardPage)},
            {"inputLimit", v(s.inputLimit)},
            {"inputMaximum", v(s.inputMaximum)},
            {"inputMinimum", v(s.inputMinimum)},
            {"alignment", v(s.alignment)},
            {"textColour", v(s.textColour)}};
}

// The coordinates are taken as decoded, relative to the keyboard page. No page offset is added
// here or in the expectation.
Fields kbkeyFields(const KbkeyTouchSlot &s)
{
    return {{"code", v(s.code)},
            {"x1", v(s.x1)},
            {"y1", v(s.y1)},
            {"x2", v(s.x2)},
            {"y2", v(s.y2)},
            {"keyCode", v(s.keyCode)},
            {"pressPage", v(s.pressPage)}};
}

// The fields both keyboards' slots have.
Fields textKeyboardFields(const TextKeyboardSlot &s)
{
    // Both slot types pass as a TextKeyboardSlot reference, so this reads the common part once and
    // the two functions below add only their own fields. A key added here has to appear in both
    // keyboards' expectations.
    return {{"code", v(s.code)},
            {"x1", v(s.x1)},
            {"y1", v(s.y1)},
            {"x2", v(s.x2)},
            {"y2", v(s.y2)},
            {"writeAddress", v(s.writeAddress)},
            {"textWords", v(s.textWords)},
            {"inputMode", v(s.inputMode)},
            {"font", v(s.font)},
            {"fontWidth", v(s.fontWidth)},
            {"fontHeight", v(s.fontHeight)},
            {"cursorColour", v(s.cursorColour)},
            {"textColour", v(s.textColour)},
            {"boxX", v(s.boxX)},
            {"boxY", v(s.boxY)},
            {"keyboardPage", v(s.keyboardPage)},
            {"keyboardX", v(s.keyboardX)},
            {"keyboardY", v(s.keyboardY)}};
}

Fields enkeyBFields(const EnkeyBTouchSlot &s)
{
    // The common fields come first and the one extra field is added to the same map. Insertion
    // order does not matter, because the map sorts by key.
    Fields f = textKeyboardFields(s);
    f["displayFormat"] = v(s.displayFormat);
    return f;
}

Fields cnkeyBFields(const CnkeyBTouchSlot &s)
{
    // Nine fields exist in this slot on top of the common ones: the hint colour, the pinyin font
    // with its size and place, the characters' place and their spacing.
    Fields f = textKeyboardFields(s);
    f["hintColour"] = v(s.hintColour);
    f["pinyinFont"] = v(s.pinyinFont);
    f["pinyinFontWidth"] = v(s.pinyinFontWidth);
    f["pinyinFontHeight"] = v(s.pinyinFontHeight);
    f["pinyinX"] = v(s.pinyinX);
    f["pinyinY"] = v(s.pinyinY);
    f["characterX"] = v(s.characterX);
    f["characterY"] = v(s.characterY);
    f["spacing"] = v(s.spacing);
    return f;
}

// The timer's entry, and the start values of its three variables as the
// image holds them.
Fields uitimerFields(const UitimerEntry &t)
{
    // preset, count and control are read through the decoded addresses, so a wrong address fails
    // twice, once as an address and once as the value found there. Of the eight pairs only 0 and 7
    // are reported; they are the ends of the list, and a shifted or shortened list changes the
    // last one.
    return {{"presetAddress", v(t.presetAddress)},
            {"countAddress", v(t.countAddress)},
            {"controlAddress", v(t.controlAddress)},
            {"preset", v(variableMemory.word(t.presetAddress))},
            {"count", v(variableMemory.word(t.countAddress))},
            {"control", v(variableMemory.word(t.controlAddress))},
            {"x", v(t.x)},
            {"y", v(t.y)},
            {"firstIcon", v(t.firstIcon)},
            {"displayFormat", v(t.displayFormat)},
            {"countMode", v(t.countMode)},
            {"globalCounting", v(t.globalCounting)},
            {"reportToHost", v(t.reportToHost)},
            {"write0", v(t.writes[0].address)},
            {"value0", v(t.writes[0].value)},
            {"write7", v(t.writes[7].address)},
            {"value7", v(t.writes[7].value)}};
}

// The entry the page set-up makes of the record, and the control variable's
// start as the image holds it.
Fields gifFields(uint8_t useBlock, const uint8_t *record)
{
    // The handler adds to a shared list. Emptying it first makes the entry of this record land at
    // index 0, where it is read below.
    gifEntryCount = 0;
    gifHandler(useBlock, record);
    // Without exactly one new entry there is nothing trustworthy at index 0. The empty map then
    // fails the key comparison in roundTrip, so a record the handler rejects is a failed row and
    // not a read of an old entry.
    if (gifEntryCount != 1) return {};
    const GifEntry &g = gifEntries[0];
    // The start value is read from variable memory at the decoded control address, because the
    // entry holds the address and the codes but the start is part of the build's image.
    return {{"controlAddress", v(g.controlAddress)},
            {"start", v(variableMemory.word(g.controlAddress))},
            {"x", v(g.x)},
            {"y", v(g.y)},
            {"width", v(g.width)},
            {"height", v(g.height)},
            {"gifNumber", v(g.gifNumber)},
            {"playAtStart", v(g.playAtStart)},
            {"interval", v(g.interval)},
            {"startCode", v(g.startCode)},
            {"stopCode", v(g.stopCode)},
            {"playOnceCode", v(g.playOnceCode)},
            {"dataFormat", v(g.dataFormat)},
            {"write0", v(g.writes[0].address)},
            {"value0", v(g.writes[0].value)},
            {"write7", v(g.writes[7].address)},
            {"value7", v(g.writes[7].value)},
            {"shown", v(g.shown)},
            {"pairingKey", v(g.pairingKey)}};
}

// The entry the page set-up makes of the record.
Fields curveFields(uint8_t useBlock, const uint8_t *record)
{
    // Both shared counters are cleared, so that entry 0 and its chart number belong to this record
    // alone. The expected chartNumber of 1 depends on that clean start.
    curvePresent = 0;
    curveChartCount = 0;
    curveHandler(useBlock, record);
    // Anything but one curve gives an empty map, which fails the key comparison just as in
    // gifFields.
    if (curvePresent != 1) return {};
    const CurveEntry &c = curveEntries[0];
    return {{"x1", v(c.x1)},
            {"y1", v(c.y1)},
            {"x2", v(c.x2)},
            {"y2", v(c.y2)},
            {"referenceOffset", v(c.referenceOffset)},
            {"referenceValue", v(c.referenceValue)},
            {"colour", v(c.colour)},
            {"scale", v(c.scale)},
            {"channel", v(c.channel)},
            {"direction", v(c.direction)},
            {"spacing", v(c.spacing)},
            {"lineWidth", v(c.lineWidth)},
            {"chartNumber", v(c.chartNumber)}};
}

// The order is that of ClockFieldValues::hands and of the tables in clockExpected. Both sides
// build their keys from this array, so changing the order affects which hand each key names on
// both.
const char *const handNames[] = {"hour", "minute", "second"};

Fields clockFields(const ClockFieldValues &c)
{
    // The four whole-clock fields are listed, the per-hand ones are generated: hand 0 gives
    // hourLength, hourTail, hourWidth and hourColour, then the same four for minute and second.
    Fields f{{"x", v(c.x)}, {"y", v(c.y)}, {"size", v(c.size)}, {"centreIcon", v(c.centreIcon)}};
    for (int h = 0; h < 3; ++h) {
        const QString name = handNames[h];
        f[name + "Length"] = v(c.hands[size_t(h)].length);
        f[name + "Tail"] = v(c.hands[size_t(h)].tail);
        f[name + "Width"] = v(c.hands[size_t(h)].width);
        f[name + "Colour"] = v(c.hands[size_t(h)].colour);
    }
    return f;
}

// Holds no pairing link, so the Flash row does not look at one. For a Vice record the link is
// added by decoded under viceLink.
Fields rtcFields(const RtcFieldValues &r)
{
    return {{"x", v(r.x)},
            {"y", v(r.y)},
            {"firstIcon", v(r.firstIcon)},
            {"lastIcon", v(r.lastIcon)},
            {"displayFormat", v(r.displayFormat)}};
}

// The decoded fields, and the control word's start value.
Fields cameraFields(const CameraFieldValues &c)
{
    // start is looked up at the decoded writeAddr, so it is right only when the record names the
    // word that the build's image actually initialised.
    return {{"writeAddr", v(c.writeAddr)},
            {"start", v(variableMemory.word(c.writeAddr))},
            {"x", v(c.x)},
            {"y", v(c.y)},
            {"width", v(c.width)},
            {"height", v(c.height)},
            {"direction", v(c.direction)},
            {"system", v(c.system)},
            {"channel", v(c.channel)},
            {"contrast", v(c.contrast)},
            {"bright", v(c.bright)},
            {"saturation", v(c.saturation)},
            {"hue", v(c.hue)},
            {"blueMode", v(c.blueMode)}};
}

Fields videoFields(const VideoFieldValues &f)
{
    // Both ends of the list of eight pairs are reported, the middle ones are not. The addresses
    // are those in the record, before any move of system variables.
    return {{"videoNumber", v(f.videoNumber)},
            {"x", v(f.x)},
            {"y", v(f.y)},
            {"width", v(f.width)},
            {"height", v(f.height)},
            {"mode", v(f.mode)},
            {"progress", v(f.progress)},
            {"write0", v(f.writes[0].address)},
            {"value0", v(f.writes[0].value)},
            {"write7", v(f.writes[7].address)},
            {"value7", v(f.writes[7].value)}};
}

// The decoded fields, and the default text's first word as the variable
// image holds it.
Fields textrollFields(const TextrollFieldValues &t)
{
    // text is the word at the start address, two bytes of the default text. For the line's
    // *Hex:6869 that is 0x6869.
    return {{"writeAddr", v(t.writeAddr)},
            {"text", v(variableMemory.word(t.writeAddr))},
            {"x1", v(t.x1)},
            {"y1", v(t.y1)},
            {"x2", v(t.x2)},
            {"y2", v(t.y2)},
            {"wordLength", v(t.wordLength)},
            {"fontID", v(t.fontID)},
            {"fontWidth", v(t.fontWidth)},
            {"fontHeight", v(t.fontHeight)},
            {"encoding", v(t.encoding)},
            {"alignment", v(t.alignment)},
            {"scrollMode", v(t.scrollMode)},
            {"fontColor", v(t.fontColor)},
            {"interval", v(t.interval)},
            {"backgroundColor", v(t.backgroundColor)},
            {"trailingSpace", v(t.trailingSpace)},
            {"transparency", v(t.transparency)}};
}

// The decoded fields, and the control variable's preset value.
Fields autoVarFields(const AutoVarFieldValues &a)
{
    // The preset is not a member of the decoded fields. It is the word that variable memory holds
    // at controlAddr, so the image must be loaded before this is called.
    return {{"writeAddr", v(a.writeAddr)},      {"dataType", v(a.dataType)},
            {"controlAddr", v(a.controlAddr)},  {"preset", v(variableMemory.word(a.controlAddr))},
            {"loopCode", v(a.loopCode)},        {"onceCode", v(a.onceCode)},
            {"stopCode", v(a.stopCode)},        {"minimum", v(a.minimum)},
            {"maximum", v(a.maximum)},          {"step", v(a.step)},
            {"interval", v(a.interval)},        {"write0", v(a.writes[0].address)},
            {"value0", v(a.writes[0].value)},   {"write7", v(a.writes[7].address)},
            {"value7", v(a.writes[7].value)},   {"gradation", v(a.gradation)},
            {"reportToHost", v(a.reportToHost)}};
}

// Both pairs of limits are reported whatever the data type. The pair that does not belong to the
// type's sign has to read 0, and a decoder that filled both would fail here.
Fields varAdjFields(const VarAdjTouchSlot &s)
{
    return {{"code", v(s.code)},
            {"x1", v(s.x1)},
            {"y1", v(s.y1)},
            {"x2", v(s.x2)},
            {"y2", v(s.y2)},
            {"writeAddress", v(s.writeAddress)},
            {"dataType", v(s.dataType)},
            {"stepDirection", v(s.stepDirection)},
            {"loop", v(s.loop)},
            {"step", v(s.step)},
            {"signedMinimum", v(s.signedMinimum)},
            {"signedMaximum", v(s.signedMaximum)},
            {"unsignedMinimum", v(s.unsignedMinimum)},
            {"unsignedMaximum", v(s.unsignedMaximum)},
            {"longPress", v(s.longPress)},
            {"unpressedIcon", v(s.unpressedIcon)},
            {"pressedIcon", v(s.pressedIcon)}};
}

// boxX and boxY come back as unsigned words though the line may give a negative place, so -16 is
// expected as 0xFFF0. The touch area's x2 and y2 lie one past the last pixel.
Fields popboxFields(const PopboxTouchSlot &s)
{
    return {{"code", v(s.code)},
            {"x1", v(s.x1)},
            {"y1", v(s.y1)},
            {"x2", v(s.x2)},
            {"y2", v(s.y2)},
            {"returnValue", v(s.returnValue)},
            {"unpressedIcon", v(s.unpressedIcon)},
            {"pressedIcon", v(s.pressedIcon)},
            {"popupPage", v(s.popupPage)},
            {"boxX", v(s.boxX)},
            {"boxY", v(s.boxY)},
            {"options", v(s.options)}};
}

// The items the set-up takes, each by its mode byte and the fields of its
// mode, named by the item's place ("1.page"); a mode 4 item's lists by their
// number ("1.list2.write0").
Fields encoderFields(const uint8_t *record)
{
    // The table holds the select address and, for each item taken, its offset from the start of
    // the record. Items have different lengths by mode, so they are reached by these offsets and
    // not by a fixed stride.
    const EncoderTable t = encoderTableOf(record, UINT32_MAX);
    // The item count is stored as an int, which is why the expectations write it as v(3) and v(1)
    // without a fixed-width type.
    Fields f{{"selectAddr", v(t.selectAddr)}, {"items", v(int(t.itemOffsets.size()))}};
    for (int i = 0; i < int(t.itemOffsets.size()); ++i) {
        // The offsets count from the record's first byte, not from the first item.
        const uint8_t *item = record + t.itemOffsets[size_t(i)];
        const QString at = QString::number(i) + ".";
        // The whole byte is reported, flags included. Only the switch below strips it to the mode
        // number.
        f[at + "mode"] = v(readField(item, EncoderItemHead::modeByte));
        using M1 = EncoderMode1Layout;
        using M2 = EncoderMode2Layout;
        using M3 = EncoderMode3Layout;
        using M4 = EncoderMode4Layout;
        // The mask removes the flag bits above the mode: 0x81 is handled as mode 1, 0x82 as mode 2
        // and 0xA4 as mode 4. A number outside 1 to 4 adds no more than the mode key, and the key
        // comparison then fails against an expectation with that mode's fields.
        switch (item[0] & EncoderItemHead::modeMask) {
        case M1::mode:
            f[at + "page"] = v(readField(item, M1::page));
            // The first two pairs show the distance between pairs, the last one shows that the
            // list has its full length.
            for (int k : {0, 1, 7}) {
                f[at + "write" + QString::number(k)] = v(readField(item, M1::writeAddress(k)));
                f[at + "value" + QString::number(k)] = v(readField(item, M1::writeValue(k)));
            }
            break;
        case M2::mode:
            f[at + "gradation"] = v(readField(item, M2::gradation));
            f[at + "loop"] = v(readField(item, M2::loop));
            // A mode 2 item holds all that a mode 3 item holds, plus gradation and loop. Falling
            // through reads the shared fields with the mode 3 layout, so the two layouts must keep
            // these fields at the same offsets.
            [[fallthrough]];
        case M3::mode:
            f[at + "writeAddr"] = v(readField(item, M3::writeAddr));
            f[at + "max"] = v(readField(item, M3::maxValue));
            f[at + "min"] = v(readField(item, M3::minValue));
            f[at + "step"] = v(readField(item, M3::adjStep));
            break;
        case M4::mode:
            for (int n = 0; n < M4::listCount; ++n) {
                // The lists are numbered from 1 in the keys but from 0 in the layout, so list1 is
                // listPage(0).
                const QString list = at + "list" + QString::number(n + 1) + ".";
                f[list + "page"] = v(readField(item, M4::listPage(n)));
                // Each list is sampled by its first pair and its last address; a list that is one
                // pair too short or too long moves the following list's page out of place.
                f[list + "write0"] = v(readField(item, M4::listAddress(n, 0)));
                f[list + "value0"] = v(readField(item, M4::listValue(n, 0)));
                f[list + "write7"] = v(readField(item, M4::listAddress(n, 7)));
            }
            // Gap and duration exist once per item, not per list, so they sit outside the loop.
            f[at + "gap"] = v(readField(item, M4::doubleClickTimeGap));
            f[at + "duration"] = v(readField(item, M4::longPressDuration));
            break;
        }
    }
    return f;
}

// The emulator's reading of a record (a vice record from its code on, its
// front link as "viceLink").
Fields decoded(const QString &prefix, Form form, uint8_t useBlock, const uint8_t *record)
{
    // For a Vice record the decoders of display kinds need the address past the front head. The
    // touch, gif, curve, textroll, autoVar and encoder decoders get the record itself; their rows
    // are all of the Flash form, where the two pointers are the same.
    const uint8_t *view = form == Vice ? record + ViceHead::displayRecord : record;
    // Starts empty, and a prefix that matches no line below leaves it so. A kind with a row but no
    // decoder here therefore fails on its keys instead of passing unchecked.
    Fields f;
    if (prefix == "label")
        f = labelFields(form == Vice ? labelViceFieldsOf(useBlock, view) : labelFieldsOf(useBlock, view));
    // number, pngNumber and RTC use one decoder for both forms, since only the front head differs
    // for them. label, icon and bitIcon have a decoder of their own for the Vice form.
    if (prefix == "number") f = numberFields(numberFieldsOf(useBlock, view));
    if (prefix == "pngNumber") f = pngNumberFields(pngNumberFieldsOf(useBlock, view));
    if (prefix == "icon")
        f = iconFields(form == Vice ? iconViceFieldsOf(useBlock, view) : iconFieldsOf(useBlock, view));
    if (prefix == "bitIcon")
        f = bitIconFields(form == Vice ? bitIconViceFieldsOf(useBlock, view) : bitIconFieldsOf(useBlock, view));
    if (prefix == "qrcode") f = qrcodeFields(qrcodeFieldsOf(useBlock, view));
    // The touch kinds decode into a slot and take no useBlock. TouchLoad::Page is passed wherever
    // the slot function wants to be told how it is loaded; slider and slmenu have no such
    // argument.
    if (prefix == "button") f = buttonFields(buttonSlotOf(record, TouchLoad::Page));
    if (prefix == "slider") f = sliderFields(sliderSlotOf(record));
    if (prefix == "batVar") f = batVarFields(batVarSlotOf(record, TouchLoad::Page));
    if (prefix == "slmenu") f = slmenuFields(slmenuSlotOf(record));
    if (prefix == "rtouch") f = rtouchFields(rtouchSlotOf(record, TouchLoad::Page));
    if (prefix == "keypad") f = keypadFields(keypadSlotOf(record, TouchLoad::Page));
    if (prefix == "kbkey") f = kbkeyFields(kbkeySlotOf(record, TouchLoad::Page));
    if (prefix == "enkeyB") f = enkeyBFields(enkeyBSlotOf(record, TouchLoad::Page));
    if (prefix == "cnkeyB") f = cnkeyBFields(cnkeyBSlotOf(record, TouchLoad::Page));
    if (prefix == "varAdj") f = varAdjFields(varAdjSlotOf(record, TouchLoad::Page));
    if (prefix == "popbox") f = popboxFields(popboxSlotOf(record, TouchLoad::Page));
    // gif and curve have their page set-up run on the record, so what is checked is the entry it
    // leaves in shared state and not a returned struct.
    if (prefix == "gif") f = gifFields(useBlock, record);
    if (prefix == "curve") f = curveFields(useBlock, record);
    if (prefix == "Clock") f = clockFields(clockFieldsOf(useBlock, view));
    if (prefix == "RTC") f = rtcFields(rtcFieldsOf(useBlock, view));
    if (prefix == "textroll") f = textrollFields(textrollFieldsOf(useBlock, record));
    if (prefix == "autoVar") f = autoVarFields(autoVarFieldsOf(useBlock, record));
    if (prefix == "progress") f = progressFields(progressFieldsOf(useBlock, view));
    if (prefix == "rProgress") f = rProgressFields(rProgressFieldsOf(useBlock, view));
    if (prefix == "uitimer") f = uitimerFields(uitimerEntryOf(useBlock, view));
    if (prefix == "encoder") f = encoderFields(record);
    if (prefix == "needle") f = needleFields(needleFieldsOf(useBlock, view));
    // One field only, so the map is built in place. Like camera and video, wav takes no useBlock,
    // so a parameter address in the line cannot change what is read.
    if (prefix == "wav") f = {{"musicNumber", v(wavFieldsOf(view).musicNumber)}};
    if (prefix == "camera") f = cameraFields(cameraFieldsOf(view));
    if (prefix == "video") f = videoFields(videoFieldsOf(view));
    // The link is read from the record's own start, not from view, because it is part of the head
    // that view skips.
    if (form == Vice) f["viceLink"] = v(readField(record, ViceHead::pairingLink));
    return f;
}

// The flash colour of 0x123456 and of 0xFF0000 by colour depth.
uint32_t colour(uint32_t rgb, int depth)
{
    // Depth 0 stands for 16-bit colour, anything else keeps the 24-bit value. In 5-6-5 bits
    // 0x123456 becomes red 2, green 13, blue 10, which is 0x1000 + 0x01A0 + 0x000A = 0x11AA.
    if (depth != 0) return rgb;
    // Only two colours are known. Any third gives 0xFFFFFFFF, which no 16-bit colour equals, so a
    // new test colour needs its own case here before a depth 0 row can pass.
    return rgb == 0x123456 ? 0x11AAu : rgb == 0xFF0000 ? 0xF800u : 0xFFFFFFFFu;
}

// Font 3 of the build's table: 24 x 16, encoding 0.
constexpr int fontId = 3;

// Worked from labelLine at the given depth; only the two colours depend on it. The same map serves
// the Flash rows and, with withViceLink, the Vice rows.
Fields labelExpected(int depth)
{
    // The window's corners are inclusive: 10 + 100 - 1 = 109 and 20 + 40 - 1 = 59. The line asks
    // for a 32 x 32 font, but 24 and 16 are expected, since the label takes its glyph size from
    // the build's font table. The table's height of 0x110 is cut to its low byte, 0x10.
    return {{"writeAddr", v<uint16_t>(0x0120)},
            {"wordLength", v<uint16_t>(12)},
            {"x1", v<uint16_t>(10)},
            {"y1", v<uint16_t>(20)},
            {"x2", v<uint16_t>(109)},
            {"y2", v<uint16_t>(59)},
            {"fontWidth", v<uint8_t>(24)},
            {"fontHeight", v<uint8_t>(16)},
            {"fontID", v<uint8_t>(fontId)},
            {"encoding", v<uint8_t>(0)},
            {"alignment", v<uint8_t>(2)},
            {"backgroundColor", v<uint32_t>(colour(0x123456, depth))},
            {"fontColor", v<uint32_t>(colour(0xFF0000, depth))},
            {"flags", v<uint8_t>(0x03)},
            {"staticText", v<uint8_t>(0)},
            {"constantNum", v<uint16_t>(7)}};
}

QString labelLine(const QString &parameterAddr)
{
    // The parameter address is a field in the middle of the line, after the text, so each kind
    // needs a line function that puts it in its own place. The 0x0005 near the end is the link
    // that the Vice rows expect in front.
    return "label_0:0x0120,12,10,20,100,40,32,32,3,0,2,1,0x123456,0xFF0000,*Hex:6869," + parameterAddr
           + ",label_0,Enable,0,0,7,0x0005,1;";
}

Fields numberExpected(int depth)
{
    // x is the anchor for centred text and not the widget's corner: 100 + 51 / 2 = 125 in whole
    // numbers, the odd width of 51 making the rounding visible. The font width is the line's 32
    // here, not the table's 24 as for the label.
    return {{"writeAddr", v<uint16_t>(0x0010)},
            {"x", v<uint16_t>(125)},
            {"y", v<uint16_t>(50)},
            {"fontColor", v<uint32_t>(colour(0xFF0000, depth))},
            {"fontID", v<uint8_t>(fontId)},
            {"fontWidth", v<uint8_t>(32)},
            {"alignment", v<uint8_t>(1)},
            {"dataType", v<uint8_t>(0x81)},
            {"integerDigits", v<uint8_t>(4)},
            {"decimalDigits", v<uint8_t>(2)},
            {"leadingZero", v(true)},
            {"unit", v(QByteArray("mm"))}};
}

QString numberLine(const QString &parameterAddr)
{
    // The type word short leads to the expected 0x81. The 12.5 near the end is a start value and
    // has no key in the expected map, and 0x0007 is the link for the Vice row.
    return "number_0:0x0010,2,100,50,51,20,32,3,0,1,4,2,short,2,0xFF0000,mm,12.5," + parameterAddr
           + ",number_0,Enable,0x0007,1;";
}

// The centred anchor is again 100 + 51 / 2 = 125. The type word int gives 0x82, and the icon
// numbers 3 and 14 are the leading digits of the two picture names. No colour or font is involved,
// so one constant serves all rows.
const Fields pngNumberExpected{{"writeAddr", v<uint16_t>(0x0010)},
                               {"dataType", v<uint8_t>(0x82)},
                               {"x", v<uint16_t>(125)},
                               {"y", v<uint16_t>(50)},
                               {"integerDigits", v<uint8_t>(3)},
                               {"decimalDigits", v<uint8_t>(2)},
                               {"leadingZero", v(true)},
                               {"alignment", v<uint8_t>(1)},
                               {"firstIcon", v<uint16_t>(3)},
                               {"lastIcon", v<uint16_t>(14)}};

QString pngNumberLine(const QString &parameterAddr)
{
    // The parameter address is the first field after the name here, unlike in the number's line,
    // where it follows the start value.
    return "pngNumber_0:" + parameterAddr
           + ",0x0010,4,100,50,51,20,3,2,int,Middle,0003_a.png,0014_a.png,12.5,pngNumber_0,Enable,0x0007,1;";
}

// The link is a parameter because the forms differ: 7 in the Flash record, 0xFFFF in the Vice
// record, whose link stands in the front head.
Fields iconExpected(uint16_t link)
{
    return {{"overlap", v<uint8_t>(1)},
            {"writeAddr", v<uint16_t>(0x0010)},
            {"x", v<uint16_t>(40)},
            {"y", v<uint16_t>(60)},
            {"firstIcon", v<uint16_t>(3)},
            {"lastIcon", v<uint16_t>(9)},
            {"minDisplayID", v<uint16_t>(10)},
            {"maxDisplayID", v<uint16_t>(16)},
            {"pairingLink", v<uint16_t>(link)}};
}

QString iconLine(const QString &parameterAddr)
{
    // The display range 10 to 16 has as many steps as the pictures 3 to 9, and all four numbers
    // differ, so a swap of the two ranges or of their ends is noticed.
    return "icon_3:" + parameterAddr
           + ",2,0x0010,2,40,60,50,30,0003_a.png,0009_b.png,,0005_c.png,10,16,icon_3,Enable,"
             "0x0007,1;";
}

// Takes the link for the same reason as iconExpected. The bit index, 5, and the icons 3 and 4 are
// distinct so that no two fields can be exchanged unseen.
Fields bitIconExpected(uint16_t link)
{
    return {{"overlap", v<uint8_t>(1)},      {"writeAddr", v<uint16_t>(0x0011)}, {"x", v<uint16_t>(10)},
            {"y", v<uint16_t>(20)},          {"bitIndex", v<uint8_t>(5)},        {"offStateIcon", v<uint16_t>(3)},
            {"onStateIcon", v<uint16_t>(4)}, {"pairingLink", v<uint16_t>(link)}};
}

// byteLength is the 40 from the line, not the length of the text, which is 25 bytes: the last
// letter takes two bytes in UTF-8.
const Fields qrcodeExpected{{"writeAddr", v<uint16_t>(0x0011)},
                            {"byteLength", v<uint16_t>(40)},
                            {"x", v<uint16_t>(10)},
                            {"y", v<uint16_t>(20)},
                            {"size50Pixels", v<uint8_t>(3)},
                            {"text", v(QByteArray("https://example.org/caf\xC3\xA9"))}};

// Pair 0 writes the page variable (remapped), pair 7 a user word.
const Fields uitimerExpected{{"presetAddress", v<uint16_t>(0x0010)},
                             {"countAddress", v<uint16_t>(0x0011)},
                             {"controlAddress", v<uint16_t>(0x0012)},
                             {"preset", v<uint16_t>(30)},
                             {"count", v<uint16_t>(5)},
                             {"control", v<uint16_t>(1)},
                             {"x", v<uint16_t>(10)},
                             {"y", v<uint16_t>(20)},
                             {"firstIcon", v<uint16_t>(3)},
                             {"displayFormat", v<uint8_t>(1)},
                             {"countMode", v<uint8_t>(0)},
                             {"globalCounting", v<uint8_t>(1)},
                             {"reportToHost", v<uint8_t>(1)},
                             {"write0", v<uint16_t>(0x0200)},
                             {"value0", v<uint16_t>(2)},
                             {"write7", v<uint16_t>(0x0100)},
                             {"value7", v<uint16_t>(7)}};

QString uitimerLine(const QString &parameterAddr)
{
    // Pair 0 is 0x7000 with 2. The twelve commas leave both fields of pairs 1 to 6 empty, which
    // puts 0x0100 and 7 into pair 7. The start values 30, 5 and 1 each follow the address of their
    // variable.
    return "uitimer_0:" + parameterAddr
           + ",10,20,120,40,0x0010,30,0x0011,5,0x0012,1,0003_d.png,0013_d.png,HH:MM:SS,-,Enable,Enable,T,0x7000,0x0002,"
           + QString(",").repeated(12) + "0x0100,0x0007,1;";
}

QString qrcodeLine(const QString &parameterAddr)
{
    // fromUtf8 makes the two bytes C3 A9 one character of the line. The expected text holds the
    // two bytes again, so the row covers the conversion by the writer as well.
    return "qrcode_0:" + parameterAddr
           + QString::fromUtf8(",2,0x0011,40,10,20,150,150,3,https://example.org/caf\xC3\xA9,qrcode_0,1;");
}

// Stopped, or hidden by Disappear's start (a value of no code), when the
// overlap bit is what the entry shows.
Fields gifExpected(uint16_t start, uint8_t shown)
{
    // start and shown are the two values the gif rows vary, everything else is common to them. The
    // line holds 300 twice: playOnceCode is a word and keeps it, interval is a byte and keeps 300
    // - 256 = 44.
    return {{"controlAddress", v<uint16_t>(0x0030)},
            {"start", v(start)},
            {"x", v<uint16_t>(10)},
            {"y", v<uint16_t>(20)},
            {"width", v<uint16_t>(100)},
            {"height", v<uint16_t>(80)},
            {"gifNumber", v<uint16_t>(7)},
            {"playAtStart", v<uint16_t>(1)},
            {"interval", v<uint8_t>(44)},
            {"startCode", v<uint16_t>(100)},
            {"stopCode", v<uint16_t>(200)},
            {"playOnceCode", v<uint16_t>(300)},
            {"dataFormat", v<uint8_t>(2)},
            {"write0", v<uint16_t>(0xFFFF)},
            {"value0", v<uint16_t>(0xFFFF)},
            {"write7", v<uint16_t>(0x0040)},
            {"value7", v<uint16_t>(0x1234)},
            {"shown", v(shown)},
            {"pairingKey", v<uint16_t>(0x0007)}};
}

// H 100 over 200..1000: 2560 / 8 = 320, a scale of 32.
Fields curveExpected(int depth)
{
    // The corners are inclusive: 10 + 200 - 1 = 209 and 20 + 100 - 1 = 119. The scale is worked
    // out from the height and the value limits, so the 256 that stands in the line is not what
    // comes back.
    return {{"x1", v<uint16_t>(10)},
            {"y1", v<uint16_t>(20)},
            {"x2", v<uint16_t>(209)},
            {"y2", v<uint16_t>(119)},
            {"referenceOffset", v<uint16_t>(30)},
            {"referenceValue", v<uint16_t>(40)},
            {"colour", v<uint32_t>(colour(0xFF0000, depth))},
            {"scale", v<uint16_t>(32)},
            {"channel", v<uint8_t>(3)},
            {"direction", v<uint8_t>(1)},
            {"spacing", v<uint8_t>(5)},
            {"lineWidth", v<uint8_t>(2)},
            {"chartNumber", v<uint8_t>(1)}};
}

QString curveLine(const QString &parameterAddr)
{
    // The limits come last and with the upper one first, 1000 before 200, and the direction word
    // L-R is expected as 1.
    return "curve_0:" + parameterAddr + ",10,20,200,100,30,40,256,0xFF0000,3,5,2,curve_0,L-R,1000,200,1;";
}

QString gifLine(const QString &parameterAddr, const QString &status, const QString &effects)
{
    // Pairs 0 to 6 are written out as 0xFFFF, and pair 7 holds 0x0040 and 0x1234. status decides
    // the control variable's start, and effects feeds the overlap bit, which the entry shows only
    // while the start hides the picture.
    return "gif_0:" + parameterAddr + ",2,0x0030,2,10,20,100,80,100,200,1,300,0007_x.gif,aRGB4444," + status
           + ",gif_0,300,0xFFFF,0xFFFF,0xFFFF,0xFFFF,"
             "0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0x0040,0x1234,"
           + effects + ",0x0007,1;";
}

// A 200 x 120 clock keeps its width as its size.
Fields clockExpected(int depth)
{
    // One row per hand in the order of handNames, with length, tail and width as the columns. All
    // nine numbers are different, so exchanged hands or columns cannot go unnoticed.
    const uint8_t sizes[3][3] = {{40, 15, 10}, {50, 16, 6}, {65, 20, 3}};
    const uint32_t colours[3] = {0x123456, 0xFF0000, 0x123456};
    // The size is 200, the larger side of the 200 x 120 widget. The centre icon is the number of
    // 0007_dot.png; the face picture has no key in the map.
    Fields f{
        {"x", v<uint16_t>(100)}, {"y", v<uint16_t>(50)}, {"size", v<uint16_t>(200)}, {"centreIcon", v<uint16_t>(7)}};
    // Builds the same keys as clockFields, and only the colours change with the depth. The hour
    // and second hands share a colour, because colour knows two at depth 0.
    for (int h = 0; h < 3; ++h) {
        const QString name = handNames[h];
        f[name + "Length"] = v<uint8_t>(sizes[h][0]);
        f[name + "Tail"] = v<uint8_t>(sizes[h][1]);
        f[name + "Width"] = v<uint8_t>(sizes[h][2]);
        f[name + "Colour"] = v<uint32_t>(colour(colours[h], depth));
    }
    return f;
}

QString clockLine(const QString &parameterAddr)
{
    // Each hand's length, tail, width and colour stand together, in the order hour, minute,
    // second. The parameter address comes near the end of the line, after the pictures.
    return "Clock_0:0x0040,3,100,50,200,120,40,15,10,0x123456,50,16,6,0xFF0000,65,20,3,0x123456,0009_face.png,,"
           "0007_dot.png,"
           + parameterAddr + ",Clock_0,1;";
}

// The format word MM:SS is expected as code 6. The icons are the numbers of the first and last
// picture, and the widget's 160 x 32 size has no key here.
const Fields rtcExpected{{"x", v<uint16_t>(100)},
                         {"y", v<uint16_t>(40)},
                         {"firstIcon", v<uint16_t>(12)},
                         {"lastIcon", v<uint16_t>(32)},
                         {"displayFormat", v<uint8_t>(6)}};

QString rtcLine(const QString &parameterAddr)
{
    return "RTC_0:" + parameterAddr + ",2,100,40,160,32,0012_d.png,0032_w.png,MM:SS,RTC_0,0x0007,1;";
}

Fields textrollExpected(int depth)
{
    // The corners and the 24 x 16 font come about as for the label: inclusive corners, and the
    // font table's size instead of the line's 32 x 32. Right is expected as alignment 2.
    return {{"writeAddr", v<uint16_t>(0x0120)},
            {"text", v<uint16_t>(0x6869)},
            {"x1", v<uint16_t>(10)},
            {"y1", v<uint16_t>(20)},
            {"x2", v<uint16_t>(109)},
            {"y2", v<uint16_t>(59)},
            {"wordLength", v<uint16_t>(12)},
            {"fontID", v<uint8_t>(fontId)},
            {"fontWidth", v<uint8_t>(24)},
            {"fontHeight", v<uint8_t>(16)},
            {"encoding", v<uint8_t>(0)},
            {"alignment", v<uint8_t>(2)},
            {"scrollMode", v<uint8_t>(1)},
            {"fontColor", v<uint32_t>(colour(0xFF0000, depth))},
            {"interval", v<uint8_t>(44)},
            {"backgroundColor", v<uint32_t>(colour(0x123456, depth))},
            {"trailingSpace", v<uint16_t>(30)},
            {"transparency", v<uint8_t>(1)}};
}

QString textrollLine(const QString &parameterAddr)
{
    // Holds 30 for the trailing space and then 44 for the interval. 44 fits in a byte, so unlike
    // in the gif rows nothing is cut off.
    return "textroll_0:0x0120,10,20,100,40,12,32,32,3,0,0xFF0000,0x123456,30,44,Right,Enable,*Hex:6869,Disable,"
           + parameterAddr + ",textroll_0,0,1;";
}

// The limits are 64-bit and signed, wide enough for 100000 and -100 alike. The 0x7000 of pair 7
// stays as typed in this kind, whereas the uitimer's expected pair has it moved to 0x0200. The
// preset equals the loop code, so the control variable starts on a code that means something.
const Fields autoVarExpected{
    {"writeAddr", v<uint16_t>(0x0030)}, {"dataType", v<uint8_t>(0x82)},  {"controlAddr", v<uint16_t>(0x0012)},
    {"preset", v<uint16_t>(5)},         {"loopCode", v<uint16_t>(5)},    {"onceCode", v<uint16_t>(6)},
    {"stopCode", v<uint16_t>(7)},       {"minimum", v<int64_t>(-100)},   {"maximum", v<int64_t>(100000)},
    {"step", v<uint16_t>(3)},           {"interval", v<uint16_t>(44)},   {"write0", v<uint16_t>(0x0040)},
    {"value0", v<uint16_t>(0x1234)},    {"write7", v<uint16_t>(0x7000)}, {"value7", v<uint16_t>(2)},
    {"gradation", v<uint8_t>(0)},       {"reportToHost", v<uint8_t>(1)}};

QString autoVarLine(const QString &parameterAddr)
{
    // The field repeated twelve times fills pairs 1 to 6 with 0xFFFF, which leaves 0x7000 and 2
    // for pair 7. The four fives and sixes in a row are the preset and then the loop, once and
    // stop codes, 5, 5, 6 and 7.
    return "autoVar_0:" + parameterAddr
           + ",10,20,80,30,0x0012,5,5,6,7,3,44,0x0030,int,-100,100000,-,Enable,0x0040,0x1234,"
           + QString("0xFFFF,").repeated(12) + "0x7000,0x0002,autoVar_0,1;";
}

// The bar at (15, 25) in its widget, the direction turned for no rotation.
const Fields progressExpected{
    {"writeAddr", v<uint16_t>(0x0010)}, {"barX", v<uint16_t>(25)},    {"barY", v<uint16_t>(45)},
    {"barIcon", v<uint16_t>(3)},        {"direction", v<uint8_t>(3)}, {"maxValue", v<int16_t>(50)},
    {"minValue", v<int16_t>(-50)},      {"x", v<uint16_t>(10)},       {"y", v<uint16_t>(20)},
    {"background", v<uint16_t>(2)}};

QString progressLine(const QString &parameterAddr)
{
    // The bar's 15, 25 is counted from the widget's corner at 10, 20, so the record is expected to
    // hold 25 and 45. The minimum comes before the maximum here, the reverse of the order in the
    // curve's line.
    return "progress_0:" + parameterAddr
           + ",0x0010,10,20,200,40,15,25,D_to_U,0003_bar.png,-50,50,10,0002_bg.png,progress_0,1;";
}

// The anchor on the screen: the widget's corner and promptNum.
Fields rProgressExpected(int depth)
{
    // The number's anchor is 10 + 40 = 50 and 20 + 60 = 80. FontNum is expected as display mode 1,
    // and firstIcon is 6 all the same, so the picture digits stay in the record when the font is
    // used.
    return {{"writeAddr", v<uint16_t>(0x0010)},
            {"x", v<uint16_t>(10)},
            {"y", v<uint16_t>(20)},
            {"foreground", v<uint16_t>(4)},
            {"background", v<uint16_t>(5)},
            {"minValue", v<int16_t>(-10)},
            {"maxValue", v<int16_t>(90)},
            {"startAngle", v<uint16_t>(30)},
            {"finalAngle", v<uint16_t>(300)},
            {"promptNum_X", v<uint16_t>(50)},
            {"promptNum_Y", v<uint16_t>(80)},
            {"integerDigit", v<uint8_t>(3)},
            {"decimalDigit", v<uint8_t>(2)},
            {"alignment", v<uint8_t>(2)},
            {"fontID", v<uint8_t>(fontId)},
            {"fontColor", v<uint32_t>(colour(0xFF0000, depth))},
            {"firstIcon", v<uint16_t>(6)},
            {"digitDisplayMode", v<uint8_t>(1)},
            {"pairingLink", v<uint16_t>(7)}};
}

QString rProgressLine(const QString &parameterAddr)
{
    // The 5 between the limits and the angles is a field of its own with no key in the expected
    // map. It matters for counting: the angles 30 and 300 follow it.
    return "rProgress_0:" + parameterAddr
           + ",0x0010,10,20,100,100,0004_fg.png,0005_bg.png,-10,90,5,30,300,40,60,3,2,Right,3,0xFF0000,0006_d.png,"
             "0017_d.png,FontNum,rProgress_0,0x0007,1;";
}

// The pivot and the number's anchor on the screen: the widget's corner and
// the line's points.
Fields needleExpected(int depth)
{
    // The pivot is 10 + 60 = 70 and 20 + 70 = 90, the number's anchor 10 + 30 = 40 and 20 + 40 =
    // 60. The needle's width of 12 is kept as a half width of 6. No frame picture is named, and
    // firstFrame is 0xFFFF for that.
    return {{"writeAddr", v<uint16_t>(0x0010)},
            {"background", v<uint16_t>(2)},
            {"x", v<uint16_t>(10)},
            {"y", v<uint16_t>(20)},
            {"width", v<uint16_t>(100)},
            {"height", v<uint16_t>(100)},
            {"pivotX", v<uint16_t>(70)},
            {"pivotY", v<uint16_t>(90)},
            {"startAngle", v<uint16_t>(30)},
            {"finalAngle", v<uint16_t>(300)},
            {"step", v<uint16_t>(5)},
            {"swing", v<uint8_t>(1)},
            {"pivotIcon", v<uint16_t>(3)},
            {"showNumber", v<uint8_t>(1)},
            {"numberAddr", v<uint16_t>(0x0021)},
            {"numberDataType", v<uint8_t>(0x82)},
            {"numberX", v<uint16_t>(40)},
            {"numberY", v<uint16_t>(60)},
            {"firstDigitIcon", v<uint16_t>(6)},
            {"lastIcon", v<uint16_t>(17)},
            {"alignment", v<uint8_t>(1)},
            {"leadingZero", v<uint8_t>(1)},
            {"integerDigits", v<uint8_t>(3)},
            {"decimalDigits", v<uint8_t>(1)},
            {"needleType", v<uint8_t>(1)},
            {"halfWidth", v<uint16_t>(6)},
            {"needleL1", v<uint16_t>(40)},
            {"needleC1", v<uint32_t>(colour(0xFF0000, depth))},
            {"needleL2", v<uint16_t>(15)},
            {"needleC2", v<uint32_t>(colour(0x123456, depth))},
            {"firstFrame", v<uint16_t>(0xFFFF)}};
}

QString needleLine(const QString &parameterAddr)
{
    // Names 2Dsmooth, for which needleType 1 is expected. The empty field after the second colour
    // is the one without a picture. The number shown has its own address, 0x0021, apart from the
    // needle's 0x0010.
    return "needle_0:" + parameterAddr
           + ",0x0010,10,20,100,100,0002_bg.png,60,70,30,300,5,90,Enable,0003_pv.png,2Dsmooth,12,40,0xFF0000,15,"
             "0x123456,,Enable,0x0021,2.5,int,30,40,0006_d.png,0017_d.png,Middle,Enable,3,1,needle_0,1;";
}

// Takes the map by value, so the Flash expectation it is given stays usable for other rows. The
// key must be added for Vice rows only, as decoded adds it only there.
Fields withViceLink(Fields f, uint16_t link)
{
    f["viceLink"] = v(link);
    return f;
}

// A host-controlled touch: x1 0xFFFF, y1 the trigger value.
Fields hostControlled(Fields f, uint16_t trigger)
{
    // 0xFFFF marks the touch as one without a place of its own. x2 and y2 are left as they were,
    // so the slot still has to hold the second corner of the ordinary row.
    f["x1"] = v<uint16_t>(0xFFFF);
    f["y1"] = v(trigger);
    return f;
}

// Two rows of a kind's line: its parameters in the record (address 0xFFFF),
// and in a block at 0x0200 ("<name> block").
template <class Line>
void addWithBlock(const QByteArray &name, const QByteArray &suffix, const QString &prefix, Form form, int depth,
                  Line line, const Fields &expected)
{
    // Both rows share one expectation: moving the parameters into a block must not change a single
    // decoded field. The argument is a plain string literal, so the line may be a function taking
    // a QString or a lambda taking a const char pointer, and the QString around the call gives the
    // column its exact type.
    QTest::newRow(name + suffix) << prefix << int(form) << depth << QString(line("0xFFFF")) << expected;
    QTest::newRow(name + " block" + suffix) << prefix << int(form) << depth << QString(line("0x0200")) << expected;
}

} // namespace

// QtTest calls roundTrip_data once for the table and then init and roundTrip for each row. The
// rows are therefore built before the first init and must not depend on the state it sets up.
class TestRecordLayouts : public QObject {
    Q_OBJECT

    // A project without pictures: the writers keep the line's sizes.
    QTemporaryDir project;

private slots:
    // Brings the shared state of the editor's build and of the engine to the same start before
    // each row, so no row sees addresses, variables or errors left by the one before.
    void init()
    {
        // The directory exists but stays empty. Where a picture's size is needed, as for the
        // slider's bar, the row has to expect the fallback size.
        QDir().mkpath(project.path() + "/Icon");
        // The clip of the video rows.
        QDir().mkpath(project.path() + "/Video");
        // An empty file is enough for the rows: they check the number 12 from the name and the
        // line's own size. The file is closed when clip goes out of scope.
        QFile clip(project.path() + "/Video/0012_intro.mp4");
        QVERIFY(clip.open(QIODevice::WriteOnly));
        // The path ends in a slash, since names are joined straight onto it.
        projectDir = project.path() + "/";
        edition = Edition::Plantor;
        // Comes before the font table is filled, so that the reset cannot undo the values set
        // below.
        resetRecordBuild();
        fontCount = 10;
        fontWidths.fill(0);
        fontHeights.fill(0);
        // Every other font has encoding 5 and size 0, only fontId has 0 and real sizes. A writer
        // that looks up the wrong font is then caught by the label and textroll rows.
        fontEncodings.fill(5);
        fontWidths[fontId] = 24;
        fontHeights[fontId] = 0x110; // only the low 8 bits reach the record
        fontEncodings[fontId] = 0;
        resetEngineState();
    }

    void roundTrip_data()
    {
        // The column names must match the QFETCH names in roundTrip, and each row has to stream
        // its values in this order and with these types. That is why form is cast to int in every
        // row.
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("depth");
        QTest::addColumn<QString>("line");
        QTest::addColumn<Fields>("expected");

        // These kinds hold at least one colour, so each is run at both depths. The suffix keeps
        // the row names apart, for example "label 565" and "label block 888".
        for (int depth : {0, 1}) {
            const QByteArray d = depth ? " 888" : " 565";
            addWithBlock("label", d, "label", Flash, depth, labelLine, labelExpected(depth));
            // The link is 5 for the label, from the 0x0005 in its line. The other kinds with Vice
            // rows have 0x0007 in theirs.
            addWithBlock("label vice", d, "label", Vice, depth, labelLine, withViceLink(labelExpected(depth), 5));
            // The number has both placements in the Flash form, but a single row in the Vice form,
            // with the parameters in the record.
            addWithBlock("number", d, "number", Flash, depth, numberLine, numberExpected(depth));
            QTest::newRow("number vice" + d)
                << "number" << int(Vice) << depth << numberLine("0xFFFF") << withViceLink(numberExpected(depth), 7);
            addWithBlock("Clock", d, "Clock", Flash, depth, clockLine, clockExpected(depth));
            addWithBlock("rProgress", d, "rProgress", Flash, depth, rProgressLine, rProgressExpected(depth));
            addWithBlock("needle", d, "needle", Flash, depth, needleLine, needleExpected(depth));
        }
        // From here on the kinds have no colour that depends on the depth, so depth 0 alone is run
        // and the suffix is empty.
        addWithBlock("progress", "", "progress", Flash, 0, progressLine, progressExpected);
        addWithBlock("pngNumber", "", "pngNumber", Flash, 0, pngNumberLine, pngNumberExpected);
        addWithBlock("pngNumber vice", "", "pngNumber", Vice, 0, pngNumberLine, withViceLink(pngNumberExpected, 7));
        addWithBlock("RTC", "", "RTC", Flash, 0, rtcLine, rtcExpected);
        addWithBlock("RTC vice", "", "RTC", Vice, 0, rtcLine, withViceLink(rtcExpected, 7));
        // The Flash record keeps the link among its own fields, so 7 is expected in pairingLink
        // and there is no viceLink key.
        addWithBlock("icon", "", "icon", Flash, 0, iconLine, iconExpected(7));
        // The vice form carries its link in front only.
        QTest::newRow("icon vice") << "icon" << int(Vice) << 0 << iconLine("0xFFFF")
                                   << withViceLink(iconExpected(0xFFFF), 7);
        // The parameter address is fixed at 0xFFFF, so both forms are checked with the parameters
        // in the record and no block row exists for this kind.
        const QString bitIconLine = "bitIcon_0:0xFFFF,0x0011,5,10,20,32,32,0003_off.png,0004_on.png,Enable,bitIcon_0,"
                                    "0x0007,1;";
        QTest::newRow("bitIcon") << "bitIcon" << int(Flash) << 0 << bitIconLine << bitIconExpected(7);
        // The link moves from one key to the other: pairingLink reads 0xFFFF and viceLink reads 7,
        // from the same line.
        QTest::newRow("bitIcon vice") << "bitIcon" << int(Vice) << 0 << bitIconLine
                                      << withViceLink(bitIconExpected(0xFFFF), 7);

        addWithBlock("qrcode", "", "qrcode", Flash, 0, qrcodeLine, qrcodeExpected);
        addWithBlock("uitimer", "", "uitimer", Flash, 0, uitimerLine, uitimerExpected);

        // With Stop the control variable starts at 200, the line's stop code, and shown stays 0.
        QTest::newRow("gif") << "gif" << int(Flash) << 0 << gifLine("0xFFFF", "Stop", "Disable") << gifExpected(200, 0);
        QTest::newRow("gif block") << "gif" << int(Flash) << 0 << gifLine("0x0200", "Stop", "Disable")
                                   << gifExpected(200, 0);
        // Disappear starts the variable at 150, which is none of the codes 100, 200 and 300. With
        // effects enabled the entry shows 1.
        QTest::newRow("gif effects") << "gif" << int(Flash) << 0 << gifLine("0xFFFF", "Disappear", "Enable")
                                     << gifExpected(150, 1);
        // The same start without effects shows 0, so together with the row above it proves that
        // the bit comes from the line's effects field and not from the start value.
        QTest::newRow("gif no effects") << "gif" << int(Flash) << 0 << gifLine("0x0200", "Disappear", "Disable")
                                        << gifExpected(150, 0);

        // A second run over both depths, for the curve's one colour and the rolling text's two.
        for (int depth : {0, 1}) {
            const QByteArray d = depth ? " 888" : " 565";
            addWithBlock("curve", d, "curve", Flash, depth, curveLine, curveExpected(depth));
            addWithBlock("textroll", d, "textroll", Flash, depth, textrollLine, textrollExpected(depth));
        }
        addWithBlock("autoVar", "", "autoVar", Flash, 0, autoVarLine, autoVarExpected);

        // The sound word: the file's number + 1, bit 15 for a repeat; the
        // parameter address is never consulted.
        QTest::newRow("wav") << "wav" << int(Flash) << 0 << "wav_2:0xFFFF,40,60,120,30,0005.bin,Enable,wav_2,1;"
                             << Fields{{"musicNumber", v<uint16_t>(0x8006)}};
        // File 12 gives 12 + 1 = 13, and with Disable bit 15 stays clear. In the row before, file
        // 5 with Enable gives 6 + 0x8000 = 0x8006.
        QTest::newRow("wav block") << "wav" << int(Flash) << 0
                                   << "wav_2:0x0200,40,60,120,30,0012_bell.bin,Disable,wav_2,1;"
                                   << Fields{{"musicNumber", v<uint16_t>(13)}};

        // The camera's window, corners inclusive, its control word's start
        // and the module's settings as they stand; 270 reads 250.
        const Fields camera{{"writeAddr", v<uint16_t>(0x0010)},
                            {"start", v<uint16_t>(1)},
                            {"x", v<uint16_t>(100)},
                            {"y", v<uint16_t>(50)},
                            {"width", v<uint16_t>(320)},
                            {"height", v<uint16_t>(240)},
                            {"direction", v<uint8_t>(250)},
                            {"system", v<uint8_t>(1)},
                            {"channel", v<uint8_t>(2)},
                            {"contrast", v<uint8_t>(3)},
                            {"bright", v<uint8_t>(4)},
                            {"saturation", v<uint8_t>(5)},
                            {"hue", v<uint8_t>(6)},
                            {"blueMode", v<uint8_t>(7)}};
        // %1 takes the parameter address. The typed direction is 270, which does not fit the byte
        // the field has, hence the special reading of 250. The seven settings are 1 to 7 in order,
        // so a shifted field is seen at once.
        const QString cameraLine = "camera_2:%1,0x0010,100,50,320,240,270,1,2,3,4,5,6,7,camera_2,ON;1;";
        // The lambda captures by reference, which works because addWithBlock calls it at once for
        // its two rows and does not keep it.
        addWithBlock(
            "camera", "", "camera", Flash, 0, [&](const char *at) { return cameraLine.arg(at); }, camera);
        // The typed progress is 250 and 100 is expected back, and RepeatPlay is expected as mode
        // 4. The number 12 comes from the clip's name. The 0x7000 of pair 0 stays as typed.
        const Fields video{
            {"videoNumber", v<uint16_t>(12)}, {"x", v<uint16_t>(10)},          {"y", v<uint16_t>(20)},
            {"width", v<uint16_t>(320)},      {"height", v<uint16_t>(240)},    {"mode", v<uint8_t>(4)},
            {"progress", v<uint8_t>(100)},    {"write0", v<uint16_t>(0x7000)}, {"value0", v<uint16_t>(3)},
            {"write7", v<uint16_t>(0x0100)},  {"value7", v<uint16_t>(0x1234)}};
        // Pair 0 is 0x7000 with 3, the twelve 0xFFFF fields are pairs 1 to 6, and 0x0100 with
        // 0x1234 is pair 7. The name 0012_intro.mp4 is the file that init creates.
        const QString videoLine = "video_0:%1,10,20,320,240,0012_intro.mp4,250,RepeatPlay,Disable,video_0,0x7000,"
                                  "0x0003,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,"
                                  "0xFFFF,0x0100,0x1234;1;";
        addWithBlock(
            "video", "", "video", Flash, 0, [&](const char *at) { return videoLine.arg(at); }, video);

        // The corners are inclusive: 5 + 70 - 1 = 74 and 6 + 80 - 1 = 85. Page0003 and the two
        // pictures are reduced to their numbers.
        const Fields button{
            {"code", v<uint16_t>(0xC001)},     {"x1", v<uint16_t>(5)},          {"y1", v<uint16_t>(6)},
            {"x2", v<uint16_t>(74)},           {"y2", v<uint16_t>(85)},         {"returnValue", v<uint16_t>(0xBEEF)},
            {"unpressedIcon", v<uint16_t>(1)}, {"pressedIcon", v<uint16_t>(2)}, {"targetPage", v<uint16_t>(3)},
            {"viceKey", v<uint16_t>(7)}};
        // Host control is off in this row. The trigger 0x0042 is in the line all the same and must
        // not reach x1 or y1.
        QTest::newRow("button") << "button" << int(Flash) << 0
                                << "button_17:5,6,70,80,0xBEEF,0001_a.png,0002_b.png,Page0003,Start,Enable,Disable,"
                                   "0x0042,0x0007,2;"
                                << button;
        // Differs from the row above in one word, Enable for Disable, so the change to 0xFFFF and
        // 0x0042 can only come from the host control field.
        QTest::newRow("button host-controlled")
            << "button" << int(Flash) << 0
            << "button_17:5,6,70,80,0xBEEF,0001_a.png,0002_b.png,Page0003,Start,Enable,Enable,0x0042,0x0007,2;"
            << hostControlled(button, 0x0042);

        // A bar picture that cannot be read counts 20 x 20; the touch area
        // lies right of the bar's corner.
        const Fields slider{
            {"code", v<uint16_t>(0x8004)},      {"widgetX", v<uint16_t>(100)}, {"widgetY", v<uint16_t>(50)},
            {"backgroundIcon", v<uint16_t>(2)}, {"barX", v<uint16_t>(100)},    {"barY", v<uint16_t>(50)},
            {"barIcon", v<uint16_t>(3)},        {"touchX1", v<uint16_t>(105)}, {"touchY1", v<uint16_t>(55)},
            {"touchX2", v<uint16_t>(294)},      {"touchY2", v<uint16_t>(84)},  {"writeAddress", v<uint16_t>(0x0010)},
            {"buttonIcon", v<uint16_t>(4)},     {"direction", v<uint8_t>(0)},  {"minimum", v<int16_t>(-50)},
            {"maximum", v<int16_t>(50)}};
        // The touch area is 190 x 30 at 5, 5 from the corner 100, 50: it runs from 105 to 105 +
        // 190 - 1 = 294 and from 55 to 55 + 30 - 1 = 84. L_to_R is expected as direction 0, and
        // the limits -50 and 50 as signed words.
        QTest::newRow("slider_0 signed limits")
            << "slider" << int(Flash) << 0
            << "slider_0:0x0010,100,50,200,40,5,5,190,30,-50,50,0,0,0,0003_bar.png,0004_btn.png,0002_bg.png,L_to_R,"
               "slider_0,Disable,1;"
            << slider;

        // The corner and the number's anchor on the screen; touch_R and
        // fontID keep their low byte.
        for (int depth : {0, 1}) {
            // The radius 300 keeps 300 - 256 = 44 and the font 260 keeps 4. The slide button has
            // no picture in the line and reads 0xFFFF. The number's anchor is 10 + 40 = 50 and 20
            // + 60 = 80. Middle is expected as alignment 1 and IconNum as display mode 2.
            const Fields rtouch{{"code", v<uint16_t>(0xC007)},
                                {"writeAddr", v<uint16_t>(0x0011)},
                                {"x", v<uint16_t>(10)},
                                {"y", v<uint16_t>(20)},
                                {"foreground", v<uint16_t>(4)},
                                {"background", v<uint16_t>(5)},
                                {"slideButton", v<uint16_t>(0xFFFF)},
                                {"slide_R", v<uint16_t>(45)},
                                {"touch_R", v<uint8_t>(44)},
                                {"minValue", v<int16_t>(-10)},
                                {"maxValue", v<int16_t>(90)},
                                {"startAngle", v<uint16_t>(30)},
                                {"finalAngle", v<uint16_t>(300)},
                                {"promptNum_x", v<uint16_t>(50)},
                                {"promptNum_y", v<uint16_t>(80)},
                                {"integerDigit", v<uint8_t>(3)},
                                {"decimalDigit", v<uint8_t>(2)},
                                {"alignment", v<uint8_t>(1)},
                                {"fontID", v<uint8_t>(4)},
                                {"fontColor", v<uint32_t>(colour(0xFF0000, depth))},
                                {"firstIcon", v<uint16_t>(6)},
                                {"lastIcon", v<uint16_t>(17)},
                                {"digitDisplayMode", v<uint8_t>(2)},
                                {"touch", v<uint8_t>(1)},
                                {"pairingLink", v<uint16_t>(7)}};
            // The row is named by hand because this kind has no block form: a touch record is
            // decoded with useBlock 0. The line is the same at both depths, and only the font
            // colour's expectation differs.
            QTest::newRow(depth ? "rtouch 888" : "rtouch 565")
                << "rtouch" << int(Flash) << depth
                << "rtouch_0:0x0011,10,20,100,100,0004_fg.png,0005_bg.png,,45,300,-10,90,5,30,300,40,60,3,2,Middle,260,"
                   "0xFF0000,0006_d.png,0017_d.png,IconNum,rtouch_0,Enable,1,0x0007,1;"
                << rtouch;
        }

        // The corners are inclusive, 10 + 100 - 1 = 109 and 20 + 40 - 1 = 59. Font 3 is the one
        // with a table entry, yet the width is the line's 16 and not 24. The text colour is
        // written as 0xF800 directly, since the rows run at depth 0 only.
        const Fields keypad{{"code", v<uint16_t>(0xC002)},
                            {"x1", v<uint16_t>(10)},
                            {"y1", v<uint16_t>(20)},
                            {"x2", v<uint16_t>(109)},
                            {"y2", v<uint16_t>(59)},
                            {"writeAddress", v<uint16_t>(0x0010)},
                            {"dataType", v<uint8_t>(0x82)},
                            {"integerDigits", v<uint8_t>(6)},
                            {"decimalDigits", v<uint8_t>(2)},
                            {"pageX", v<uint16_t>(30)},
                            {"pageY", v<uint16_t>(40)},
                            {"inputX", v<uint16_t>(5)},
                            {"inputY", v<uint16_t>(6)},
                            {"font", v<uint8_t>(3)},
                            {"fontWidth", v<uint8_t>(16)},
                            {"cursorColour", v<uint8_t>(1)},
                            {"keyboardPage", v<uint16_t>(2)},
                            {"inputLimit", v<uint8_t>(1)},
                            {"inputMaximum", v<int32_t>(99999)},
                            {"inputMinimum", v<int32_t>(-100)},
                            {"alignment", v<uint8_t>(2)},
                            {"textColour", v<uint32_t>(0xF800)}};
        // %1 is the host control word and 0x0042 after it the trigger. The maximum, 99999, stands
        // before the minimum, -100.
        const QString keypadLine = "keypad_0:0x0010,4,10,20,100,40,30,40,5,6,99999,-100,6,2,16,true,Right,White,"
                                   "03_font.bin,int,Page0002,,0xFF0000,keypad_0,Enable,,%1,0x0042,1;";
        QTest::newRow("keypad") << "keypad" << int(Flash) << 0 << keypadLine.arg("Disable") << keypad;
        // Everything but x1 and y1 must match the plain row.
        QTest::newRow("keypad host-controlled")
            << "keypad" << int(Flash) << 0 << keypadLine.arg("Enable") << hostControlled(keypad, 0x0042);

        // The pairs interleaved, an empty one 0xFFFF in address and value,
        // the system variables at their place in variable memory.
        Fields batVar{
            {"code", v<uint16_t>(0xC00B)},   {"x1", v<uint16_t>(5)},         {"y1", v<uint16_t>(6)},
            {"x2", v<uint16_t>(74)},         {"y2", v<uint16_t>(85)},        {"unpressedIcon", v<uint16_t>(1)},
            {"pressedIcon", v<uint16_t>(2)}, {"targetPage", v<uint16_t>(3)}, {"viceKey", v<uint16_t>(7)},
            {"write0", v<uint16_t>(0x1000)}, {"value0", v<uint16_t>(5)},     {"write1", v<uint16_t>(0x0200)},
            {"value1", v<uint16_t>(2)}};
        // Pairs 0 and 1 are in the list above, and pairs 2 to 7 are the empty ones. The loop is
        // why batVar is not const.
        for (int k = 2; k < 8; ++k) {
            batVar["write" + QString::number(k)] = v<uint16_t>(0xFFFF);
            // An empty pair has 0xFFFF for its value too. The encoder's unused pairs further down
            // differ: there the value reads 0.
            batVar["value" + QString::number(k)] = v<uint16_t>(0xFFFF);
        }
        // The pairs are 0x1000 with 5 and 0x7000 with 2, followed by twelve empty fields for the
        // remaining six. The address 0x7000 is expected as 0x0200, its place in variable memory.
        const QString batVarLine = "batVar_2:5,6,70,80,0001_a.png,0002_b.png,Page0003,0x1000,0x0005,0x7000,0x0002,"
                                   + QString(",").repeated(12) + "batVar_2,Enable,%1,0x0042,0x0007,1;";
        QTest::newRow("batVar") << "batVar" << int(Flash) << 0 << batVarLine.arg("Disable") << batVar;
        QTest::newRow("batVar host-controlled")
            << "batVar" << int(Flash) << 0 << batVarLine.arg("Enable") << hostControlled(batVar, 0x0042);

        // The address first, x2 and y2 one past the window, the direction
        // code by the word (0x80: vertical, stopping at the ends).
        Fields slmenu{{"code", v<uint16_t>(0xC006)},
                      {"writeAddress", v<uint16_t>(0x0005)},
                      {"x1", v<uint16_t>(10)},
                      {"y1", v<uint16_t>(20)},
                      {"x2", v<uint16_t>(110)},
                      {"y2", v<uint16_t>(60)},
                      {"firstMargin", v<uint16_t>(30)},
                      {"secondMargin", v<uint16_t>(25)},
                      {"direction", v<uint8_t>(0x80)},
                      {"foregroundIcon", v<uint16_t>(3)},
                      {"backgroundIcon", v<uint16_t>(4)},
                      {"minimum", v<uint16_t>(1)},
                      {"maximum", v<uint16_t>(31)},
                      {"step", v<uint16_t>(1)}};
        // %1 is the address and %2 the direction word. Both are filled by a single arg call, so
        // text in the first cannot be taken for the second placeholder.
        const QString slmenuLine =
            "slmenu_0:%1,10,20,100,40,30,25,%2,0003_f.png,0004_b.png,1,31,1,1,slmenu_0,Enable,1;";
        // The second corner is 10 + 100 = 110 and 20 + 40 = 60, with no pixel taken off.
        QTest::newRow("slmenu") << "slmenu" << int(Flash) << 0 << slmenuLine.arg("0x0005", "Vertical") << slmenu;
        // Copies the plain expectation and changes two fields: 0x7004 moves to 0x0204, four words
        // past the place of 0x7000, and Horizontal-Loop is expected as 0x01. The range 1 to 31 in
        // the line suits a day of the month.
        Fields daySlmenu = slmenu;
        daySlmenu["writeAddress"] = v<uint16_t>(0x0204);
        daySlmenu["direction"] = v<uint8_t>(0x01);
        QTest::newRow("slmenu on the Day, looping across")
            << "slmenu" << int(Flash) << 0 << slmenuLine.arg("0x7004", "Horizontal-Loop") << daySlmenu;

        // The key's area stays relative to its keyboard page.
        const Fields kbkey{{"code", v<uint16_t>(0x8005)}, {"x1", v<uint16_t>(100)}, {"y1", v<uint16_t>(50)},
                           {"x2", v<uint16_t>(159)},      {"y2", v<uint16_t>(89)},  {"keyCode", v<uint16_t>(0xF1)},
                           {"pressPage", v<uint16_t>(12)}};
        // The key's area is 60 x 40 at 100, 50, so it ends at 159 and 89. The key code 0x00F1 is
        // held in a word and not a byte, and Page0012 becomes 12.
        QTest::newRow("kbkey") << "kbkey" << int(Flash) << 0
                               << "kbkey_3:100,50,60,40,0x00F1,Page0012,kbkey_3,Disable,1;" << kbkey;

        // The keyboards take their glyph sizes from the line; the cursor
        // colour is 0 for black.
        const Fields enkeyB{{"code", v<uint16_t>(0xC009)},
                            {"x1", v<uint16_t>(100)},
                            {"y1", v<uint16_t>(50)},
                            {"x2", v<uint16_t>(159)},
                            {"y2", v<uint16_t>(89)},
                            {"writeAddress", v<uint16_t>(0x0040)},
                            {"textWords", v<uint16_t>(4)},
                            {"inputMode", v<uint8_t>(1)},
                            {"font", v<uint8_t>(5)},
                            {"fontWidth", v<uint8_t>(8)},
                            {"fontHeight", v<uint8_t>(16)},
                            {"cursorColour", v<uint8_t>(0)},
                            {"textColour", v<uint32_t>(0xF800)},
                            {"boxX", v<uint16_t>(5)},
                            {"boxY", v<uint16_t>(6)},
                            {"keyboardPage", v<uint16_t>(2)},
                            {"keyboardX", v<uint16_t>(7)},
                            {"keyboardY", v<uint16_t>(8)},
                            {"displayFormat", v<uint8_t>(1)}};
        // Font 5 has size 0 in the table that init sets, so the expected 8 x 16 can only come from
        // the line. Modify is expected as input mode 1; the other keyboard's New gives 0.
        const QString enkeyBLine = "enkeyB_9:0x0040,4,100,50,60,40,05_Font.bin,8,16,Black,0xFF0000,5,6,Page0002,7,8,"
                                   "Modify,Star,Login,Enable,Page0001,%1,0x0031,2;";
        QTest::newRow("enkeyB") << "enkeyB" << int(Flash) << 0 << enkeyBLine.arg("Disable") << enkeyB;
        // The trigger of the keyboards' lines is 0x0031, unlike the 0x0042 of the keypad and the
        // button, so it is passed separately for each kind.
        QTest::newRow("enkeyB host-controlled")
            << "enkeyB" << int(Flash) << 0 << enkeyBLine.arg("Enable") << hostControlled(enkeyB, 0x0031);

        // Two fonts with different sizes are used, 5 with 8 x 16 and 6 with 12 x 24, so that
        // mixing them up fails. The places count upwards from 5 to 12 through the line, which
        // shows any shifted coordinate.
        const Fields cnkeyB{{"code", v<uint16_t>(0x800A)},
                            {"x1", v<uint16_t>(100)},
                            {"y1", v<uint16_t>(50)},
                            {"x2", v<uint16_t>(159)},
                            {"y2", v<uint16_t>(89)},
                            {"writeAddress", v<uint16_t>(0x0040)},
                            {"textWords", v<uint16_t>(4)},
                            {"inputMode", v<uint8_t>(0)},
                            {"font", v<uint8_t>(5)},
                            {"fontWidth", v<uint8_t>(8)},
                            {"fontHeight", v<uint8_t>(16)},
                            {"cursorColour", v<uint8_t>(1)},
                            {"textColour", v<uint32_t>(0xF800)},
                            {"boxX", v<uint16_t>(5)},
                            {"boxY", v<uint16_t>(6)},
                            {"hintColour", v<uint32_t>(0xF800)},
                            {"pinyinFont", v<uint8_t>(6)},
                            {"pinyinFontWidth", v<uint8_t>(12)},
                            {"pinyinFontHeight", v<uint8_t>(24)},
                            {"pinyinX", v<uint16_t>(7)},
                            {"pinyinY", v<uint16_t>(8)},
                            {"characterX", v<uint16_t>(9)},
                            {"characterY", v<uint16_t>(10)},
                            {"spacing", v<uint8_t>(5)},
                            {"keyboardPage", v<uint16_t>(2)},
                            {"keyboardX", v<uint16_t>(11)},
                            {"keyboardY", v<uint16_t>(12)}};
        // White is expected as cursor colour 1, against 0 for the Black of the enkeyB row. This
        // kind is checked with host control off only.
        QTest::newRow("cnkeyB") << "cnkeyB" << int(Flash) << 0
                                << "cnkeyB_9:0x0040,4,100,50,60,40,05_Font.bin,8,16,06_Font.bin,12,24,White,0xFF0000,"
                                   "5,6,0xFF0000,7,8,9,10,Page0002,11,12,New,5,Name,Disable,Page0001,Disable,0x0031,2;"
                                << cnkeyB;

        // Only the limits of the type's sign are read.
        const Fields varAdj{{"code", v<uint16_t>(0xC003)},
                            {"x1", v<uint16_t>(100)},
                            {"y1", v<uint16_t>(50)},
                            {"x2", v<uint16_t>(179)},
                            {"y2", v<uint16_t>(89)},
                            {"writeAddress", v<uint16_t>(0x0012)},
                            {"dataType", v<uint8_t>(0x81)},
                            {"stepDirection", v<uint8_t>(0)},
                            {"loop", v<uint8_t>(1)},
                            {"step", v<uint16_t>(3)},
                            {"signedMinimum", v<int16_t>(-5)},
                            {"signedMaximum", v<int16_t>(20)},
                            {"unsignedMinimum", v<uint16_t>(0)},
                            {"unsignedMaximum", v<uint16_t>(0)},
                            {"longPress", v<uint8_t>(1)},
                            {"unpressedIcon", v<uint16_t>(12)},
                            {"pressedIcon", v<uint16_t>(13)}};
        // The limits are typed without regard to sign, -5 and 20 here, and the type word after
        // them decides which pair of fields receives them. %1 is the host control word, 0x0021 its
        // trigger.
        const QString varAdjLine =
            "varAdj_0:100,50,80,40,0x0012,3,-5,20,short,-,Loop,Repeat,0012_up.png,0013_dn.png,varAdj_0,Enable,%1,"
            "0x0021,1;";
        // short gives type 0x81 and fills the signed limits, so the unsigned ones are expected as
        // 0. The minus sign is expected as step direction 0, and Loop and Repeat each as 1.
        QTest::newRow("varAdj signed") << "varAdj" << int(Flash) << 0 << varAdjLine.arg("Disable") << varAdj;
        QTest::newRow("varAdj host-controlled")
            << "varAdj" << int(Flash) << 0 << varAdjLine.arg("Enable") << hostControlled(varAdj, 0x0021);
        // Starts from the signed expectation and overrides what the second line changes. The area,
        // the address and the step of 3 are the same in both lines.
        Fields unsignedVarAdj = varAdj;
        // The code loses 0x4000 against the signed row, whose line has Enable after the widget's
        // name where this one has Disable.
        unsignedVarAdj["code"] = v<uint16_t>(0x8003);
        unsignedVarAdj["dataType"] = v<uint8_t>(0x01);
        unsignedVarAdj["stepDirection"] = v<uint8_t>(1);
        unsignedVarAdj["loop"] = v<uint8_t>(0);
        // The signed pair must read 0 now, the mirror image of the row above.
        unsignedVarAdj["signedMinimum"] = v<int16_t>(0);
        unsignedVarAdj["signedMaximum"] = v<int16_t>(0);
        unsignedVarAdj["unsignedMinimum"] = v<uint16_t>(100);
        // 65000 does not fit a signed word, where it would read as -536, so this limit shows that
        // the unsigned field is really the one in use.
        unsignedVarAdj["unsignedMaximum"] = v<uint16_t>(65000);
        unsignedVarAdj["longPress"] = v<uint8_t>(0);
        // Both picture names are empty in the line, and an icon without a picture reads 0xFFFF,
        // not 0, because 0 could be a picture's number.
        unsignedVarAdj["unpressedIcon"] = v<uint16_t>(0xFFFF);
        unsignedVarAdj["pressedIcon"] = v<uint16_t>(0xFFFF);
        QTest::newRow("varAdj unsigned")
            << "varAdj" << int(Flash) << 0
            << "varAdj_1:100,50,80,40,0x0012,3,100,65000,ushort,+,Stop,Once,,,varAdj_1,Disable,Disable,0x0021,1;"
            << unsignedVarAdj;

        // The box's area ends one past its last pixel; its place is signed.
        const Fields popbox{
            {"code", v<uint16_t>(0xC008)},     {"x1", v<uint16_t>(100)},        {"y1", v<uint16_t>(60)},
            {"x2", v<uint16_t>(180)},          {"y2", v<uint16_t>(100)},        {"returnValue", v<uint16_t>(0x1234)},
            {"unpressedIcon", v<uint16_t>(1)}, {"pressedIcon", v<uint16_t>(2)}, {"popupPage", v<uint16_t>(3)},
            {"boxX", v<uint16_t>(0xFFF0)},     {"boxY", v<uint16_t>(50)},       {"options", v<uint8_t>(0x03)}};
        // The touch area is 80 x 40 at 100, 60 and ends at 180 and 100. The box's x of -16 is kept
        // in two's complement, 65536 - 16 = 0xFFF0.
        const QString popboxLine =
            "popbox_0:100,60,80,40,0x1234,0001_a.png,0002_b.png,Page0003,-16,50,Enable,popbox_0,Enable,Enable,%1,"
            "0x0042,,1;";
        QTest::newRow("popbox") << "popbox" << int(Flash) << 0 << popboxLine.arg("Disable") << popbox;
        // The trigger takes the place of y1 as for the other touch kinds, while the box's own
        // place and its options stay untouched.
        QTest::newRow("popbox host-controlled")
            << "popbox" << int(Flash) << 0 << popboxLine.arg("Enable") << hostControlled(popbox, 0x0042);

        // Unused pairs write no address and 0; a system variable stays as
        // typed (the engine takes it to its place when it writes); the
        // maximum before the minimum, a limit past the word kept low.
        const QString unused = QString(",0xFFFF,0x0000").repeated(6);
        // The mode bytes are 0x81, 0x82 and 0x03: bit 0x80 is set for the two items whose last
        // field is Enable and clear for the third, which ends in Disable. The limit 70000 keeps
        // 70000 - 65536 = 4464, and 0x7000 is expected unchanged.
        const Fields encoder{{"selectAddr", v<uint16_t>(0x0020)},
                             {"items", v(3)},
                             {"0.mode", v<uint8_t>(0x81)},
                             {"0.page", v<uint16_t>(1)},
                             {"0.write0", v<uint16_t>(0x0010)},
                             {"0.value0", v<uint16_t>(5)},
                             {"0.write1", v<uint16_t>(0x7000)},
                             {"0.value1", v<uint16_t>(2)},
                             {"0.write7", v<uint16_t>(0xFFFF)},
                             {"0.value7", v<uint16_t>(0)},
                             {"1.mode", v<uint8_t>(0x82)},
                             {"1.writeAddr", v<uint16_t>(0x0030)},
                             {"1.max", v<int16_t>(4464)},
                             {"1.min", v<int16_t>(-5)},
                             {"1.step", v<int16_t>(10)},
                             {"1.gradation", v<uint8_t>(1)},
                             {"1.loop", v<uint8_t>(1)},
                             {"2.mode", v<uint8_t>(0x03)},
                             {"2.writeAddr", v<uint16_t>(0x0031)},
                             {"2.max", v<int16_t>(20)},
                             {"2.min", v<int16_t>(0)},
                             {"2.step", v<int16_t>(5)}};
        // Items are separated by semicolons, and three of them with thirteen NULL places make
        // sixteen. The NULL places are not items, so the count read back is 3. In the line the
        // minimum stands before the maximum.
        QTest::newRow("encoder modes 1 to 3")
            << "encoder" << int(Flash) << 0
            << "encoder_0:0x0020,10,20,100,40,Knob,1,Page0001,0x0010,0x0005,0x7000,0x0002" + unused
                   + ",Enable;2,0x0030,-5,70000,10,+,Enable,Enable;3,0x0031,0,20,5,Disable;"
                   + QString("NULL;").repeated(13) + "1;"
            << encoder;
        // The reports by list: 0x80 single click, 0x40 double, 0x20 long;
        // the gap kept low; the long press has no page.
        const Fields encoderFour{{"selectAddr", v<uint16_t>(0x0021)},
                                 {"items", v(1)},
                                 {"0.mode", v<uint8_t>(0xA4)},
                                 {"0.list1.page", v<uint16_t>(1)},
                                 {"0.list1.write0", v<uint16_t>(0x0040)},
                                 {"0.list1.value0", v<uint16_t>(1)},
                                 {"0.list1.write7", v<uint16_t>(0xFFFF)},
                                 {"0.list2.page", v<uint16_t>(2)},
                                 {"0.list2.write0", v<uint16_t>(0x0041)},
                                 {"0.list2.value0", v<uint16_t>(2)},
                                 {"0.list2.write7", v<uint16_t>(0xFFFF)},
                                 {"0.list3.page", v<uint16_t>(0xFFFF)},
                                 {"0.list3.write0", v<uint16_t>(0x0042)},
                                 {"0.list3.value0", v<uint16_t>(3)},
                                 {"0.list3.write7", v<uint16_t>(0xFFFF)},
                                 {"0.gap", v<uint8_t>(44)},
                                 {"0.duration", v<uint8_t>(20)}};
        // Seven unused pairs, since each list of this item spells out only its first.
        const QString rest = QString(",0xFFFF,0x0000").repeated(7);
        // One item and fifteen NULL places, sixteen in all again. The three lists follow one
        // another with their own page, address and value, 0x0040 to 0x0042 and 1 to 3, so a list
        // read at the wrong offset shows which one it is.
        QTest::newRow("encoder mode 4") << "encoder" << int(Flash) << 0
                                        << "encoder_1:0x0021,10,20,100,40,Knob,4,Page0001,Enable,0x0040,0x0001" + rest
                                               + ",Page0002,300,Disable,0x0041,0x0002" + rest
                                               + ",,20,Enable,0x0042,0x0003" + rest + ";"
                                               + QString("NULL;").repeated(15) + "1;"
                                        << encoderFour;
    }

    // Runs one row: the kind's writer turns the line into bytes, the build's variable image is
    // copied into the engine's memory, the decoder reads the bytes back, and each field is
    // compared by type and then by value. Each failed check ends the row there.
    void roundTrip()
    {
        QFETCH(QString, prefix);
        QFETCH(int, form);
        QFETCH(int, depth);
        QFETCH(QString, line);
        QFETCH(Fields, expected);
        // Set before the writer runs, because the colour depth is shared state and not an argument
        // of the writer or the decoder.
        colorDepth = depth;

        // The kind is looked up by the same prefix that decoded compares, so the spelling in a
        // row, for example the capitals of "Clock" and "RTC", has to match in both places.
        const WidgetKind *kind = kindByPrefix(prefix);
        QVERIFY(kind);
        // The writer stays null when the kind has no function table as well as when the table
        // lacks this form's entry. Both cases are skipped below rather than failed.
        auto writer =
            kind->functions ? (form == Vice ? kind->functions->vicePageRecord : kind->functions->flashRecord) : nullptr;
        if (!writer) QSKIP("the kind's editor writer has not landed yet");

        // The chips that show a camera and play a video.
        const uint8_t chip = chipPosition;
        // The chip position is shared with the writer, so it is changed just for these two kinds
        // and put back straight after the call.
        if (prefix == "camera") chipPosition = cameraChipPosition;
        if (prefix == "video") chipPosition = mediaFileChipPosition;
        QByteArray record;
        RecordWriter out(record, 128);
        // The writer appends to record through out and returns the number of bytes it claims to
        // have written, which is checked against the array's size below.
        const int count = writer(out, line);
        // Restored before the first check, because a failing QCOMPARE leaves the function at once
        // and the next rows would otherwise run with the wrong chip.
        chipPosition = chip;
        QCOMPARE(count, record.size());
        // The log must be empty: a writer may report a bad line there and still return a record,
        // and such a row should not pass on its fields alone.
        QCOMPARE(compileErrorLog, QString());

        // The parameter block as the editor wrote it, where the emulator reads it.
        const uint8_t *bytes = reinterpret_cast<const uint8_t *>(record.constData());
        // The parameter address belongs to the display record, so for a Vice record it has to be
        // read after the front head.
        const uint8_t *view = form == Vice ? bytes + ViceHead::displayRecord : bytes;
        // The comparison gives 0 for an address of 0xFFFF, parameters in the record, and 1 for any
        // other, such as the 0x0200 of the block rows. Touch kinds are left at 0 without reading
        // the field, as they are decoded without a block.
        const uint8_t useBlock = kind->touch ? 0 : readField(view, DisplayHead::parameterAddr) != 0xFFFF;
        // Has to happen before decoding, since block parameters, start values and the QR text are
        // all read from variableMemory. The length is capped at the memory's size, so an image
        // larger than that is cut and not written past the end.
        variableMemory.writeBytes(0, reinterpret_cast<const uint8_t *>(variableImage.constData()),
                                  uint32_t(std::min<int>(variableImage.size(), int(VariableMemory::byteCount))));

        const Fields got = decoded(prefix, Form(form), useBlock, bytes);
        // The keys of a map come sorted, so the lists can be compared as they are. This finds a
        // field present on one side only, and the loop below may then take every expected key as
        // present in got.
        QCOMPARE(got.keys(), expected.keys());
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
            const QVariant &g = got[it.key()];
            // The type is checked before the value, because comparing two number variants can
            // convert between them: a uint8_t 7 and a uint16_t 7 may count as equal. This check is
            // what holds each field to its width and sign.
            QVERIFY2(g.userType() == it->userType(),
                     qPrintable(it.key() + ": " + g.typeName() + " is not " + it->typeName()));
            // The message names the field and shows both values. They are printed through
            // toString, so addresses and colours appear as decimal numbers.
            QVERIFY2(g == *it, qPrintable(it.key() + ": " + g.toString() + " is not " + it->toString()));
        }
    }
};

// Supplies main with an application object and runs the class's slots. The class is declared in a
// source file, so its generated meta-object code has to be included after it, at the end.
QTEST_MAIN(TestRecordLayouts)
#include "tst_recordlayouts.moc"
