/*
 * Holds the material address map in globals, converts it to and from text, and works out where
 * each region ends while a build runs. Values stay as text and materialNumber turns them into
 * numbers where they are needed. Opening a project takes resetMaterialMap, then applyAddrInfoText.
 * A build takes prepareMaterialMap, firstMaterialStart, then placeMaterialRegionEnd in rising
 * order of kind, because each region looks at the one before it.
 */
#include "resources/materialmap.h"

#include "flashbuild/buildstate.h"
#include "foundation/fileutil.h"
#include "foundation/filewrite.h"
#include "project/projectstate.h"

#include <QByteArray>
#include <QStringList>
#include <algorithm>
#include <climits>

std::array<MaterialRegion, materialKindCount> materialRegions;
bool materialSwitchOn = false;
bool fixedStartMode = false;
std::array<int32_t, materialKindCount> regionFiller = {};

namespace {

// Indexed by MaterialKind, so the order must follow the enum; the texts are also file keys, and
// changing one would leave its old lines unread.
const char *const keyPrefixes[materialKindCount] = {"Font", "MultiLanguage", "WAV", "GIF", "Image", "Icon", "Text"};
const QString defaultReserve = QStringLiteral("1024");
const QString infoLine = QStringLiteral("[INFO]");
const QString switchKey = QStringLiteral("isChecked:");

QString key(int kind, const char *field)
{
    return materialKeyPrefix(kind) + QLatin1Char('_') + QLatin1String(field) + QLatin1Char(':');
}

int32_t saturate(int64_t value)
{
    // The clamp runs on 64 bits before the cast, so a sum too large for 32 bits stops at the limit
    // instead of wrapping to a negative address.
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// The rest of the first line whose key (the text up to and with its first
// ":") is key; false when no line has it. A key inside another line's value
// is that line's value.
bool valueOf(const QStringList &lines, const QString &key, QString *value)
{
    for (const QString &line : lines) {
        const int colon = line.indexOf(QLatin1Char(':'));
        // The compared part includes the colon: "Font_EndAddr:4096" matches only the key
        // "Font_EndAddr:" and yields "4096". Without a match *value is left as it was.
        if (colon < 0 || line.leftRef(colon + 1) != key) continue;
        *value = line.mid(colon + 1);
        return true;
    }
    return false;
}

} // namespace

QString materialKeyPrefix(int kind)
{
    return kind >= 0 && kind < materialKindCount ? QLatin1String(keyPrefixes[kind]) : QString();
}

bool materialHasRegionNum(int kind)
{
    // A range test, so the four kinds with a count must stay next to each other in the enum.
    return kind >= MaterialWav && kind <= MaterialIcon;
}

int32_t materialNumber(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // A number too large for int fails the conversion too: "3000000000" gives 0, not the largest
    // value.
    return ok ? value : 0;
}

int32_t roundReserveKB(const QString &text)
{
    const int64_t unit = flashBlockKB > 0 ? flashBlockKB : 128;
    const int64_t kb = std::max<int32_t>(0, materialNumber(text));
    // With a unit of 128, 300 gives (300 + 127) / 128 = 3 units, so 384; 256 is already a multiple
    // and stays 256.
    return saturate((kb + unit - 1) / unit * unit);
}

int32_t reservedRoomEnd(int32_t position, int32_t reserveKB)
{
    const int64_t end = int64_t(position) + int64_t(std::max<int32_t>(0, reserveKB)) * 1024;
    return roundUpToFlashBlock(saturate(end));
}

void resetMaterialMap()
{
    for (MaterialRegion &region : materialRegions) region = MaterialRegion();
    regionFiller.fill(0);
    materialSwitchOn = false;
}

void applyAddrInfoText(const QString &text)
{
    QStringList lines = text.split(QStringLiteral("\n"));
    // Splitting at the line feed leaves the CR of a CR LF file on each line; kept, it would make
    // "true" compare unequal and end up in every stored value.
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    QString value;
    // Only the exact text "true" turns the switch on; with the line absent the switch keeps its
    // state.
    if (valueOf(lines, switchKey, &value)) materialSwitchOn = value == QLatin1String("true");
    for (int k = 0; k < materialKindCount; ++k)
        if (valueOf(lines, key(k, "StartAddr"), &value)) materialRegions[k].startAddr = value;
    // The shown and the saved end are set together, so a freshly read region counts as kept until
    // a build changes endAddr.
    for (int k = 0; k < materialKindCount; ++k)
        if (valueOf(lines, key(k, "EndAddr"), &value))
            materialRegions[k].endAddr = materialRegions[k].savedEndAddr = value;
    for (int k = 0; k < materialKindCount; ++k)
        if (valueOf(lines, key(k, "CurrentSize"), &value)) materialRegions[k].currentSize = value;
    for (int k = 0; k < materialKindCount; ++k) {
        if (!valueOf(lines, key(k, "ReserveLength"), &value)) continue;
        // A key that is present with nothing after it gets the default reserve, while a missing
        // key leaves the reserve alone.
        if (value.isEmpty()) value = defaultReserve;
        materialRegions[k].reserveKB = materialRegions[k].savedReserveKB = value;
    }
    for (int k = 0; k < materialKindCount; ++k)
        if (materialHasRegionNum(k) && valueOf(lines, key(k, "Num"), &value)) materialRegions[k].regionNum = value;
}

QString addrInfoText()
{
    // The "[INFO]" lines have no colon, so valueOf passes over them when the text is read back.
    QStringList lines{infoLine, switchKey + (materialSwitchOn ? QStringLiteral("true") : QStringLiteral("false"))};
    for (int k = 0; k < materialKindCount; ++k) lines << key(k, "StartAddr") + materialRegions[k].startAddr;
    for (int k = 0; k < materialKindCount; ++k) lines << key(k, "EndAddr") + materialRegions[k].endAddr;
    for (int k = 0; k < materialKindCount; ++k) lines << key(k, "CurrentSize") + materialRegions[k].currentSize;
    for (int k = 0; k < materialKindCount; ++k) lines << key(k, "ReserveLength") + materialRegions[k].reserveKB;
    for (int k = 0; k < materialKindCount; ++k)
        if (materialHasRegionNum(k)) lines << key(k, "Num") + materialRegions[k].regionNum;
    lines << infoLine;
    return lines.join(QStringLiteral("\r\n"));
}

void prepareMaterialMap()
{
    // The build works from these copies: placeMaterialRegionEnd reads fixedStartMode and
    // buildReserveKB, so a switch or reserve edited after this point does not reach it.
    fixedStartMode = materialSwitchOn;
    for (MaterialRegion &region : materialRegions) {
        region.buildReserveKB = region.reserveKB;
        region.currentSize = QStringLiteral("0");
    }
    regionFiller.fill(0);
    fontRegionStart = 0;
}

int32_t firstMaterialStart(int32_t position)
{
    if (!fixedStartMode) return position;
    fontRegionStart = roundUpToFlashBlock(position);
    return fontRegionStart;
}

int32_t placeMaterialRegionEnd(int kind, int32_t position, int64_t flashSize)
{
    // Outside fixed-start mode endAddr stays as recorded and the filler keeps the 0 from
    // prepareMaterialMap.
    if (!fixedStartMode || kind < 0 || kind >= materialKindCount) return position;
    MaterialRegion &region = materialRegions[kind];
    // If the region before ended elsewhere, this one starts elsewhere and its old end no longer
    // holds. The test compares against savedEndAddr, which therefore must not be updated until all
    // regions are placed.
    const bool previousKept =
        kind == MaterialFont || materialRegions[kind - 1].endAddr == materialRegions[kind - 1].savedEndAddr;
    const int32_t recorded = materialNumber(region.endAddr);
    // A damaged or hand-edited map must not make the build fill the image
    // past the flash.
    const bool beyondFlash = recorded > flashSize;
    if (beyondFlash)
        addCompileProblem(QStringLiteral("Addr_Info.txt: ") + key(kind, "EndAddr") + region.endAddr
                          + QStringLiteral(" lies beyond the flash size ") + QString::number(flashSize)
                          + QStringLiteral("; the end is computed anew"));
    // Reserves are compared as texts, so "1024" and "01024" count as a change. An empty recorded
    // end counts as 0 and is not kept for data that end above 0.
    const bool keep =
        !beyondFlash && position <= recorded && region.savedReserveKB == region.buildReserveKB && previousKept;
    if (!keep) {
        int64_t end = reservedRoomEnd(position, materialNumber(region.buildReserveKB));
        // Example: data ending at 900000 with a reserve of 1024 KB reach past 1948576; in a flash
        // of 1048576 bytes the region is cut to 1048576. The second condition leaves out data that
        // already fill the flash, where no room remains to cut.
        if (end > flashSize && position < flashSize) {
            addCompileProblem(key(kind, "ReserveLength") + region.buildReserveKB
                              + QStringLiteral(" reaches beyond the flash size ") + QString::number(flashSize)
                              + QStringLiteral("; the region ends there"));
            end = flashSize;
        }
        // Data that already reach past the flash: the build's size check
        // tells.
        if (end > flashSize) end = position;
        region.endAddr = QString::number(end);
    }
    const int32_t end = materialNumber(region.endAddr);
    // Data ending at 100000 in a region ending at 131072 need 31072 filler bytes.
    regionFiller[kind] = end - position;
    return end;
}

void recomputeStartsAfter(int kind)
{
    // Each pass reads the startAddr the pass before wrote, so the order must rise. The last kind
    // has no successor and changes nothing, and a negative kind ends the loop at once.
    for (int k = kind; k + 1 < materialKindCount && k >= 0; ++k) {
        const MaterialRegion &region = materialRegions[k];
        // Start 0, size 200000 and a reserve of 1024 KB put the next start at 1248576 before
        // rounding. This uses the edited reserveKB, not buildReserveKB, and leaves endAddr alone.
        const int64_t next = int64_t(materialNumber(region.startAddr)) + materialNumber(region.currentSize);
        materialRegions[k + 1].startAddr =
            QString::number(reservedRoomEnd(saturate(next), materialNumber(region.reserveKB)));
    }
}
