#include "flashbuild/buildstate.h"
#include "flashbuild/infolog.h"
#include "flashbuild/regionfiles.h"
#include "flashbuild/regions.h"
#include "foundation/common/binio.h"
#include "foundation/common/hextext.h"
#include "foundation/fileutil.h"
#include "foundation/log.h"
#include "foundation/resourcelists.h"
#include "foundation/valuenames.h"

#include <QFile>
#include <QMap>
#include <QVector>

int buildSoundRegion(uint32_t start)
{
    appendLog(QString());
    const QString folder = projectDir + QStringLiteral("WavBin/");
    const QStringList files = listWavBinFiles(folder);
    sectionDirectory[3].address = start;
    if (files.isEmpty()) {
        sectionDirectory[3].count = 0;
        return -1;
    }
    appendLog(QStringLiteral("wav_count:") + QString::number(files.size()));

    // The first listed file of each id; the count runs to the highest id,
    // wherever in the listing it stands.
    QMap<int, QString> fileOfId;
    for (const QString &name : files) {
        const int id = leadingFourDigitNumber(name);
        if (id >= 0 && name.startsWith(toZeroPaddedDecimal(id, 4)) && !fileOfId.contains(id)) fileOfId.insert(id, name);
        else appendLog(QStringLiteral("Passed over: ") + name);
    }
    const int count = fileOfId.isEmpty() ? 0 : fileOfId.lastKey() + 1;
    sectionDirectory[3].count = uint32_t(count);

    QVector<uint32_t> lengths(count, 0);
    for (auto it = fileOfId.cbegin(); it != fileOfId.cend(); ++it)
        lengths[it.key()] = uint32_t(std::max(fileSize(folder + it.value()), 0));

    const QString info = infoFilePath(QStringLiteral("Wav.txt"));
    ensureInfoFolder(info);
    QVector<uint32_t> addresses;
    const QByteArray table = addressLengthTable(start, lengths, &addresses);
    for (int i = 0; i < count; ++i)
        appendInfoLine(info, QStringLiteral("Wav") + QString::number(i) + QStringLiteral(" bin_Addr:")
                                 + toHexText(addresses[i], 8) + QStringLiteral(" Len:") + QString::number(lengths[i]));

    const QString region = folder + QStringLiteral("Wav_all.bin");
    QFile::remove(region);
    if (!writeRegionFile(table, region)) return fileSize(region);
    for (auto it = fileOfId.cbegin(); it != fileOfId.cend(); ++it) {
        if (lengths[it.key()] == 0) continue;
        appendLog(QStringLiteral("Scan wav: ") + it.value().section(QLatin1Char('.'), 0, 0)
                  + QStringLiteral(".bin ..."));
        appendRegionFile(readRegionInput(folder + it.value(), lengths[it.key()]), region);
        letBuildEventsRun();
    }
    appendLog(QStringLiteral("Make Wav_all.bin"));
    return fileSize(region);
}
