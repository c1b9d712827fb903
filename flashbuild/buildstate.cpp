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
QStringList iconFileList;
QByteArray iconUsage;
bool buildRunning = false;
int buildErrorCount = 0;

void reportBuildError(const QString &text)
{
    appendLog(text);
    compileErrorLog += text + QLatin1Char('\n');
    ++buildErrorCount;
}
uint16_t needleAnimationCount = 0;
