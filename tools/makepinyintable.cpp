// Makes flashbuild/pinyin.bin, the pinyin table of the flash image, from the
// kMandarin, kXHC1983 and kHanyuPinyin readings of the Unihan database (Debian package unicode-data).
// Not part of the build; run once and commit its output:
//
//   g++ -std=c++17 -fPIC tools/makepinyintable.cpp $(pkg-config --cflags --libs Qt5Core) -o /tmp/makepinyintable
//   bzcat /usr/share/unicode/Unihan_Readings.txt.bz2 | /tmp/makepinyintable flashbuild/pinyin.bin
//
// Layout: 421 records of 16 bytes (syllable, 7 bytes NUL padded; first
// candidate index and count, 16 bits high byte first; 5 zero bytes), the 420
// syllables of the data in ascending order (with lue and nue for lve and nve
// when the data has fewer) and then "bd" with the full-width
// punctuation; the 11 fixed bytes at 6,736; candidates (2-byte GBK codes) from
// byte 8,192 on; 0xFF at 72,776. Characters of a syllable come in GBK order
// by tier: GB2312 level 1, level 2, then the rest of GBK.

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QString>
#include <QTextCodec>
#include <QTextStream>
#include <cstdio>

namespace {

constexpr int tableBytes = 72784;
constexpr int syllableCount = 420;
constexpr int candidateStart = 8192;
constexpr int endMark = 72776;

QString toneless(const QString &reading)
{
    const QString plain = reading.normalized(QString::NormalizationForm_D);
    QString out;
    for (QChar c : plain) {
        if (c.unicode() == 0x0308) { // ü: the input methods type v
            if (!out.isEmpty() && out.back() == QLatin1Char('u')) out.back() = QLatin1Char('v');
            continue;
        }
        if (c.isLetter() && c.unicode() < 128) out += c.toLower();
    }
    return out;
}

int tierOf(uint16_t code)
{
    const int hi = code >> 8, lo = code & 0xFF;
    if (hi >= 0xB0 && hi <= 0xD7 && lo >= 0xA1) return 0;
    if (hi >= 0xD8 && hi <= 0xF7 && lo >= 0xA1) return 1;
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bzcat Unihan_Readings.txt.bz2 | makepinyintable out.bin\n");
        return 2;
    }
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    QFile input;
    input.open(stdin, QIODevice::ReadOnly);
    QTextStream in(&input);
    in.setCodec("UTF-8");
    // syllable -> (tier, code) sorted
    QMap<QString, QMap<QPair<int, int>, bool>> lists;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() != 3) continue;
        QStringList readings;
        if (fields[1] == QLatin1String("kMandarin")) {
            readings = fields[2].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        } else if (fields[1] == QLatin1String("kXHC1983") || fields[1] == QLatin1String("kHanyuPinyin")) {
            // "0002.010:ā 0002.050:á": the readings of a modern dictionary
            for (const QString &entry : fields[2].split(QLatin1Char(' '), Qt::SkipEmptyParts))
                readings << entry.section(QLatin1Char(':'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        } else {
            continue;
        }
        const uint ucs = fields[0].mid(2).toUInt(nullptr, 16);
        const QString ch = QString::fromUcs4(&ucs, 1);
        QTextCodec::ConverterState state(QTextCodec::ConvertInvalidToNull);
        const QByteArray bytes = gbk->fromUnicode(ch.constData(), ch.size(), &state);
        if (state.invalidChars || bytes.size() != 2) continue;
        const uint16_t code = uint16_t((uint8_t(bytes[0]) << 8) | uint8_t(bytes[1]));
        if (gbk->toUnicode(bytes) != ch) continue;
        for (const QString &reading : readings) {
            const QString s = toneless(reading);
            if (!s.isEmpty() && s.size() <= 6) lists[s].insert({tierOf(code), code}, true);
        }
    }
    // Typed spellings of lüe and nüe besides lve and nve, while there is room.
    for (const char *alias : {"lue", "nue"}) {
        const QString from = QString::fromLatin1(alias).replace(1, 1, QLatin1Char('v'));
        if (lists.size() < syllableCount && lists.contains(from))
            lists.insert(QString::fromLatin1(alias), lists.value(from));
    }
    // The most common syllables when there are more than the table holds.
    while (lists.size() > syllableCount) {
        auto smallest = lists.begin();
        for (auto it = lists.begin(); it != lists.end(); ++it)
            if (it->size() < smallest->size()) smallest = it;
        lists.erase(smallest);
    }
    if (lists.size() != syllableCount) {
        std::fprintf(stderr, "%d syllables, %d expected\n", int(lists.size()), syllableCount);
        return 1;
    }
    QByteArray punctuation;
    for (int lo = 0xA1; lo <= 0xFE; ++lo) punctuation += char(0xA1), punctuation += char(lo);
    for (int lo = 0xA1; lo <= 0xFE; ++lo) {
        const bool alnum = (lo >= 0xB0 && lo <= 0xB9) || (lo >= 0xC1 && lo <= 0xDA) || (lo >= 0xE1 && lo <= 0xFA);
        if (!alnum) punctuation += char(0xA3), punctuation += char(lo);
    }

    QByteArray table(tableBytes, '\0');
    int index = candidateStart / 2;
    int record = 0;
    auto putRecord = [&](const QString &syllable, int count) {
        char *p = table.data() + 16 * record++;
        const QByteArray letters = syllable.toLatin1();
        std::copy(letters.begin(), letters.end(), p);
        p[7] = char(index >> 8), p[8] = char(index);
        p[9] = char(count >> 8), p[10] = char(count);
    };
    for (auto it = lists.cbegin(); it != lists.cend(); ++it) {
        putRecord(it.key(), it->size());
        for (auto c = it->cbegin(); c != it->cend(); ++c) {
            if (2 * index + 2 > endMark) {
                std::fprintf(stderr, "candidates do not fit\n");
                return 1;
            }
            table[2 * index] = char(c.key().second >> 8);
            table[2 * index + 1] = char(c.key().second);
            ++index;
        }
    }
    if (2 * index + punctuation.size() > endMark) {
        std::fprintf(stderr, "punctuation does not fit\n");
        return 1;
    }
    putRecord(QStringLiteral("bd"), punctuation.size() / 2);
    std::copy(punctuation.begin(), punctuation.end(), table.data() + 2 * index);
    const char fixed[] = {0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x7F, char(0xFF), char(0xFF), char(0xFF), char(0xFF)};
    std::copy(fixed, fixed + sizeof fixed, table.data() + 6736);
    table[endMark] = char(0xFF);

    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(table) != table.size() || !out.flush()) return 1;
    std::printf("%d syllables, %d candidates\n", int(lists.size()), index - candidateStart / 2);
    return 0;
}
