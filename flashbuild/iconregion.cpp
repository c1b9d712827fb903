/*
 * Builds the picture region: one table of 12-byte entries per language set, then the encoded icons
 * and needle frames. The base set comes from the Icon and Needle folders; each further set begins
 * as a copy of it and replaces the icons its own folder holds. Encoding is done by jobs that can
 * be started ahead, while the bytes are placed one by one in index order, since each address
 * depends on the lengths before it. The table's room is therefore reserved first and filled last.
 */
#include "flashbuild/buildstate.h"
#include "flashbuild/imagesink.h"
#include "flashbuild/infolog.h"
#include "flashbuild/needleframes.h"
#include "flashbuild/picturework.h"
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

// Gives one name per prefix, in the order of the prefixes, so that the caller can index the result
// by language. Of several matches the first in case-insensitive order wins: for "0001", "0001_a"
// comes before "0001_B". With no match the bare prefix stands in its place, which keeps the later
// ones from moving up.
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

// A picture's work: the encoder the region takes for it, and for a needle
// frame the frame's offsets before its picture.
PictureJob iconJob(const QString &path, int code, bool needle)
{
    // The path and code are captured by value, as the job may run after the caller's strings are
    // gone.
    return [path, code, needle] {
        PictureEntry entry;
        const int length = needle ? encodeIconFile(entry, path, code) : encodePictureFile(entry, path, code);
        EncodedPicture result = takeEncodedPicture(entry, length);
        // An empty result gets no offsets, because place takes empty bytes as the sign that there
        // is nothing to write.
        if (needle && !result.bytes.isEmpty()) {
            uint8_t offset[4];
            putLE32(offset, needleFrameOffset(QFileInfo(path).fileName()));
            result.bytes.prepend(reinterpret_cast<const char *>(offset), 4);
        }
        return result;
    };
}

class IconBuilder {
public:
    IconBuilder(ImageSink &out, RegionForm form) : out(out), form(form) {}
    uint32_t running = 0;

    // The picture into entry at the running address, its bytes (a needle
    // frame's offsets first) into the region.
    void place(PictureEntry &entry, const EncodedPicture &picture, bool needle, const QString &path)
    {
        // The whole entry is copied first, so the format is there for the caller to test even when
        // no bytes follow. Address and length are then set anew, and length stays 0 on both early
        // returns.
        entry = picture.entry;
        entry.address = running;
        entry.length = 0;
        if (picture.bytes.isEmpty()) return;
        // The four offset bytes are stored but not counted: a frame of 1004 bytes has length 1000,
        // while running moves on by 1004.
        const int length = picture.bytes.size() - (needle ? 4 : 0);
        // A length the table's 24-bit field cannot hold leaves the picture out, before any byte is
        // written or running has moved.
        if (!lengthFitsField(uint32_t(length), 24, QStringLiteral("Icon ") + path)) return;
        entry.length = uint32_t(length);
        // The piece may be pushed forward by filler, so the entry takes the address after it: with
        // running at 1000 and 24 filler bytes the picture stands at 1024.
        const BoundaryPlace place = placePiece(form, running, uint64_t(picture.bytes.size()));
        out.appendFiller(qint64(place.filler));
        out.append(picture.bytes, picture.crc);
        entry.address = uint32_t(place.start);
        running = entry.address + uint32_t(picture.bytes.size());
    }

private:
    ImageSink &out;
    RegionForm form;
};

// An entry for an index without a picture; it keeps the place in the table, so the numbers after
// it do not shift.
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
    QStringList lines;
    for (int i = 0; i < entries.size(); ++i) {
        const PictureEntry &e = entries[i];
        // The entry holds the address at 0, width at 4, height at 6, length at 8 and format at 11.
        // With 10 entries per set, entry 2 of the second set begins at 120 + 24 = 144.
        auto *p = reinterpret_cast<uint8_t *>(table.data()) + offset + 12 * i;
        putLE32(p, e.address);
        putLE16(p + 4, e.width);
        putLE16(p + 6, e.height);
        putLE24(p + 8, e.length);
        p[11] = e.format;
        lines << entryLine(i, e);
    }
    if (!info.isEmpty()) writeInfoLines(info, lines);
}

// The base set's pictures to encode, icons then needle frames, each with the
// code its users ask for (needle frames needleCode); those no widget uses
// stay out.
struct BaseIcons {
    // One index covers both kinds: icons below iconCount, needle frames from there on. The lookups
    // take that index itself as the key, and one without a file gives an empty name.
    int iconCount = 0;
    QHash<int, QString> icons, frameFiles;
    QStringList keys;
    std::vector<PictureJob> jobs;

    QString fileOf(int i) const { return i >= iconCount ? frameFiles.value(i) : icons.value(i); }
    QString folderOf(int i) const
    {
        return i >= iconCount ? projectDir + QStringLiteral("Needle/") : projectDir + QStringLiteral("Icon/");
    }
    // The test on iconCount must come first, since usage has no byte for a needle frame.
    bool encoded(int i, const QByteArray &usage) const { return i >= iconCount || (uint8_t(usage[i]) & 0x80); }
};

BaseIcons baseIcons(const QByteArray &usage, const QStringList &frames, RegionForm form)
{
    BaseIcons made;
    made.iconCount = nextFileNumber(iconFileList);
    made.icons = firstFileOfNumbers(iconFileList);
    made.frameFiles = firstFileOfNumbers(frames);
    // Needle frames take code 5 in the regular form when needleDataType is 1, and code 2 in the
    // other cases.
    const int needleCode = form == RegionForm::Regular && buildSettings.needleDataType == 1 ? 5 : 2;
    const int count = made.iconCount + frames.size();
    for (int i = 0; i < count; ++i) {
        const bool needle = i >= made.iconCount;
        if (made.fileOf(i).isEmpty() || !made.encoded(i, usage)) continue;
        const int code = needle ? needleCode : (uint8_t(usage[i]) & 0x7F);
        // The key joins path and code, so a picture now wanted in another format does not match
        // work started for the old one.
        made.keys << made.folderOf(i) + made.fileOf(i) + QLatin1Char('|') + QString::number(code);
        made.jobs.push_back(iconJob(made.folderOf(i) + made.fileOf(i), code, needle));
    }
    return made;
}

QString workName(RegionForm form)
{
    return form == RegionForm::Chip3 ? QStringLiteral("icons, chip 3") : QStringLiteral("icons");
}

} // namespace

// Makes the keys through the same baseIcons as buildIconRegion, under the same work name, so that
// the build can recognise this work as its own. The marks come from the quiet scan, and iconUsage
// is left alone.
void startIconRegionAhead(const QVector<QStringList> &pages, RegionForm form)
{
    BaseIcons made = baseIcons(iconReferenceMarks(nextFileNumber(iconFileList), pages),
                               listImageFiles(projectDir + QStringLiteral("Needle/")), form);
    startPicturesAhead(workName(form), made.keys, std::move(made.jobs));
}

int buildIconRegion(uint32_t start, const QStringList &pageNames, ImageSink &out, RegionForm form)
{
    const bool chip3 = form == RegionForm::Chip3;
    int sets = settingsFieldNumber(buildSettings.languageNum);
    const QString iconFolder = projectDir + QStringLiteral("Icon");
    QStringList prefixes;
    // Set 0 is the Icon folder itself, so three sets look for the prefixes 0001 and 0002. A number
    // below 1 gives no prefixes, which fits the single set it is raised to further down.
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
    // All sets' tables are placed as one piece: 100 icons, 20 frames and 2 sets take 12 x 120 x 2
    // = 2880 bytes. The section entry gives the count of a single set, 120.
    const BoundaryPlace tables = placePiece(form, start, 12u * uint64_t(count) * uint64_t(sets));
    setSectionEntry(6, uint32_t(tables.start), uint32_t(count));
    appendLog(QStringLiteral("Icon_number: ") + QString::number(iconCount));
    appendLog(QStringLiteral("needle Icon_number: ") + QString::number(frames.size()));

    // Must be filled before baseIcons is called, which picks the pictures and their codes from it.
    // The users are kept to name the widgets when a picture cannot be read.
    iconUsage = QByteArray(iconCount, '\0');
    QVector<QStringList> users;
    checkIconReferences(iconUsage, pageNames, &users);

    const qint64 base = out.size();
    out.appendFiller(qint64(tables.filler));
    // The entries need addresses that are known after the pictures are placed, so their bytes are
    // held open here and written at the end.
    const qint64 tableAt = out.reserve(12 * qint64(count) * sets);
    IconBuilder builder(out, form);
    builder.running = uint32_t(tables.start) + 12u * uint32_t(count) * uint32_t(sets);
    QVector<PictureEntry> baseSet(count);
    BaseIcons made = baseIcons(iconUsage, frames, form);
    {
        // Started before the page steps, unless what they were made of changed.
        const std::unique_ptr<PictureWork> work = takeOrStartPictures(workName(form), made.keys, std::move(made.jobs));
        // The results of next() carry no index; they match because this loop passes over the same
        // entries as baseIcons, those without a file or a user. A change to either condition must
        // be made in both, or pictures land under wrong numbers.
        for (int i = 0; i < count; ++i) {
            const QString name = made.fileOf(i);
            if (name.isEmpty()) {
                baseSet[i] = gapEntry(builder.running);
                appendLog(QStringLiteral("The icon ") + QString::number(i) + QStringLiteral(" does not exist!"));
                appendLog(QString());
            } else if (made.encoded(i, iconUsage)) {
                appendLog(QStringLiteral("Scan icon: ") + name + QStringLiteral(" ..."));
                builder.place(baseSet[i], work->next(), i >= iconCount, made.folderOf(i) + name);
                // Unsaid, the widgets would show a blank on the module.
                if (i < iconCount && baseSet[i].format == pictureUnreadable)
                    reportUnreadablePicture(QStringLiteral("Icon/") + name, users[i]);
            } else {
                baseSet[i] = gapEntry(builder.running); // no widget uses it
            }
            letBuildEventsRunNowAndThen();
        }
    }

    QByteArray table(12 * count * sets, '\0');
    putTable(table, 0, baseSet, chip3 ? QString() : infoFilePath(QStringLiteral("Icon.txt")));
    for (int k = 1; k < sets; ++k) {
        // Starting from a copy lets needle frames and icons without a picture in this language
        // point at the base set's bytes, which are not stored twice.
        QVector<PictureEntry> set = baseSet;
        const QString folder = languageFolders[k - 1];
        const QString folderPath = iconFolder + QLatin1Char('/') + folder + QLatin1Char('/');
        appendLog(QStringLiteral("---------------------Scan Icon dir ") + folder
                  + QStringLiteral("---------------------"));
        struct Taken {
            QString picture;
            int id;
            QString first; // "" for the first picture of its id
        };
        QVector<Taken> taken; // in listing order
        QHash<int, QString> firstOfId;
        std::vector<PictureJob> languageJobs;
        for (const QString &picture : listImageFiles(folderPath)) {
            const int id = leadingFourDigitNumber(picture);
            // An icon no widget uses is skipped in each language as well; the range test comes
            // first, as it guards the index into iconUsage.
            if (id < 0 || id >= iconCount || !(uint8_t(iconUsage[id]) & 0x80)) continue;
            // The earlier picture is looked up before this one is inserted, so the first of an id
            // finds "". Later ones find its name, get no job and are named in the log.
            taken.append({picture, id, firstOfId.value(id)});
            if (!taken.last().first.isEmpty()) continue;
            firstOfId.insert(id, picture);
            languageJobs.push_back(iconJob(folderPath + picture, baseSet[id].format, false));
        }
        PictureWork work(std::move(languageJobs));
        // next() is called just for entries with an empty first, the ones given a job, which keeps
        // results and pictures in step.
        for (const Taken &picture : qAsConst(taken)) {
            const QString shown = QStringLiteral("mult Scan icon: /") + folder + QLatin1Char('/') + picture.picture;
            if (!picture.first.isEmpty()) {
                appendLog(shown + QStringLiteral(" is passed over: icon ") + QString::number(picture.id)
                          + QStringLiteral(" is /") + folder + QLatin1Char('/') + picture.first);
                continue;
            }
            appendLog(shown + QStringLiteral(" ..."));
            appendLog(folderPath + picture.picture);
            // Replaces the copied base entry, so this set's table points at the picture appended
            // here.
            builder.place(set[picture.id], work.next(), false, folderPath + picture.picture);
            if (set[picture.id].format == pictureUnreadable)
                reportUnreadablePicture(QStringLiteral("Icon/") + folder + QLatin1Char('/') + picture.picture,
                                        users[picture.id]);
            appendLog(QStringLiteral("bmpByte_Len = ") + QString::number(set[picture.id].length));
            letBuildEventsRunNowAndThen();
        }
        putTable(table, 12 * count * k, set, chip3 ? QString() : infoFilePath(QStringLiteral("MultiLanguageIcon.txt")));
    }

    // By now the addresses of all sets are final; the table goes into the room reserved ahead of
    // the pictures.
    out.fill(tableAt, table);
    if (!frames.isEmpty()) deleteBinAndTmpFiles(needleFolder);
    for (const QString &folder : languageFolders)
        deleteBinAndTmpFiles(iconFolder + QLatin1Char('/') + folder + QLatin1Char('/'));
    appendLog(QStringLiteral("Make icon_all.bin"));
    // Counts the filler and the tables as well as the pictures.
    return int(out.size() - base);
}
