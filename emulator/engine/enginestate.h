#pragma once
// The engine's one process-wide state record, the loaded image, and the
// variable memory with its shadow copy.
//
// Contract:
// - The window owns the image buffer: it sets imageData/imageSize, runs
//   checkConfigBlock, then starts the work thread, whose first step is
//   initEngineFromImage. The engine never writes into the buffer.
// - Every read of the image goes through flashRead (or reads imageData below
//   imageSize): bytes at or beyond imageSize read as 0xFF, erased flash.
// - Words of the variable memory are 16 bits, stored high byte first. All
//   engine and runtime code reaches them through VariableMemory's bounded
//   accessors: a read outside gives 0, a write outside is dropped.
// - System variables 0x7000..0x70FF live at words 0x0200..0x02FF: callers
//   pass their address through remapSystemVariable (readSystemVariable and
//   writeSystemVariable do so). The video words 0x7012..0x7027 are used at
//   their own addresses, which is why the memory has 0x7100 words.
// - Thread model: only the work thread touches this state, the tables and the
//   layers. The window reaches the engine through workthread.h (input,
//   ticks, posted variable writes, the published copy of the memory); the
//   few fields the window reads or clears itself are SharedFields.

#include "emulator/engine/sharedfield.h"
#include "foundation/common/configcheck.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// The variable memory (and, with the same layout, its shadow).
class VariableMemory {
public:
    static constexpr uint32_t wordCount = 0x7100;
    static constexpr uint32_t byteCount = 2 * wordCount;

    uint16_t word(uint32_t address) const;
    void setWord(uint32_t address, uint16_t value);
    // Only the low byte of the word (the high byte stays).
    void setLowByte(uint32_t address, uint8_t value);
    // count words (up to 4) from address on, high word first, as one number.
    uint64_t words(uint32_t address, int count) const;
    // The low count words of value from address on, high word first.
    void setWords(uint32_t address, int count, uint64_t value);

    // Byte access at byte offset 2 x word address + 0/1; for parameter blocks.
    uint8_t byte(uint32_t offset) const;
    void setByte(uint32_t offset, uint8_t value);
    // Copies length bytes from offset; bytes outside read 0.
    void readBytes(uint32_t offset, uint8_t *destination, uint32_t length) const;
    // Stores length bytes at offset; bytes outside are dropped.
    void writeBytes(uint32_t offset, const uint8_t *source, uint32_t length);
    // Words address .. address + count - 1 taken from other (the shadow copy).
    void copyWordsFrom(const VariableMemory &other, uint32_t address, uint32_t count);
    bool sameWords(const VariableMemory &other, uint32_t address, uint32_t count) const;
    void clear();

private:
    std::array<uint8_t, byteCount> bytes{};
};

extern VariableMemory variableMemory;
extern VariableMemory shadowMemory;

// A value into variableMemory at address by the size code of its data type
// (the low seven bits): 0 the word's low byte, 1 one word, 2 two, 3 four,
// high word first; other codes write nothing.
void storeSizedValue(uint32_t address, uint8_t dataType, uint64_t value);

// In place: 0x7000..0x70FF becomes address - 0x6E00; any other address stays.
void remapSystemVariable(uint16_t *address);
// The same as a value.
uint16_t remappedAddress(uint16_t address);
uint16_t readSystemVariable(uint16_t address);
void writeSystemVariable(uint16_t address, uint16_t value);
void writeSystemVariableLowByte(uint16_t address, uint8_t value);

struct EngineState {
    // Image and its section directory (image bytes 0..103).
    const uint8_t *imageData = nullptr;
    uint32_t imageSize = 0;
    uint32_t variableImageAddress = 0;
    uint32_t pageTableAddress = 0;
    uint32_t pageTableCount = 0;
    uint32_t fontTableAddress = 0;
    uint32_t fontCount = 0; // entries of the font table
    uint32_t wavTableAddress = 0;
    uint32_t wavCount = 0;
    uint32_t pictureTableAddress = 0;
    uint32_t pageCount = 0;
    uint32_t gifTableAddress = 0;
    uint32_t gifCount = 0; // entries of the GIF table
    uint32_t iconTableAddress = 0;
    uint32_t iconCount = 0;
    uint32_t pinyinAddress = 0;
    uint32_t pinyinTableLength = 0; // bytes of the pinyin table; 0 without one
    uint32_t languageTableAddress = 0;
    uint32_t languageDataLength = 0;
    uint32_t viceTableAddress = 0;
    uint32_t constantTableAddress = 0;
    uint32_t constantCount = 0;

    // Settings decoded from the configuration block by initEngineFromImage.
    uint8_t icType = 0;     // chip position, byte 6 as stored
    uint8_t colourMode = 0; // byte 7: 0 RGB565, 1 RGB888, other: the engine does not start
    uint8_t rotation = 0;   // byte 8
    uint8_t keyBeepEnabled = 0;
    uint8_t rowPadding = 0; // picture rows padded to 4 pixels (NAND on chips 3 and 4)
    uint32_t bgrOrder = 0;
    uint16_t lcdWidth = 0;
    uint16_t lcdHeight = 0;
    uint16_t startupPage = 0;
    uint8_t languageCount = 0;
    uint8_t currentLanguage = 0;
    uint8_t byteSwap = 0;            // 16-bit pixels high byte first
    SharedField<uint8_t> volume = 0; // 0..16
    uint8_t lastVolume = 0;
    // Folder of the loaded image, ending in "/" (the window sets it at each
    // load, as it records it in lastbin_path.ini); the video search lists
    // its "Video" folder.
    QString imageFolder;

    // Status.
    uint8_t imageInvalid = 0;
    SharedField<uint8_t> backlightLevel = 0; // darkness the window paints over the screen
    uint8_t brightPhase = 0;
    uint8_t wakeGuard = 0;
    uint32_t dimTicks = 0;

    // Page state.
    uint16_t currentPage = 0;
    uint16_t returnPage = 0; // where a keyboard page opened over the screen goes back to
    uint32_t pagePictureAddress = 0;
    uint16_t pagePictureWidth = 0;
    uint16_t pagePictureHeight = 0;
    uint32_t pagePictureValue = 0;
    uint8_t pagePictureFormat = 0;
    uint32_t pageBackgroundAddress = 0;
    uint32_t pageBackgroundValue = 0;
    uint16_t pageBackgroundWidth = 0;
    uint16_t pageBackgroundHeight = 0;
    uint8_t pageBackgroundFormat = 0;
    uint32_t overlayPictureAddress = 0;
    uint32_t overlayPictureValue = 0;
    uint16_t overlayPictureWidth = 0;
    uint16_t overlayPictureHeight = 0;
    uint8_t overlayPictureFormat = 0;
    uint8_t overlayOpen = 0;
    uint16_t overlayPage = 0;
    uint16_t overlayX = 0;
    uint16_t overlayY = 0;
    uint8_t popupRequest = 0;
    uint16_t popupPage = 0;
    uint8_t pageVariableWritten = 0;

    // The page's gesture record (0x8000) and slide record (0x800C).
    uint8_t gestureRecordPresent = 0;
    uint16_t gestureRecordCode = 0;
    uint8_t gestureRecordLength = 0;
    std::array<uint16_t, 4> gesturePages{}; // swipe up, down, left, right; 0xFFFF none
    std::array<uint16_t, 4> gestureReturns{};
    uint8_t slideEnabled = 0;
    uint16_t slideRecordCode = 0;
    uint8_t slideRecordLength = 0;
    uint16_t slideLeftPage = 0xFFFF;
    uint16_t slideRightPage = 0xFFFF;
    uint16_t slideLeftReturn = 0;
    uint16_t slideRightReturn = 0;
    uint16_t slideAreaTop = 0;
    uint16_t slideAreaBottom = 0;
    uint16_t slideOffset = 0; // strip column shown at x 0; W shows the current page
    uint16_t slideDrawnOffset = 0;
    uint16_t slideLastX = 0;
    uint8_t sliding = 0;

    // The lists of the page entered last, held whole: length bytes of the
    // list, then listPadding zero bytes, so a record that starts inside the
    // list can be read 255 bytes on without leaving the buffer.
    static constexpr uint32_t listPadding = 256;
    std::vector<uint8_t> displayListBuffer;
    uint32_t displayListLength = 0;
    std::vector<uint8_t> viceListBuffer;
    uint32_t viceListLength = 0;

    // Drawing state: format code of the last compressed picture drawn.
    uint8_t lastZipFormat = 0;

    // Ticks: the window's 10 ms timer only counts them; each pass applies
    // them (tickCount runs the one-second step every 100th).
    uint8_t tickCount = 0;
    uint8_t refreshTicks = 0;
    uint16_t cursorTicks = 0;
    uint8_t cursorPhase = 0;

    // Input from the window's mouse and key handlers, taken over at the start
    // of every pass (the engine may clear touchDown for the rest of a pass).
    uint8_t touchDown = 0;
    uint16_t touchX = 0;
    uint16_t touchY = 0;
    uint8_t touchHeld = 0;
    uint16_t touchStartX = 0;
    uint16_t touchStartY = 0;
    uint8_t keyCode = 0xFF; // Right 0, Left 1, keys 1..3 give 2..4; 0xFF none
    uint8_t gestureBusy = 0;
    // The last touch point a dragging handler (the ring touch, the slide
    // menus) processed: the same point in a later pass is not processed again.
    uint16_t dragLastX = 0;
    uint16_t dragLastY = 0;

    // The media hand-over: the video and camera requests between the engine
    // and the window, and the video words' state; the window clears the
    // close requests when it has carried them out.
    SharedField<uint8_t> videoRequest = 0;
    SharedField<uint8_t> videoCloseRequest = 0;
    uint8_t videoEnabled = 0;
    uint8_t videoChanged = 0;
    uint8_t videoLoop = 0;
    uint16_t videoX = 0;
    uint16_t videoY = 0;
    uint16_t videoWidth = 0;
    uint16_t videoHeight = 0;
    QString videoKey; // the video number as at least four decimal digits
    QString videoPath;
    SharedField<uint8_t> cameraOpenRequest = 0;
    SharedField<uint8_t> cameraCloseRequest = 0;
    uint32_t cameraX = 0;
    uint32_t cameraY = 0;
    uint32_t cameraWidth = 0;
    uint32_t cameraHeight = 0;
    uint32_t cameraDirection = 0;

    // The sample channels that the serial link's curve-data command fills
    // (the trend curves draw them). Nothing in the emulator sends that
    // command, so they stay as a new image starts them: zero. Page changes
    // keep them.
    struct SampleChannel {
        static constexpr int ringSize = 1024;
        std::array<uint16_t, ringSize> samples{};
        uint16_t writeIndex = 0; // the next position to write; the newest is the one before
        uint8_t newData = 0;     // set with new samples, cleared by their drawing
    };
    static constexpr int sampleChannelCount = 12;
    std::array<SampleChannel, sampleChannelCount> curveSamples{};

    // System-variable queue, last in first out; work thread only (the
    // one-second step runs there too).
    std::array<uint16_t, 8> sysVarQueue{};
    uint8_t sysVarQueueCount = 0;

    // Emulated real-time clock.
    uint16_t clockYear = 0;
    uint8_t clockMonth = 0;
    uint8_t clockDay = 0;
    uint8_t clockHour = 0;
    uint8_t clockMinute = 0;
    uint8_t clockSecond = 0;
    uint8_t clockWeekday = 0;
    uint64_t clockDayCount = 0;
    // 0xFFFF until a date was computed, so day 0 is shown too.
    uint16_t clockDayCountShown = 0xFFFF;
};

extern EngineState engineState;

// x (y) plus overlayX (overlayY) while a keyboard or pop-up page is open.
uint16_t overlayShiftX(uint16_t x);
uint16_t overlayShiftY(uint16_t y);

// A block that passed its check has its sides cut to largestPanelSide
// (foundation/common/configcheck.h), so no layer outgrows it.
// The screen of an image whose block fails its check: nothing of that block
// sizes a layer (the window's start picture is as large).
constexpr uint16_t invalidImageWidth = 800;
constexpr uint16_t invalidImageHeight = 480;

// Back to program start: state record, both memories, the layers, the
// runtime state and every kind's state (its row's program start).
void resetEngineState();
// What a new image starts from: as resetEngineState, but the variable memory,
// the emulated clock and the tick count carry over from the image before.
void resetEngineForNextImage();

// Copies length bytes of the image from address; bytes beyond imageSize
// (or a missing image) read 0xFF.
void flashRead(uint8_t *destination, uint32_t address, uint32_t length);

// The 26 directory words at image bytes 0..103 into the fields above.
void readImageHeader();

// Configuration-block verdict on the 244 check bytes, with key as supplier
// key: when the check words at 236 and 240 are complements of each other the
// block passes when its CRC equals them; when they are not, no CRC applies
// and the block passes when it reads as a block the editor writes (a chip of
// the list, colour interface 0 or 1, screen sides 1 .. largestPanelSide), so
// foreign bytes do not pass for an image.
bool configBlockPasses(const uint8_t *block, uint32_t key);

// The window's check right after loading: readImageHeader, then the verdict
// under effectiveDefaultSupplierKey() into imageInvalid. An image shorter
// than the directory and the block (384 bytes) fails.
void checkConfigBlock();

// The work thread's first step: directory, check, variable memory and its
// shadow, the settings and the system variables that come from the block.
// The screen is the block's cut to largestPanelSide; a block that fails its
// check sizes nothing: the screen is invalidImageWidth x invalidImageHeight
// in colour mode 0, so the invalid-image screen shows whatever it holds.
void initEngineFromImage();

// The bytes the loaded image says it holds: the largest of the size in its
// trailer (image bytes 372..375, when the CRC pair after it is one), the end
// of the variable image the engine copies, and the end of every directory
// table the engine reads (page, picture, GIF, vice, icon, font and language
// tables, the pinyin table, the multi-language region). 0 without an image.
// Above imageSize, the image is cut short: the engine reads 0xFF there.
uint64_t imageExtent();
