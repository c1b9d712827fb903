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

void reportBuildError(const QString &text)
{
    appendLog(text);
    compileErrorLog += text + QLatin1Char('\n');
    ++buildErrorCount;
}
uint16_t needleAnimationCount = 0;
