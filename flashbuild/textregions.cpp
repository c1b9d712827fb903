// The two text regions of the image: the static texts of Constant_text.csv
// (entry 12) and the widgets' texts per language (entry 10).

#include "flashbuild/buildstate.h"
#include "flashbuild/flashrecord.h"
#include "flashbuild/imagesink.h"
#include "flashbuild/languagetexts.h"
#include "flashbuild/regionfiles.h"
#include "flashbuild/regions.h"
#include "foundation/common/binio.h"
#include "foundation/common/hextext.h"
#include "foundation/constanttext.h"
#include "foundation/fileutil.h"
#include "foundation/foundationstate.h"
#include "foundation/log.h"
#include "project/pagefile.h"
#include "project/projectstate.h"
#include "widgets/kinds.h"
#include "widgets/text/label.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QVector>

namespace {

// A static record above this size is left out alone; the texts after it still go in.
constexpr int maxStaticRecordBytes = 16384;
// Bounds the static records together, without their address table; the first record that would
// pass it ends the placing of records.
constexpr int maxStaticRecordsBytes = 500000;
constexpr int maxLanguages = 64;
// Bounds one language's records, counting the four head bytes of each.
constexpr int maxLanguageBlockBytes = 49152;
constexpr int maxLanguageTextBytes = 8190;

// Each byte gets a space before it, so the line also starts with one. The cast to uint8_t keeps
// bytes from 0x80 up from turning negative on the way to the hex text.
QString spacedHex(const QByteArray &bytes)
{
    QString line;
    for (const char b : bytes) line += QLatin1Char(' ') + toHexDigits(uint8_t(b), 2);
    return line;
}

// One table row of a multi-language widget, split.
struct WidgetRow {
    QString key; // the kind word and slot joined by "_", then ","
    QString row;
    QStringList texts;
    LanguageTextUse use;
    bool rowLogged = false;
};

// A page's multi-language widgets with their rows, in line order and then
// table order; read is false when the page file gave no line.
struct PageRows {
    bool read = false;
    QVector<WidgetRow> rows;
};

// Indexes the page's table rows by the text before their first comma, then walks the page's lines
// and looks up each multi-language widget by its kind word and slot. The index saves a pass over
// the whole table for each widget. A widget without a row adds nothing, and one with several rows
// adds them all.
PageRows pageRowsOf(const QString &page, const QString &folder)
{
    PageRows out;
    const QStringList lines =
        readProjectTextFile(projectDir + QStringLiteral("Plugin/") + page + QStringLiteral(".cfg"));
    out.read = !lines.isEmpty();
    const QStringList table = readCsvLines(folder + page + QStringLiteral(".csv"));
    // A row begins with a widget's key exactly when its text before the
    // first "," is the key's name.
    QHash<QString, QVector<int>> rowsByName;
    for (int r = 0; r < table.size(); ++r) {
        const int comma = table.at(r).indexOf(QLatin1Char(','));
        if (comma >= 0) rowsByName[table.at(r).left(comma)].append(r);
    }
    for (const QString &line : lines) {
        const WidgetKind *kind = kindOfName(line);
        // Many lines may name no known kind, or a kind that has no language texts; both tests must
        // pass before the function pointer is called.
        if (!kind || !kind->functions || !kind->functions->languageTextUse) continue;
        const LanguageTextUse use = kind->functions->languageTextUse(line);
        if (!use.multiLanguage) continue;
        const QString name = kind->prefixText() + QLatin1Char('_') + QString::number(use.slot);
        for (const int r : rowsByName.value(name))
            out.rows << WidgetRow{name + QLatin1Char(','), table.at(r), splitLanguageTexts(table.at(r)), use};
    }
    return out;
}

} // namespace

// Walks the flat row list, four strings to an entry, encodes each text and notes its address in
// the table while the records gather behind it. Table and records go to the sink only at the end,
// since the table is finished with the last record. languages must not be 0, as it divides the
// entry count.
int buildTextRegion(uint32_t start, int languages, ImageSink &out)
{
    appendLog(QString());
    appendLog(QStringLiteral("Get Constant text data..."));
    // The table and the records take one count, so their sizes agree.
    languageCount = languages;
    const QStringList rows = readConstantTextRows(projectDir + QStringLiteral("Constant_text.csv"));
    const int entries = rows.size() / 4;
    // Six entries in two languages give 3 per language: entry k = 4 is then the second text of
    // language 1, and the 24-byte table puts the first record at start + 24.
    const int perLanguage = entries / languages;
    setSectionEntry(12, start, uint32_t(perLanguage));

    QByteArray table(4 * entries, '\0');
    QByteArray records;
    bool full = false;
    for (int k = 0; k < entries; ++k) {
        // Stays in the table for a number of 0, for a record that is too long, and for everything
        // after the total is reached.
        uint32_t address = 0xFFFFFFFFu;
        const int number = constantTextDecimal(rows.at(4 * k));
        if (number != 0 && !full) {
            const uint8_t font = uint8_t(constantTextDecimal(rows.at(4 * k + 3)));
            const QByteArray record =
                label_EncodeConstantText(hexFieldToText(rows.at(4 * k + 1)), uint32_t(hexTextToInt(rows.at(4 * k + 2))),
                                         font, buildFontOf(font).encoding);
            if (record.size() > maxStaticRecordBytes) {
                // With fewer entries than languages perLanguage is 0, so the divisor is held to at
                // least 1.
                reportBuildError(QStringLiteral("Constant text %1 (language %2) takes %3 bytes, more than %4")
                                     .arg(number)
                                     .arg(k / std::max(perLanguage, 1))
                                     .arg(record.size())
                                     .arg(maxStaticRecordBytes));
            } else if (records.size() + record.size() > maxStaticRecordsBytes) {
                reportBuildError(QStringLiteral("Constant texts take more than %1 bytes from text %2 on")
                                     .arg(maxStaticRecordsBytes)
                                     .arg(number));
                // Later texts are not tried, even short ones that would still fit, so this error
                // comes once for the region.
                full = true;
            } else {
                // Taken before the record is appended, while records.size() is still this record's
                // offset behind the table.
                address = start + uint32_t(table.size() + records.size());
                records += record;
            }
        }
        putLE32(reinterpret_cast<uint8_t *>(table.data()) + 4 * k, address);
    }

    out.append(table);
    out.append(records);
    return table.size() + records.size();
}

// Gathers one block of records per language, then puts the address table before the blocks and
// gives the same bytes to the file and to the image. The pages' rows are kept between languages,
// so each later language only picks another text from each row.
int buildMultiLanguageRegion(uint32_t start, const QStringList &pageNames, int languages, ImageSink &out)
{
    appendLog(QString());
    appendLog(QStringLiteral("Make Label MultiLanguage bin..."));
    // Holds for the early return below; a full run overwrites it at the end with the region's
    // size.
    setSectionEntry(10, start, 0);
    appendLog(QStringLiteral("MultiLang_Msg_Addr:") + toHexText(start, 8));
    appendLog(QStringLiteral("lang_num = ") + QString::number(languages));
    const QString folder = projectDir + QStringLiteral("MultiLanguage/");
    const QString binPath = folder + QStringLiteral("MultiLanguage.bin");
    // Removed before the language count is looked at, so that a project with a single language
    // keeps no file from an earlier build.
    QFile::remove(binPath);
    QFile::remove(folder + QStringLiteral("MultiLanguage.tmp")); // an older build's
    if (languages <= 1) return -1;
    if (languages > maxLanguages) {
        reportBuildError(QStringLiteral("MultiLanguage: %1 languages, more than %2; the rest are left out")
                             .arg(languages)
                             .arg(maxLanguages));
        languages = maxLanguages;
    }
    QDir().mkpath(folder);

    // Every page is read and every row split once, at language 0; the later
    // languages walk what that gave, so the step grows with rows x languages.
    QVector<PageRows> pages(pageNames.size());

    QVector<uint32_t> lengths;
    QByteArray blocks;
    for (int l = 0; l < languages; ++l) {
        appendLog(QStringLiteral("MultiLanguage scan ") + QString::number(l));
        QByteArray block;
        for (int p = 0; p < pages.size(); ++p) {
            appendLog(QString());
            // A page that read as nothing is read again at every language,
            // so what its reading logs comes there each time.
            if (!pages[p].read) pages[p] = pageRowsOf(pageNames.at(p), folder);
            for (WidgetRow &entry : pages[p].rows) {
                const QString &key = entry.key;
                const LanguageTextUse &use = entry.use;
                appendLog(key);
                // Logged once: the row is the same at every language.
                if (!entry.rowLogged) appendLog(entry.row);
                entry.rowLogged = true;
                appendLog(QStringLiteral("lang_index=%1, mlStr.count()=%2").arg(l).arg(entry.texts.size()));
                // A row may hold fewer texts than there are languages; the widget then has no
                // record in the missing ones.
                if (l >= entry.texts.size()) {
                    appendLog(QStringLiteral("Multi-Lang: ") + key + QStringLiteral(" lang_index ") + QString::number(l)
                              + QStringLiteral("over than the max number!"));
                    continue;
                }
                const QString &text = entry.texts.at(l);
                appendLog(QStringLiteral("mlStr.at(lang_index): ") + text);
                const uint8_t code = buildFontOf(use.fontID).encoding;
                const int encoded = encodeLanguageText(text, code).size();
                appendLog(QStringLiteral("rdLen=") + QString::number(encoded + 2));
                int words = use.wordLength;
                // Cut only when the text is too long and the widget's field is wide enough to let
                // it through. A text of 9000 bytes in a field of 5000 words is held to 4096 words;
                // in a field of 100 words the width stays as it is.
                if (encoded > maxLanguageTextBytes && 2 * words > maxLanguageTextBytes + 2) {
                    reportBuildError(
                        QStringLiteral("Multi-Lang: ") + key
                        + QStringLiteral(" text of language %1 cut to %2 bytes").arg(l).arg(maxLanguageTextBytes));
                    words = (maxLanguageTextBytes + 2) / 2;
                }
                const QByteArray bytes = languageVariableText(text, code, words);
                appendLog(QStringLiteral("rdLen=") + QString::number(bytes.size()));
                // Only this record is left out: with 49000 bytes in the block, one of 200 bytes is
                // refused, while a later one of 100 still fits.
                if (block.size() + 4 + bytes.size() > maxLanguageBlockBytes) {
                    reportBuildError(
                        QStringLiteral("Multi-Lang: ") + key
                        + QStringLiteral(" language %1 is over %2 bytes, left out").arg(l).arg(maxLanguageBlockBytes));
                    continue;
                }
                uint8_t head[4];
                putLE16(head, use.writeAddr);
                // Fits 16 bits, because the block limit just checked keeps the text below 49152
                // bytes.
                putLE16(head + 2, uint16_t(bytes.size()));
                block += QByteArray(reinterpret_cast<const char *>(head), 4) + bytes;
                appendLog(spacedHex(bytes));
            }
        }
        // A language without records still gets its entry, with length 0, so the table can be
        // indexed by language.
        lengths << uint32_t(block.size());
        blocks += block;
    }

    QVector<uint32_t> addresses;
    // The lengths were noted in the order the blocks were joined, which the back-to-back addresses
    // rely on. Three languages of 10, 20 and 0 bytes at start 0x2000 lie at 0x2018, 0x2022 and
    // 0x2036.
    const QByteArray table = addressLengthTable(start, lengths, &addresses);
    for (int l = 0; l < languages; ++l)
        appendLog(QStringLiteral("ml_Addr[i]=") + toHexText(addresses[l], 8) + QStringLiteral(",ml_len[i]=")
                  + QString::number(lengths[l]));
    // The file stays beside the project after the build; the image takes
    // the same bytes.
    const QByteArray region = table + blocks;
    // A failed write is reported as a build error but does not stop the region from going into the
    // image.
    writeRegionFile(region, binPath);
    out.append(region);
    // The second value is the region's size in bytes, table included, not a number of entries.
    setSectionEntry(10, start, uint32_t(region.size()));
    appendLog(QStringLiteral("Make MultiLanguage.bin"));
    return region.size();
}
