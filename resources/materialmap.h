#pragma once
// The material address map: for each of the seven material regions of the
// flash image where it started, how many bytes it held, how much room is
// reserved for it and where that room ends. With the switch on the build
// keeps each region's start fixed while its data fits into its room
// (fixed-start mode) and fills the gaps with 0xFF; with it off the regions
// are packed and the reserves have no effect.
//
// Every value is a decimal text or empty; a text that is empty or no number
// counts as 0. The map lives in Addr_Info.txt in the project folder: read
// when a project opens, written by every build.

#include <QString>
#include <array>
#include <cstdint>

// Region kinds in the order of the image, of the dialog rows and of the file.
enum MaterialKind : int {
    MaterialFont,
    MaterialMultiLanguage,
    MaterialWav,
    MaterialGif,
    MaterialImage,
    MaterialIcon,
    MaterialText,
};
constexpr int materialKindCount = 7;

// "Font", "MultiLanguage", "WAV", "GIF", "Image", "Icon", "Text": the key
// prefix of the kind's lines in the file and of its field names.
QString materialKeyPrefix(int kind);
// WAV, GIF, Image and Icon carry a count line ("WAV_Num:") in the file.
bool materialHasRegionNum(int kind);

struct MaterialRegion {
    // What the dialog shows: start address and data size in bytes (set by
    // the build), the reserved room in KB (typed by the designer).
    QString startAddr;
    QString currentSize;
    QString reserveKB = QStringLiteral("1024");
    // The reserve as the running build took it at its start.
    QString buildReserveKB;
    // Where the region's room ends (the next region's start in fixed-start mode).
    QString endAddr;
    // endAddr and reserveKB as last read from or written to Addr_Info.txt.
    QString savedEndAddr;
    QString savedReserveKB;
    // Read from the file and written back unchanged; nothing sets it.
    QString regionNum;
};

extern std::array<MaterialRegion, materialKindCount> materialRegions;
// The map's switch ("OTA Update Addr") as the dialog shows it.
extern bool materialSwitchOn;
// The switch as the running build took it at its start.
extern bool fixedStartMode;
// Per region the 0xFF filler bytes the build appends after it.
extern std::array<int32_t, materialKindCount> regionFiller;

// A value's text as a number: decimal 32-bit, 0 when empty or no number.
int32_t materialNumber(const QString &text);
// A reserve in KB rounded up to the block unit (flashBlockKB, 128 while it is
// not set); below 0 and no number count as 0.
int32_t roundReserveKB(const QString &text);
// roundUpToFlashBlock(position + reserveKB x 1024), reserve below 0 counting
// as 0, summed in 64 bits and held at INT32_MAX.
int32_t reservedRoomEnd(int32_t position, int32_t reserveKB);

// The defaults of a project without a map: every text empty but the reserves
// ("1024"), fillers 0, switch off.
void resetMaterialMap();
// Replaces the map by the values of an Addr_Info.txt text: for each key the
// rest of the first line whose text before its first ":" is that key. The
// caller resets first, so a key the text lacks keeps its default.
void applyAddrInfoText(const QString &text);
// The 35 lines of Addr_Info.txt, CR LF after all but the last (no byte-order
// mark), from the map's present values.
QString addrInfoText();

// First step of a build: fixedStartMode takes the switch, buildReserveKB the
// reserves, sizes become "0", fillers and fontRegionStart 0.
void prepareMaterialMap();
// Where the first region starts: in fixed-start mode position rounded up to
// the block unit, which fontRegionStart takes; else position itself.
int32_t firstMaterialStart(int32_t position);
// The end-address step of a build, run for each region right after its data
// (which ends at position) was built. In fixed-start mode the region keeps
// its recorded end while the data fits before it, its reserve is the one
// recorded and the region before it kept its end; otherwise its end becomes
// reservedRoomEnd(position, reserve). regionFiller of the kind takes the gap
// up to the end. No end is kept or made beyond flashSize (bytes): a recorded
// end there is computed anew, a computed one is held at flashSize, each
// with a problem line in compileErrorLog; data that already reach past it
// end the region at position, for the build's size check to tell. Returns where the next region starts (position itself
// outside fixed-start mode).
int32_t placeMaterialRegionEnd(int kind, int32_t position, int64_t flashSize);

// After the reserve of kind was edited: the start of every later kind is
// recomputed from the one before it (start + size + reserve KB x 1024,
// rounded up to the block unit). Shown only; the next build sets them anew.
void recomputeStartsAfter(int kind);
