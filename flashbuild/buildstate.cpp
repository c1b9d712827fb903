#include "flashbuild/buildstate.h"
#include "foundation/log.h"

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
// A heading not shown in the panel yet.
QString pendingErrorHeading;

void addCompileErrorLine(const QString &line)
{
    // Only while nothing came between: a log emptied since names no page.
    if (!pendingErrorHeading.isNull() && compileErrorLog.endsWith(pendingErrorHeading + QLatin1Char('\n')))
        appendLog(pendingErrorHeading, LogTone::Problem);
    pendingErrorHeading = QString();
    appendLog(line, LogTone::Problem);
    compileErrorLog += line + QLatin1Char('\n');
}
} // namespace

void startCompileErrorLog()
{
    compileErrorLog.clear();
    compileProblemCount = 0;
    buildErrorCount = 0;
    missingFontsNoted.clear();
    pendingErrorHeading = QString();
}

void addCompileProblem(const QString &line)
{
    addCompileErrorLine(line);
    ++compileProblemCount;
}

void addCompileErrorHeading(const QString &heading)
{
    compileErrorLog += heading + QLatin1Char('\n');
    pendingErrorHeading = heading;
}

void reportBuildError(const QString &text)
{
    addCompileErrorLine(text);
    ++buildErrorCount;
}
std::array<NeedleAnimation, needleAnimationCapacity> needleAnimationTable;
uint16_t needleAnimationCount = 0;
