#pragma once
// Process-wide state of the flash image build.

#include "foundation/foundationstate.h" // rotatePanelWidth, rotatePanelHeight

#include <QByteArray>
#include <QString>
#include <QVector>
#include <array>
#include <cstdint>

// The variable image of the compile: the module's variable memory at start,
// 16-bit words high byte first, word A at bytes 2A and 2A + 1. The build
// clears it to variableImageBytes bytes at the start of a compile.
constexpr int variableImageBytes = 65536;
extern QByteArray variableImage;
// The bytes of it that the flash image holds: 65,536, or 49,152 when the
// module is a Modbus master and the command area follows the variable image.
// Every write of a record writer ends below it.
extern int variableImageSize;
// The compile's error messages, one a line; the record writers append to it
// and the compile goes on.
extern QString compileErrorLog;
// Problems of the compile's widgets and tables (a value out of range, a font
// id without a file): lines of compileErrorLog that leave the image whole.
extern int compileProblemCount;
// Empties compileErrorLog and its counts, at the start of a compile.
void startCompileErrorLog();
// The font ids without a file that the compile has explained in the log
// (noteMissingFontFile); emptied with compileErrorLog.
extern QVector<unsigned> missingFontsNoted;
// One problem line: into compileErrorLog and, in red, into the log panel;
// counted. The designer sees every problem where the build reports progress.
void addCompileProblem(const QString &line);
// The page (its index) the problem lines that follow belong to, until
// endCompileErrorPage. Its heading "Page" + index + ":" stands once over its
// lines, in compileErrorLog and in red in the panel, before the first of
// them; a page without problems has none. A page met again (the vice pass)
// adds its lines to those it has, ahead of the next page's. The first line
// of no page after a page's lines stands apart by an empty line in
// compileErrorLog.
void beginCompileErrorPage(int pageIndex);
void endCompileErrorPage();
// From its making until stop(), the lines of the log panel and of
// compileErrorLog (problems and build errors, counted when said) wait in a
// HeldBuildLines; say() passes them on in their order, as if they came then.
// A step of the build runs before its place, while the pictures decode, and
// is heard at its place. One holds at a time.
#include "foundation/log.h"
#include <functional>
class HeldBuildLines {
public:
    HeldBuildLines();
    // Says what it holds.
    ~HeldBuildLines();
    HeldBuildLines(const HeldBuildLines &) = delete;
    HeldBuildLines &operator=(const HeldBuildLines &) = delete;
    void stop();
    void say();
    // The line, with compileErrorLog's, at its place among the held (the
    // record writers' and the build's own; false when none holds).
    static bool holdBack(const std::function<void()> &line);

private:
    struct Held {
        int at; // among the log's lines
        std::function<void()> line;
    };
    LogHold log;
    QVector<QPair<QString, LogTone>> lines;
    QVector<Held> held;
    bool holding = true;
};

// The image's directory at bytes 0..127: 16 (address, count) pairs, written
// little-endian. Entry 0 is the variable image, entry 9 the Modbus command
// area. Zero at start; builds of one run overwrite what they set.
struct SectionEntry {
    uint32_t address = 0;
    uint32_t count = 0;
};
using SectionDirectory = std::array<SectionEntry, 16>;
extern SectionDirectory sectionDirectory;

// Bytes of the Modbus command area in variableImage after the variable words
// (from variableImageSize on): 8,192 with the Modbus master, else 0.
extern int modbusAreaSize;

// In fixed-start material mode the block-aligned start of the Font region;
// the build fills with 0xFF up to it before the fonts. 0 otherwise.
extern int32_t fontRegionStart;

// --- Image layout of a build ----------------------------------------------

// Image offset at which the next section starts: the page section sets it
// to the end of the variable image and its Modbus area; every section
// builder takes it as its file's first byte and adds the file's size.
extern uint32_t currentImageAddress;

// The build's font tables by font id (listFontFiles): fontCount ids are
// known; an id without a usable font has width 0, height 0, encoding 5.
constexpr int buildFontIds = 64;
extern uint8_t fontCount;
extern std::array<uint16_t, buildFontIds> fontWidths;
extern std::array<uint16_t, buildFontIds> fontHeights;
extern std::array<uint8_t, buildFontIds> fontEncodings;

// projectDir + "Constant_text.csv", set by the page and vice sections before
// they test for the static-text table.
extern QString constantTextPath;

// Picture files directly in the project's Icon folder (names relative to it),
// listed by the build before the needle frames are made.
#include <QStringList>
extern QStringList iconFileList;
// Icon reference marks of the icon check: per icon id 0x80 plus the format
// code its first user asks for; 0 for an icon no widget uses.
extern QByteArray iconUsage;
// True while a build runs; Build, Clear and Check do nothing meanwhile.
extern bool buildRunning;
// Errors of the build itself (a failed file operation, a field too short for
// its length, a region not built yet): counted apart from the kinds' range
// messages, so the build can end "incomplete".
extern int buildErrorCount;
// The page and vice page sections of the build (Page_para_all.bin and
// VicePage_para_all.bin): made by the page steps, kept in memory until the
// image takes them behind its header. Empty when a project has no pages.
extern QByteArray pageParaSection;
extern QByteArray vicePageSection;
// The image the running build writes its regions into (null between builds).
class ImageSink;
extern ImageSink *buildImage;
// Threads that decode and encode the build's pictures: 0 takes as many as
// the machine has, 1 does all the work on the calling thread. The image is
// the same byte for byte whatever the count.
extern int buildThreads;
// compileErrorLog line and log line of a build error; counted.
void reportBuildError(const QString &text);
// The project settings as the running build took them at its start; the
// region builders read their switches from it.
#include "project/projectsettings.h"
extern ProjectSettings buildSettings;
// One distinct needle animation of the build: a picture turned from
// startAngle to finalAngle in steps of step degrees, one frame per angle, its
// frames numbered firstFrame..lastFrame after the icons (0xFFFF until
// numbered).
struct NeedleAnimation {
    uint16_t firstFrame = 0xFFFF;
    uint16_t lastFrame = 0xFFFF;
    uint16_t startAngle = 0;
    uint16_t finalAngle = 0;
    uint16_t step = 1;
    uint16_t needle_L1 = 0; // the pivot's depth below the picture's top edge
    QString needleIcon;     // the picture, a bare name in the Icon folder
};
constexpr int needleAnimationCapacity = 256;
// The build's distinct needle animations: entries 0..needleAnimationCount - 1
// (0 until the needle frames are made); the page records read them.
extern std::array<NeedleAnimation, needleAnimationCapacity> needleAnimationTable;
extern uint16_t needleAnimationCount;
