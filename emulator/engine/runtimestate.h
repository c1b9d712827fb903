#pragma once
// The widget runtime's state: the per-page entry tables that the display
// kinds' set-up handlers fill and their services serve, the run state of the
// touch kinds, the input fields of the keypad and the keyboards, the tick
// flags, and the music request. It is part of the engine's state: the
// engine's page openings zero it, its ticks count it, its refreshes and
// work thread read it, and the kinds' units (emulator/runtime/) fill it.
//
// Contract:
// - Work thread only, except the SharedFields of the music request, which
//   the window reads and clears.
// - Every table is sized by the kind's per-page capacity
//   (foundation/common/kindcapacity.h), so every page the editor makes fits.
//   A set-up handler appends at index = count and raises the count; it must
//   leave the count at the capacity when the table is full (the record is
//   then not served). Counts never exceed their tables.
// - Page openings (pages.h) zero counts and flags as their reset table says;
//   the loaders and set-ups then fill the tables again.
// - Addresses marked "remapped" went through remapSystemVariable when the
//   entry was filled; the others are used as stored.
// - Positions are screen pixels; an open overlay page's offset (overlayX,
//   overlayY) is already added where the comment says "overlay".

#include "emulator/engine/records.h"
#include "emulator/engine/sharedfield.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/engine/text.h"
#include "foundation/common/kindcapacity.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

// gif (display code 5).
struct GifEntry {
    uint32_t frameTable = 0; // image offset of the frame table
    uint32_t frameCount = 0;
    uint16_t controlAddress = 0;
    uint16_t x = 0, y = 0, width = 0, height = 0; // overlay
    uint16_t gifNumber = 0;
    uint16_t playAtStart = 0; // record byte 17, widened
    uint8_t interval = 0;     // 10 ms ticks per frame
    uint8_t tickCounter = 0;  // raised by every tick
    uint8_t frame = 0;        // next frame to show
    uint16_t stopCode = 0, startCode = 0, playOnceCode = 0;
    uint8_t dataFormat = 0;
    uint8_t runState = 0;         // 0 idle, 1 running, 2 restart at the next run
    WritePairs writes;            // remapped; written when a play-once run ends
    uint8_t shown = 0;            // initially the overlap bit of the length byte
    uint16_t pairingKey = 0xFFFF; // vice records drawn over the gif
};

// RTC, the digital clock (display code 6).
struct RtcEntry {
    uint16_t x = 0, y = 0; // overlay
    uint16_t firstIcon = 0;
    uint8_t displayFormat = 0;
    uint16_t drawnWidth = 0;
    uint16_t spare = 0; // record bytes 14-15, kept
    uint16_t pairingKey = 0xFFFF;
};

// Clock, the analog clock (display code 8).
struct ClockHand {
    uint8_t length = 0, tail = 0, width = 0;
    uint32_t colour = 0;
};
struct ClockEntry {
    uint16_t centreX = 0, centreY = 0;
    uint16_t size = 0;
    std::array<ClockHand, 3> hands;               // hour, minute, second
    uint16_t x = 0, y = 0, width = 0, height = 0; // overlay; width = height = size
    // The centre icon as read from the current language's icon set; format
    // 255 when the icon number is not below iconCount.
    uint16_t iconX = 0, iconY = 0, iconWidth = 0, iconHeight = 0;
    uint32_t iconAddress = 0, iconValue = 0;
    uint8_t iconFormat = 255;
};

// What the one-second step counts, for page timers and carried timers alike.
struct TimerCarryItem {
    uint16_t presetAddress = 0; // the target when counting up
    uint16_t countAddress = 0;
    uint16_t controlAddress = 0; // 1 runs the timer
    uint8_t countMode = 0;       // 0 down, 1 up
    uint8_t reportToHost = 0;
    WritePairs writes; // remapped
};
// uitimer (display code 16).
struct UitimerEntry : TimerCarryItem {
    uint16_t x = 0, y = 0; // overlay
    uint16_t firstIcon = 0;
    uint8_t displayFormat = 0;
    uint8_t globalCounting = 0; // 1: uitimerCarryOver keeps it counting off the page
    uint16_t drawnWidth = 0;
};
// Timers that count on across pages.
constexpr int timerCarryCapacity = 20;

// autoVar (display code 17).
struct AutoVarEntry {
    uint16_t targetAddress = 0; // remapped
    uint16_t controlAddress = 0;
    uint8_t dataType = 0;
    uint16_t loopCode = 0, onceCode = 0, stopCode = 0;
    int64_t minimum = 0, maximum = 0; // stored big-endian in the record
    uint16_t step = 0;
    uint16_t interval = 0;
    uint16_t tickCounter = 0; // raised by every tick; 0 at set-up and reload
    uint8_t gradation = 0;    // 1 count up
    uint8_t reportToHost = 0;
    WritePairs writes; // remapped
};

// needle (display code 18).
struct NeedleEntry {
    uint16_t writeAddress = 0; // remapped
    uint16_t background = 0;   // icon, 0xFFFF the page background
    uint16_t x = 0, y = 0, width = 0, height = 0;
    uint16_t pivotX = 0, pivotY = 0;
    uint16_t startAngle = 0, finalAngle = 0, step = 0;
    uint16_t shownAngle = 0;
    uint8_t swing = 0;
    uint16_t pivotIcon = 0xFFFF;
    uint8_t showNumber = 0;
    uint16_t numberAddress = 0;
    uint8_t numberDataType = 0;
    uint16_t numberX = 0, numberY = 0;
    uint16_t firstDigitIcon = 0, lastIcon = 0;
    uint8_t alignment = 0, leadingZero = 0;
    uint8_t integerDigits = 0, decimalDigits = 0;
    uint8_t needleType = 0;
    uint16_t halfWidth = 0;
    uint16_t needleL1 = 0, needleL2 = 0;
    uint32_t needleC1 = 0, needleC2 = 0;
    uint16_t needleIcon = 0;
    uint16_t spare1 = 0, spare2 = 0; // record bytes 60-63
    // Run fields of the icon needle.
    uint16_t lastFrame = 0xFFFF;
    uint16_t numberDrawnX = 0, numberDrawnY = 0, numberDrawnWidth = 0, numberDrawnHeight = 0;
    uint16_t frameDrawnX = 0, frameDrawnY = 0, frameDrawnWidth = 0, frameDrawnHeight = 0;
};

// textroll (display code 9).
struct TextrollEntry {
    uint16_t x1 = 0, y1 = 0, width = 0, height = 0; // the window, overlay
    uint16_t x2 = 0, y2 = 0;
    uint16_t scrollPosition = 0;
    uint8_t interval = 0;
    uint8_t tickCounter = 0;
    uint8_t transparency = 0;
    uint32_t backgroundColour = 0;
    uint8_t encoding = 0;
    uint32_t fontAddress = 0;
    uint32_t fontColour = 0;
    uint8_t alignment = 0;
    uint16_t textLength = 0; // bytes, 2 x the word length
    uint16_t textAddress = 0;
    uint16_t fontWidth = 0, fontHeight = 0;
    TextrollStrip strip; // gap, scroll mode, scrolling flag, strip width
};

// curve (display code 13).
struct CurveEntry {
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t referenceOffset = 0, referenceValue = 0;
    uint32_t colour = 0;
    uint16_t scale = 0;
    uint8_t channel = 0, spacing = 0, lineWidth = 0, chartNumber = 0, direction = 0;
};

// The input field of the keypad, the English or the Chinese keyboard that the
// work thread's cursor blink draws at.
struct InputFieldState {
    uint16_t entryIndex = 0; // the open slot
    uint32_t fontAddress = 0;
    uint8_t glyphWidth = 0, glyphHeight = 0;
    uint8_t alignment = 0;        // keypad: not 0 puts the cursor before inputX
    uint8_t cursorColourFlag = 0; // 1 white cursor, 0 black
    uint16_t inputX = 0;          // the input position on the screen (keypad: page x added)
    uint16_t cursorY = 0;
    uint16_t cursorWidth = 0;
    uint16_t textWidth = 0; // of the text typed so far
    // The field's own background picture.
    uint16_t pictureX = 0, pictureY = 0, pictureRowWidth = 0;
    uint32_t pictureAddress = 0, pictureValue = 0;
    uint8_t pictureFormat = 255;
};
enum InputField { keypadField = 0, enkeyBField = 1, cnkeyBField = 2 };

struct RuntimeState {
    // Display kinds.
    std::array<uint16_t, numberCapacity> numberWidths{};
    uint16_t numberIndex = 0; // number records met in the current walk
    std::array<uint16_t, pngNumberCapacity> pngNumberWidths{};
    uint16_t pngNumberIndex = 0;
    std::array<GifEntry, gifCapacity> gifEntries;
    uint8_t gifEntryCount = 0;
    uint8_t gifTickFlag = 0;
    std::array<RtcEntry, RTCCapacity> rtcEntries;
    uint8_t rtcCount = 0;
    std::array<ClockEntry, ClockCapacity> clockEntries;
    uint8_t clockEntryCount = 0;
    std::array<UitimerEntry, uitimerCapacity> uitimerEntries;
    uint8_t uitimerCount = 0;
    std::array<TimerCarryItem, timerCarryCapacity> timerCarryList;
    uint8_t timerCarryCount = 0;
    std::array<AutoVarEntry, autoVarCapacity> autoVarEntries;
    uint8_t autoVarCount = 0;
    uint8_t autoVarTickFlag = 0;
    std::array<NeedleEntry, needleCapacity> needleEntries;
    uint8_t needlePresent = 0; // needle entries in use
    uint8_t needleTicks = 0;
    std::array<TextrollEntry, textrollCapacity> textrollEntries;
    uint8_t textrollCount = 0;
    uint8_t textrollTickFlag = 0;
    std::array<CurveEntry, curveCapacity> curveEntries;
    uint8_t curvePresent = 0; // curve entries in use
    uint8_t curveChartCount = 0;
    uint8_t curveTickFlag = 0;

    // Encoder: set by encoderSetup; iconPass is read and cleared by the icon
    // handler (1 second icon pass of page entry, 2 refresh after input).
    uint8_t encoderPresent = 0;
    uint8_t encoderAdjustMode = 0;
    uint16_t encoderSelectAddr = 0xFFFF;
    uint8_t iconPass = 0;
    // The icon or picture entry a handler read last (drawIcon fills it).
    FlashPictureEntry currentPicture;

    // Touch kinds: one press at a time; per kind a pressed flag and index.
    uint8_t touchLock = 0;
    uint8_t buttonPressed = 0;
    uint16_t buttonPressedIndex = 0;
    uint8_t keypadPressed = 0;
    uint16_t keypadPressedIndex = 0;
    uint8_t varAdjPressed = 0;
    uint16_t varAdjPressedIndex = 0;
    uint8_t varAdjRepeatState = 0;
    uint8_t varAdjRepeatTicks = 0;
    uint8_t kbkeyPressed = 0; // 2: a candidate was picked
    uint16_t kbkeyPressedIndex = 0;
    uint8_t popboxPressed = 0;
    uint16_t popboxPressedIndex = 0;
    uint8_t enkeyBPressed = 0;
    uint16_t enkeyBPressedIndex = 0;
    uint8_t cnkeyBPressed = 0;
    uint16_t cnkeyBPressedIndex = 0;
    uint8_t batVarPressed = 0;
    uint16_t batVarPressedIndex = 0;
    uint8_t sliderHeld = 0;
    uint8_t sliderHeldIndex = 0;
    uint8_t rtouchHeld = 0;
    uint8_t rtouchHeldIndex = 0;
    uint8_t slmenuHeld = 0;
    uint8_t slmenuHeldIndex = 0;
    uint8_t sliderChanged = 0; // a slider moved and needs its redraw
    uint8_t pageGestureArmed = 0;
    uint8_t pageGestureDirection = 0xFF;
    // The button and batVar presses the armed swipe cancelled (0xFFFF none),
    // drawn unpressed again when the swipe switches no page.
    uint16_t gestureCancelledButton = 0xFFFF;
    uint16_t gestureCancelledBatVar = 0xFFFF;

    // Keypad and keyboards: open inputs, the requests under which their
    // handlers load a keyboard page, and the fields the cursor blinks in.
    uint8_t keypadInputOpen = 0;
    uint8_t enkeyBOpen = 0;
    uint8_t cnkeyBOpen = 0;
    uint8_t keypadOpenRequest = 0;
    uint8_t enkeyBOpenRequest = 0;
    uint8_t cnkeyBOpenRequest = 0;
    std::array<InputFieldState, 3> inputFieldState; // by InputField

    // The music request made by requestMusic; the window plays it and clears
    // musicPending, carries out a stop and clears musicStopRequest.
    SharedField<uint8_t> musicPending = 0;
    SharedField<uint32_t> musicPlayRequest = 0;
    SharedField<uint32_t> musicStopRequest = 0;
    SharedField<uint32_t> musicRepeat = 0;
    QByteArray musicBuffer; // 16-bit mono samples, little-endian
    uint32_t musicSourceAddress = 0;
    QString musicFilePath;
    QString musicFileNumber;
};

extern RuntimeState runtimeState;

// Back to program start (resetEngineState calls it).
void resetRuntimeState();
