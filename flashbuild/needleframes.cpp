#include "flashbuild/needleframes.h"

#include "flashbuild/buildstate.h"
#include "foundation/fileutil.h"
#include "foundation/foundationstate.h"
#include "foundation/log.h"
#include "foundation/valuenames.h"

#include <QDir>

int nextFileNumber(const QStringList &names)
{
    if (names.isEmpty()) return 1;
    int highest = -1;
    for (const QString &name : names) highest = std::max(highest, leadingFourDigitNumber(name));
    return highest + 1;
}

namespace {

int16_t offsetField(const QByteArray &field)
{
    QByteArray kept;
    for (char c : field.left(1024))
        if ((c >= '0' && c <= '9') || c == '-') kept += c;
    bool ok = false;
    const int value = kept.toInt(&ok);
    return ok && value >= INT16_MIN && value <= INT16_MAX ? int16_t(value) : int16_t(0);
}

} // namespace

uint32_t needleFrameOffset(const QString &name)
{
    const QList<QByteArray> fields = name.toUtf8().split('_');
    const int16_t x = fields.size() > 1 ? offsetField(fields[1]) : 0;
    const int16_t y = fields.size() > 2 ? offsetField(fields[2]) : 0;
    return uint32_t(uint16_t(x)) | (uint32_t(uint16_t(y)) << 16);
}

void clearNeedleFolder(const QString &folder)
{
    deleteMatchingFiles(folder, {QStringLiteral("*.bin"), QStringLiteral("*.png"), QStringLiteral("*.jpg"),
                                 QStringLiteral("*.jpeg"), QStringLiteral("*.bmp")});
}

void prepareNeedleFolder()
{
    const QString folder = projectDir + QStringLiteral("Needle");
    if (QDir(folder).exists()) clearNeedleFolder(folder);
    else QDir(projectDir).mkdir(QStringLiteral("Needle"));
    needleAnimationCount = 0;
    appendLog(QStringLiteral("ndl_Ani_number:0"));
}
