/*
 * Writes the font region of the flash image: an address and length table indexed by font id, then
 * the bytes of the fonts the pages use. The page lines are scanned first, and the marks they leave
 * decide which files get a length and are appended. An unused font keeps its table place with
 * length 0, so an id stays a direct index. The count must be known before the scan, because it
 * sizes the marks and bounds the ids.
 */
#include "flashbuild/buildstate.h"
#include "flashbuild/imagesink.h"
#include "flashbuild/regionfiles.h"
#include "flashbuild/regions.h"
#include "foundation/common/binio.h"
#include "foundation/common/hextext.h"
#include "foundation/constanttext.h"
#include "foundation/fileutil.h"
#include "foundation/fontbin.h"
#include "foundation/log.h"
#include "foundation/valuenames.h"
#include "project/pagefile.h"
#include "widgets/kinds.h"

#include <QFile>
#include <QVector>

namespace {

// Field 0 is the constant's number; after it the fields run in groups of three, the last of each a
// font id. Seven fields give (7 - 1) / 3 = 2 groups, with ids in fields 3 and 6; an incomplete
// last group is ignored.
void markStaticTextFonts(QByteArray &used, int constantNumber)
{
    for (const QString &line : readConstantTextLines(projectDir + QStringLiteral("Constant_text.csv"))) {
        const QStringList fields = line.split(QLatin1Char(','));
        if (fields.size() <= 3 || fields[0].toInt() != constantNumber) continue;
        for (int k = 1; k <= (fields.size() - 1) / 3; ++k) {
            const int id = fields[3 * k].toInt();
            if (id >= 0 && id < used.size()) used[id] = 1;
        }
    }
}

} // namespace

void checkFontFiles(QByteArray &used, const QStringList &pageNames)
{
    forEachPageLine(pageNames, [&used](int p, const QString &line) {
        const WidgetKind *kind = kindOfName(line);
        if (!kind || !kind->functions || !kind->functions->fontUse) return true;
        const FontUse use = kind->functions->fontUse(line);
        for (int id : use.ids) {
            if (id >= used.size())
                appendLog(QStringLiteral("Page") + QString::number(p) + QStringLiteral(": ") + lineHeadWithColon(line)
                          + toZeroPaddedDecimal(id, 2) + QStringLiteral("_Fontxxx isn't in the FontBin folder"));
            else if (id >= 0) used[id] = 1;
        }
        // A constant text names its fonts in the CSV and not in the page line, so they are marked
        // from there.
        if (use.constantNumber >= 0) markStaticTextFonts(used, use.constantNumber);
        return true;
    });
}

int buildFontRegion(uint32_t start, const QStringList &pageNames, ImageSink &out)
{
    appendLog(QString());
    sectionDirectory[2].address = start;
    const QString folder = projectDir + QStringLiteral("FontBin/");
    fontFileList = listFontBinFiles(folder);
    if (fontFileList.isEmpty()) {
        sectionDirectory[2].count = 0;
        return -1;
    }
    // The highest listed id, not the last entry's: the listing is by name,
    // and a font whose id lies above the count would be dropped.
    int count = 0;
    for (const QString &name : fontFileList) count = std::max(count, leadingTwoDigitNumber(name) + 1);
    sectionDirectory[2].count = uint32_t(count);
    appendLog(QStringLiteral("Font_Number:") + QString::number(count));

    QByteArray used(count, '\0');
    checkFontFiles(used, pageNames);

    QVector<QString> fileOfId(count);
    QVector<uint32_t> lengths(count, 0);
    for (const QString &name : fontFileList) {
        const int id = leadingTwoDigitNumber(name);
        // The first file listed for an id wins; a second one with the same number is ignored.
        if (id < 0 || id >= count || !fileOfId[id].isEmpty()) continue;
        fileOfId[id] = name;
        // A negative size becomes 0 here, as the unsigned conversion would turn it into a huge
        // length.
        if (used[id]) lengths[id] = uint32_t(std::max(fileSize(folder + name), 0));
    }

    const qint64 base = out.size();
    out.append(addressLengthTable(start, lengths));
    for (int i = 0; i < count; ++i) {
        if (lengths[i] == 0) continue;
        appendLog(QStringLiteral("Scan fontbin: ") + folder + fileOfId[i] + QStringLiteral(" ..."));
        out.appendFile(folder + fileOfId[i], lengths[i]);
        letBuildEventsRunNowAndThen();
    }
    appendLog(QStringLiteral("Make Font_all.bin"));
    return int(out.size() - base);
}
