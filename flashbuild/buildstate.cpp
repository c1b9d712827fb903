#include "flashbuild/buildstate.h"
#include "foundation/log.h"

#include <QMap>

QByteArray variableImage(variableImageBytes, '\0');
int variableImageSize = variableImageBytes;
QString compileErrorLog;
SectionDirectory sectionDirectory{};
int modbusAreaSize = 0;
int32_t fontRegionStart = 0;
ProjectSettings buildSettings;
uint32_t currentImageAddress = 0;
uint8_t fontCount = 0;
std::array<uint16_t, buildFontIds> fontWidths{};
std::array<uint16_t, buildFontIds> fontHeights{};
std::array<uint8_t, buildFontIds> fontEncodings{};
QString constantTextPath;
QStringList iconFileList;
QByteArray iconUsage;
bool buildRunning = false;
int buildErrorCount = 0;
int buildThreads = 0;
QByteArray pageParaSection;
QByteArray vicePageSection;
ImageSink *buildImage = nullptr;

int compileProblemCount = 0;
QVector<unsigned> missingFontsNoted;

namespace {

// The problem lines of each page stand together under its heading, which
// only a page with problems has. A page met again (the vice pass, after all
// pages) puts its lines after the ones it has, before the next page's.
struct PageGroup {
    int end = 0;         // where the group's lines end in compileErrorLog
    bool headed = false; // its heading written (and shown in the panel)
};
struct ErrorPages {
    QMap<int, PageGroup> groups;
    int open = -1;            // the page the lines belong to; -1 none
    bool endsInGroup = false; // compileErrorLog's last line is a page's
    int size = 0;             // compileErrorLog's size after the last line
};
ErrorPages errorPages;

void addCompileErrorLine(const QString &line)
{
    // Emptied or changed by another hand since: no page's lines are known.
    if (compileErrorLog.size() != errorPages.size) errorPages = ErrorPages();
    if (errorPages.open < 0) {
        // Lines of no page stand apart from the pages' lines above them.
        if (errorPages.endsInGroup) compileErrorLog += QLatin1Char('\n');
        errorPages.endsInGroup = false;
        appendLog(line, LogTone::Problem);
        compileErrorLog += line + QLatin1Char('\n');
    } else {
        const int page = errorPages.open;
        PageGroup &group = errorPages.groups[page];
        QString text;
        if (!group.headed) {
            group.headed = true;
            const QString heading = QStringLiteral("Page") + QString::number(page) + QLatin1Char(':');
            appendLog(heading, LogTone::Problem);
            text = heading + QLatin1Char('\n');
        }
        appendLog(line, LogTone::Problem);
        text += line + QLatin1Char('\n');
        if (group.end == compileErrorLog.size()) errorPages.endsInGroup = true;
        compileErrorLog.insert(group.end, text);
        for (auto later = errorPages.groups.upperBound(page); later != errorPages.groups.end(); ++later)
            later->end += text.size();
        group.end += text.size();
    }
    errorPages.size = compileErrorLog.size();
}

} // namespace

void startCompileErrorLog()
{
    compileErrorLog.clear();
    compileProblemCount = 0;
    buildErrorCount = 0;
    missingFontsNoted.clear();
    errorPages = ErrorPages();
}

void addCompileProblem(const QString &line)
{
    if (HeldBuildLines::holdBack([line] { addCompileProblem(line); })) return;
    addCompileErrorLine(line);
    ++compileProblemCount;
}

void beginCompileErrorPage(int pageIndex)
{
    if (compileErrorLog.size() != errorPages.size) errorPages = ErrorPages();
    errorPages.open = pageIndex;
    // A page first met begins at the end, after the pages before it.
    if (!errorPages.groups.contains(pageIndex)) errorPages.groups[pageIndex].end = compileErrorLog.size();
}

void endCompileErrorPage()
{
    errorPages.open = -1;
}

void reportBuildError(const QString &text)
{
    if (HeldBuildLines::holdBack([text] { reportBuildError(text); })) return;
    addCompileErrorLine(text);
    ++buildErrorCount;
}

namespace {
HeldBuildLines *holdingLines = nullptr;
} // namespace

HeldBuildLines::HeldBuildLines()
{
    holdingLines = this;
}

HeldBuildLines::~HeldBuildLines()
{
    say();
}

bool HeldBuildLines::holdBack(const std::function<void()> &line)
{
    if (!holdingLines) return false;
    holdingLines->held.append({holdingLines->log.count(), line});
    return true;
}

void HeldBuildLines::stop()
{
    if (!holding) return;
    holding = false;
    if (holdingLines == this) holdingLines = nullptr;
    lines = log.take();
    log.release();
}

void HeldBuildLines::say()
{
    stop();
    int next = 0;
    for (int k = 0; k <= lines.size(); ++k) {
        while (next < held.size() && held[next].at <= k) held[next++].line();
        if (k < lines.size()) appendLog(lines[k].first, lines[k].second);
    }
    lines.clear();
    held.clear();
}
std::array<NeedleAnimation, needleAnimationCapacity> needleAnimationTable;
uint16_t needleAnimationCount = 0;
