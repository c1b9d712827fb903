/*
 * Collects the sound files under WavBin by their leading number and lays them out as an address
 * table followed by the files' bytes. The ids found set the table's size, the sizes measured from
 * disk set its addresses, and the same sizes then govern what is copied, so table and data agree.
 * It shares sectionDirectory with the other region builders and appends to the sink they all fill.
 */
#include "flashbuild/buildstate.h"
#include "flashbuild/imagesink.h"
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

int buildSoundRegion(uint32_t start, ImageSink &out)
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
    // A gap in the ids keeps its table entry with length 0. With ids 0 and 2 of 100 and 50 bytes
    // and start 0x1000, count is 3, the table takes 24 bytes, and the sounds lie at 0x1018 and
    // 0x107C.
    const int count = fileOfId.isEmpty() ? 0 : fileOfId.lastKey() + 1;
    sectionDirectory[3].count = uint32_t(count);

    QVector<uint32_t> lengths(count, 0);
    for (auto it = fileOfId.cbegin(); it != fileOfId.cend(); ++it)
        lengths[it.key()] = uint32_t(std::max(fileSize(folder + it.value()), 0));

    QVector<uint32_t> addresses;
    const QByteArray table = addressLengthTable(start, lengths, &addresses);
    QStringList info;
    for (int i = 0; i < count; ++i)
        info << QStringLiteral("Wav") + QString::number(i) + QStringLiteral(" bin_Addr:") + toHexText(addresses[i], 8)
                    + QStringLiteral(" Len:") + QString::number(lengths[i]);
    writeInfoLines(infoFilePath(QStringLiteral("Wav.txt")), info);

    const qint64 base = out.size();
    out.append(table);
    // The map walks ids upwards, the order in which the addresses were given out; another order
    // would put sounds at the wrong addresses.
    for (auto it = fileOfId.cbegin(); it != fileOfId.cend(); ++it) {
        if (lengths[it.key()] == 0) continue;
        appendLog(QStringLiteral("Scan wav: ") + it.value().section(QLatin1Char('.'), 0, 0)
                  + QStringLiteral(".bin ..."));
        out.appendFile(folder + it.value(), lengths[it.key()]);
        letBuildEventsRunNowAndThen();
    }
    appendLog(QStringLiteral("Make Wav_all.bin"));
    return int(out.size() - base);
}
