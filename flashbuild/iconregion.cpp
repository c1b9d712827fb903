#include "flashbuild/buildstate.h"
#include "flashbuild/infolog.h"
#include "flashbuild/needleframes.h"
#include "flashbuild/regionfiles.h"
#include "flashbuild/regions.h"
#include "foundation/common/binio.h"
#include "foundation/common/hextext.h"
#include "foundation/fileutil.h"
#include "foundation/foundationstate.h"
#include "foundation/log.h"
#include "foundation/pictureencoding.h"
#include "foundation/resourcelists.h"
#include "foundation/valuenames.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QVector>

QStringList findSubfoldersByPrefix(const QStringList &prefixes, const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QStringList found;
    for (const QString &prefix : prefixes) {
        QString match = prefix;
        for (const QString &name : names)
            if (name.startsWith(prefix)) {
                match = name;
                break;
            }
        found << match;
    }
    return found;
}

namespace {

struct DataBlock {
    QString file;
    uint32_t length; // bytes in the region (a needle block's 4 offset bytes included)
};

class IconBuilder {
public:
    RegionForm form = RegionForm::Regular;
    uint32_t running = 0;
    QVector<DataBlock> blocks; // in the order of the addresses

    // Encodes path into entry at the running address; the stored bytes
    // (after head) go to file.
    void encode(PictureEntry &entry, const QString &path, int code, bool needle, const QString &file)
    {
        const int length = needle ? encodeIconFile(entry, path, code) : encodePictureFile(entry, path, code);
        entry.address = running;
        entry.length = 0;
        if (length <= 0) return;
        if (!lengthFitsField(uint32_t(length), 24, QStringLiteral("Icon ") + path)) {
            pictureBuffer.clear();
            return;
        }
        entry.length = uint32_t(length);
        QByteArray bytes;
        if (needle) {
            const uint32_t offset = needleFrameOffset(QFileInfo(path).fileName());
            bytes.resize(4);
            putLE32(reinterpret_cast<uint8_t *>(bytes.data()), offset);
        }
        bytes += pictureBuffer.left(length);
        pictureBuffer.clear();
        const BoundaryPlace place = placePiece(form, running, uint64_t(bytes.size()));
        entry.address = uint32_t(place.start);
        running = entry.address + uint32_t(bytes.size());
        bytes.prepend(QByteArray(int(place.filler), char(0xFF)));
        writeRegionScratchFile(bytes, file);
        blocks.append({file, uint32_t(bytes.size())});
    }
};

PictureEntry gapEntry(uint32_t address)
{
    PictureEntry entry;
    entry.address = address;
    entry.format = pictureUnreadable;
    return entry;
}

QString entryLine(int i, const PictureEntry &e)
{
    return QStringLiteral("icon") + QString::number(i) + QStringLiteral(" bin_Addr:") + toHexText(e.address, 8)
           + QStringLiteral(" W&H:") + QString::number(e.width) + QLatin1Char(',') + QString::number(e.height)
           + QStringLiteral(" Len&F:") + QString::number(e.length) + QLatin1Char(',') + QString::number(e.format);
}

// info "": no listing.
void putTable(QByteArray &table, int offset, const QVector<PictureEntry> &entries, const QString &info)
{
    if (!info.isEmpty()) ensureInfoFolder(info);
    for (int i = 0; i < entries.size(); ++i) {
        const PictureEntry &e = entries[i];
        auto *p = reinterpret_cast<uint8_t *>(table.data()) + offset + 12 * i;
        putLE32(p, e.address);
        putLE16(p + 4, e.width);
        putLE16(p + 6, e.height);
        putLE24(p + 8, e.length);
        p[11] = e.format;
        if (!info.isEmpty()) appendInfoLine(info, entryLine(i, e));
    }
}

} // namespace

int buildIconRegion(uint32_t start, const QStringList &pageNames, RegionForm form)
{
    const bool chip3 = form == RegionForm::Chip3;
    int sets = settingsFieldNumber(buildSettings.languageNum);
    const QString iconFolder = projectDir + QStringLiteral("Icon");
    QStringList prefixes;
    for (int k = 1; k < sets; ++k) prefixes << toZeroPaddedDecimal(k, 4);
    const QStringList languageFolders = findSubfoldersByPrefix(prefixes, iconFolder);

    appendLog(QString());
    if (sets < 1) {
        appendLog(QStringLiteral("LanguageNum ") + QString::number(sets) + QStringLiteral(": one icon set is built"));
        sets = 1;
    }
    deleteBinAndTmpFiles(iconFolder + QLatin1Char('/'));

    const int iconCount = nextFileNumber(iconFileList);
    const QString needleFolder = projectDir + QStringLiteral("Needle/");
    const QStringList frames = listImageFiles(needleFolder);
    const int count = iconCount + frames.size();
    const BoundaryPlace tables = placePiece(form, start, 12u * uint64_t(count) * uint64_t(sets));
    setSectionEntry(6, uint32_t(tables.start), uint32_t(count));
    appendLog(QStringLiteral("Icon_number: ") + QString::number(iconCount));
    appendLog(QStringLiteral("needle Icon_number: ") + QString::number(frames.size()));

    iconUsage = QByteArray(iconCount, '\0');
    checkIconReferences(iconUsage, pageNames);

    IconBuilder builder;
    builder.form = form;
    builder.running = uint32_t(tables.start) + 12u * uint32_t(count) * uint32_t(sets);
    QVector<PictureEntry> base(count);
    const QHash<int, QString> icons = firstFileOfNumbers(iconFileList);
    const QHash<int, QString> frameFiles = firstFileOfNumbers(frames);
    const int needleCode = !chip3 && buildSettings.needleDataType == 1 ? 5 : 2;
    for (int i = 0; i < count; ++i) {
        const bool needle = i >= iconCount;
        const QString name = needle ? frameFiles.value(i) : icons.value(i);
        const QString folder = needle ? needleFolder : iconFolder + QLatin1Char('/');
        if (name.isEmpty()) {
            base[i] = gapEntry(builder.running);
            appendLog(QStringLiteral("The icon ") + QString::number(i) + QStringLiteral(" does not exist!"));
            appendLog(QString());
        } else if (needle || (uint8_t(iconUsage[i]) & 0x80)) {
            appendLog(QStringLiteral("Scan icon: ") + name + QStringLiteral(" ..."));
            const int code = needle ? needleCode : (uint8_t(iconUsage[i]) & 0x7F);
            builder.encode(base[i], folder + name, code, needle, folder + name + QStringLiteral(".bin"));
        } else {
            base[i] = gapEntry(builder.running); // no widget uses it
        }
        letBuildEventsRun();
    }

    const int lead = int(tables.filler);
    QByteArray table(lead, char(0xFF));
    table.append(QByteArray(12 * count * sets, '\0'));
    putTable(table, lead, base, chip3 ? QString() : infoFilePath(QStringLiteral("Icon.txt")));
    for (int k = 1; k < sets; ++k) {
        QVector<PictureEntry> set = base;
        const QString folder = languageFolders[k - 1];
        const QString folderPath = iconFolder + QLatin1Char('/') + folder + QLatin1Char('/');
        appendLog(QStringLiteral("---------------------Scan Icon dir ") + folder
                  + QStringLiteral("---------------------"));
        QHash<int, QString> taken;
        for (const QString &picture : listImageFiles(folderPath)) {
            const int id = leadingFourDigitNumber(picture);
            if (id < 0 || id >= iconCount || !(uint8_t(iconUsage[id]) & 0x80)) continue;
            if (taken.contains(id)) {
                appendLog(QStringLiteral("mult Scan icon: /") + folder + QLatin1Char('/') + picture
                          + QStringLiteral(" is passed over: icon ") + QString::number(id) + QStringLiteral(" is /")
                          + folder + QLatin1Char('/') + taken.value(id));
                continue;
            }
            taken.insert(id, picture);
            appendLog(QStringLiteral("mult Scan icon: /") + folder + QLatin1Char('/') + picture
                      + QStringLiteral(" ..."));
            appendLog(folderPath + picture);
            builder.encode(set[id], folderPath + picture, base[id].format, false,
                           folderPath + picture + QStringLiteral(".bin"));
            appendLog(QStringLiteral("bmpByte_Len = ") + QString::number(set[id].length));
            letBuildEventsRun();
        }
        putTable(table, lead + 12 * count * k, set,
                 chip3 ? QString() : infoFilePath(QStringLiteral("MultiLanguageIcon.txt")));
    }

    const QString region = iconFolder + QStringLiteral("/icon_all.bin");
    QFile::remove(region);
    if (writeRegionFile(table, region))
        for (const DataBlock &block : qAsConst(builder.blocks))
            appendRegionFile(readRegionInput(block.file, block.length), region);
    if (!frames.isEmpty()) deleteBinAndTmpFiles(needleFolder);
    for (const QString &folder : languageFolders)
        deleteBinAndTmpFiles(iconFolder + QLatin1Char('/') + folder + QLatin1Char('/'));
    appendLog(QStringLiteral("Make icon_all.bin"));
    return fileSize(region);
}
