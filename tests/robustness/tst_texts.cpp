// Damaged static-text tables and random texts for the hex and serial
// codecs: every reader gives a defined value, never a crash, a hang or a
// read past the data.

#include "foundation/common/hextext.h"
#include "foundation/common/serialcodec.h"
#include "foundation/constanttext.h"
#include "foundation/foundationstate.h"
#include "project/projectstate.h"
#include "support/damagedbytes.h"
#include "support/filebytes.h"
#include "support/scriptedprompts.h"
#include "widgets/text/label.h"

#include <QTextCodec>
#include <QtTest>

namespace {

// The letters, spaces and marks sit beside the hex digits so that random texts often run into
// prefixes and separators instead of being plain digits.
const QString hexAlphabet = QStringLiteral("0123456789abcdefABCDEFxX /*Hex:-,");

// Builds the table that the damaged variants start from. It is deliberately uneven: a byte order
// mark, both line endings, rows in two encodings, an empty line and number 5 ahead of number 4.
QByteArray constantTable()
{
    QByteArray t("\xEF\xBB\xBF");
    t += "1,Hello,0XF800,1,Hola,0X07E0,2\r\n";
    t += QString::fromUtf8("2,\xE4\xB8\xAD\xE6\x96\x87,0X001F,0,\xE6\x96\x87,0X0000,1\r\n").toUtf8();
    // This row is GBK while the one before it is UTF-8, and its bytes are not valid UTF-8, so no
    // single encoding fits the whole table.
    t += QTextCodec::codecForName("GBK")->fromUnicode(
        QString::fromUtf8("3,\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97,0X0000,1\n"));
    t += "\n5,Five,0XFFFF,3\n";
    // There is no line end here, so bytes appended to the table continue this row unless they
    // begin with a newline.
    t += "4,Four,0XFFFF,3,Vier";
    return t;
}

// A text is stored whole in the hex forms only when UTF-8 can carry it.
bool utf8Safe(const QString &text)
{
    // An unpaired surrogate cannot be encoded in UTF-8 and comes back as another character, which
    // fails the comparison.
    return !text.contains(QChar(0)) && QString::fromUtf8(text.toUtf8()) == text;
}

} // namespace

// Each test draws its inputs from a seed and begins every case with an index and a description, so
// the label of a failed check tells which input caused it.
class TestTextRobustness : public QObject {
    Q_OBJECT
    ScriptedPrompts prompts; // no reader may wait for a click
    QTemporaryDir dir;

private slots:
    void init() { languageCount = 1; }
    // constantTables changes this global on each pass, and a failed QVERIFY returns at once;
    // resetting it here keeps a leftover count such as -3 from reaching the next test.
    void cleanup() { languageCount = 1; }

    void constantTables()
    {
        const quint32 seed = damageSeed(0x7E470001u);
        LogCapture log;
        const QByteArray valid = constantTable();
        DamagePlan plan;
        plan.truncateLimit = valid.size();
        plan.byteChanges = 160;
        QVector<DamagedVariant> variants = damagedVariants(valid, plan, seed);
        // The last line's number decides the table's size.
        const QStringList numbers = {"0",
                                     "-1",
                                     "65534",
                                     "65535",
                                     "65536",
                                     "2147483647",
                                     "2147483648",
                                     "99999999999",
                                     " 7 ",
                                     "0x10",
                                     "\xEF\xBB\xBF"
                                     "9"};
        // The newline first ends the row numbered 4, so the number heads a row of its own. The
        // values step across the 16-bit limit (65535, 65536) and the int limit (2147483647,
        // 2147483648), and one is too large for 32 bits.
        for (const QString &n : numbers) variants.append({"last number " + n, valid + "\n" + n.toUtf8() + ",a,b,c"});
        // The commas join the row numbered 4, making one row with some 200000 empty fields.
        variants.append({"a long line of commas", valid + QByteArray(200000, ',')});
        variants.append({"NUL bytes", QByteArray(64, '\0') + "\n1,a,b,c\n"});

        // 0, -3 and 40 lie outside the range 1 to 32 that the row check below clamps to. The index
        // is taken modulo 7, so the divisor must follow the length of this array.
        const int languageCounts[] = {1, 2, 3, 0, -3, 32, 40};
        DamageCase c("static text readers", seed);
        const QString path = dir.filePath("Constant_text.csv");
        for (int i = 0; i < variants.size(); ++i) {
            c.begin(i, variants[i].name);
            QVERIFY(writeFileBytes(path, variants[i].bytes));
            // A table of 65535 constants in 32 languages is 8 million texts:
            // the large numbers are read with two.
            languageCount = variants[i].name.startsWith("last number") ? 2 : languageCounts[i % 7];
            const QStringList lines = readConstantTextLines(path);
            // The line, first column and number readers must agree on the number of rows however
            // the file is damaged, so that one index means the same row in all three lists.
            QVERIFY2(readCsvFirstColumn(path).size() == lines.size(), qPrintable(c.label()));
            QVERIFY2(readConstantTextNumbers(path).size() == lines.size(), qPrintable(c.label()));
            const int last = constantTextLastNumber(path);
            const QStringList rows = readConstantTextRows(path);
            const int count = qMin(last, maxConstantTexts);
            const int languages = qBound(1, languageCount, 32);
            // Four rows are expected for each constant in each language: a last number of 4 with
            // three languages gives 4 * 4 * 3 = 48. A last number of zero or less must give an
            // empty list.
            QVERIFY2(rows.size() == (count > 0 ? 4 * count * languages : 0), qPrintable(c.label()));
            // label_ReadConstantTexts receives only a number, so the folder holding the table is
            // set through this global first.
            projectDir = dir.path() + "/";
            for (const QString &n : {QString("1"), QString("9"), QString()}) {
                const ConstantTextInfo constant = label_ReadConstantTexts(n);
                const QByteArray entry =
                    label_EncodeConstantText(constant.text, constant.color, constant.fontID, uint8_t(i % 10));
                // Bytes 4 and 5 hold the length of what follows the six-byte head, low byte first:
                // 5 and 1 mean 261, so the entry has 267 bytes. The size test comes first because
                // the second half reads those two bytes.
                QVERIFY2(entry.size() >= 6 && entry.size() == 6 + (uint8_t(entry[4]) | (uint8_t(entry[5]) << 8)),
                         qPrintable(c.label()));
            }
            log.lines.clear();
            QVERIFY2(c.elapsedMs() < damageCaseLimitMs, qPrintable(c.label() + " took too long"));
        }
    }

    void hexTexts()
    {
        const quint32 seed = damageSeed(0x7E470002u);
        QRandomGenerator rng(seed);
        DamageCase c("hex text readers", seed);
        for (int i = 0; i < 3000; ++i) {
            const QString text = randomDamagedText(rng.generate(), 48, hexAlphabet);
            const uint32_t value = rng.generate();
            // The width runs from -5 to 24, which covers negative widths and ones longer than a
            // 32-bit value needs.
            const int width = int(rng.bounded(30)) - 5;
            // Only the first eight digits of a hex text count.
            const int storedWidth = qMin(width, 8);
            c.begin(i, QString::fromLatin1(text.toUtf8().toHex())
                           + QStringLiteral(", value %1, width %2").arg(value).arg(width));

            // The results of these four calls are not compared, because damaged text has no
            // expected value; the calls only have to return.
            hexTextToInt(text);
            hexTextToAddr(text);
            digitsToInt(text);
            digitsOfTail(text, width);
            const QString field = hexFieldToText(QStringLiteral("*Hex:") + text);
            QVERIFY2(field.size() <= text.size(), qPrintable(c.label()));
            // The casts keep only the low byte of a character, so U+0141 arrives as 0x41, the
            // letter A.
            if (text.size() >= 2) hexPairToByte(char(text.at(0).unicode()), char(text.at(1).unicode()));
            if (utf8Safe(text)) QVERIFY2(hexFieldToText(textToHexField(text)) == text, qPrintable(c.label()));

            // The comparison is made on the signed value: 0xFFFFFFFE has to come back as -2.
            QVERIFY2(hexTextToInt(toHexText(value, storedWidth)) == int32_t(value), qPrintable(c.label()));
            // The width is a minimum, and at least one digit is expected even when it is zero or
            // negative.
            QVERIFY2(toHexDigits(value, width).size() >= qMax(1, width), qPrintable(c.label()));
            QVERIFY2(byteToHexPair(uint8_t(value)).size() == 2, qPrintable(c.label()));
            const int32_t signedValue = int32_t(value);
            QVERIFY2(toZeroPaddedDecimal(signedValue, width).size() >= qMax(1, width), qPrintable(c.label()));
            if (signedValue >= 0)
                QVERIFY2(digitsToInt(toDecimalText(signedValue)) == signedValue, qPrintable(c.label()));
        }
    }

    void serialTexts()
    {
        const quint32 seed = damageSeed(0x7E470003u);
        QRandomGenerator rng(seed);
        DamageCase c("serial codec", seed);
        using ListCodec = QString (*)(const QString &);
        // Encoders and decoders are paired by position, so both arrays must keep the same order of
        // types.
        const ListCodec encoders[] = {decimalListToHexU8,  decimalListToHexI8,  decimalListToHexU16,
                                      decimalListToHexI16, decimalListToHexU32, decimalListToHexI32,
                                      decimalListToHexI64};
        const ListCodec decoders[] = {hexToDecimalListU8,  hexToDecimalListI8,  hexToDecimalListU16,
                                      hexToDecimalListI16, hexToDecimalListU32, hexToDecimalListI32,
                                      hexToDecimalListI64};
        for (int i = 0; i < 2000; ++i) {
            const QString text =
                randomDamagedText(rng.generate(), 40, QString::fromUtf8("aZ09 ,-\xE4\xB8\xAD\xE2\x82\xAC"));
            const QString hex = randomDamagedText(rng.generate(), 60, hexAlphabet);
            const QString list = randomDamagedText(rng.generate(), 40, "0123456789-, ");
            const int mode = int(rng.bounded(6)) - 1;
            // The three texts go in through one arg call, so a percent sign and digit inside a
            // random text are not taken for a placeholder.
            c.begin(i, QStringLiteral("mode %1, text %2, hex %3, list %4")
                           .arg(mode)
                           .arg(QString::fromLatin1(text.toUtf8().toHex()), hex, list));

            hexBytesToText(hex, mode);
            hexUnitsToText(hex);
            // This round trip must hold for every text, unpaired surrogates included, whereas the
            // UTF-8 one below is limited to texts that UTF-8 can carry.
            QVERIFY2(hexUnitsToText(textToHexBytes(text, EncodingUtf16)) == text, qPrintable(c.label()));
            if (utf8Safe(text))
                QVERIFY2(hexBytesToText(textToHexBytes(text, EncodingUtf8), EncodingUtf8) == text,
                         qPrintable(c.label()));
            textToHexBytes(text, mode);
            decodeGb2312(encodeGb2312(text));
            decodeGbk(encodeGbk(text));
            // Latin-1 bytes give the decoders input that did not come from their own encoders.
            decodeGb2312(text.toLatin1());
            decodeGbk(text.toLatin1());
            for (int k = 0; k < 7; ++k) {
                // A random list may be malformed, so it is not compared with its decoded form;
                // only its encoding has to be stable.
                const QString encoded = encoders[k](list);
                // What a list's encoding decodes to encodes the same again.
                QVERIFY2(encoders[k](decoders[k](encoded)) == encoded,
                         qPrintable(c.label() + QStringLiteral(" codec %1").arg(k)));
                decoders[k](hex);
            }
            QVERIFY2(c.elapsedMs() < damageCaseLimitMs, qPrintable(c.label() + " took too long"));
        }
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included after it.
QTEST_GUILESS_MAIN(TestTextRobustness)
#include "tst_texts.moc"
