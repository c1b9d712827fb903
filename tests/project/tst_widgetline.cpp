/*
 * Checks the reading and writing of widget lines, which have a head, a colon and then fields split
 * by commas or semicolons. A LineReader walks such a line from left to right, so the order of the
 * next() calls decides which field each call gets. The form passed with a call decides how the
 * field's text is decoded and what an empty field becomes. LineWriter builds the same kind of
 * line, and the round trip test feeds its output back to a reader. Two helpers that find and
 * replace lines in a list by their head are tested last.
 */
#include "project/widgetline.h"

#include <QtTest>

// Lets QtTest carry a LineForm as a column of a data table.
Q_DECLARE_METATYPE(LineForm)

namespace {

const QString disable = QStringLiteral("Disable");

} // namespace

class TestWidgetLine : public QObject {
    Q_OBJECT
private slots:
    // One field "h:<field>;" read in its form.
    void fieldForms_data()
    {
        // clang-format off
        QTest::addColumn<LineForm>("form");
        QTest::addColumn<QString>("field");
        QTest::addColumn<qlonglong>("number");
        QTest::addColumn<QString>("text");
        using F = LineForm;
        QTest::newRow("digits drop the sign") << F::Decimal << "-5" << 5LL << QString();
        // Characters that are not digits are skipped, not treated as the end: 1, a, 2 gives 12.
        QTest::newRow("digits only") << F::Decimal << "1a2" << 12LL << QString();
        QTest::newRow("hex digits are digits") << F::Decimal << "0x1A" << 1LL << QString();
        QTest::newRow("empty decimal") << F::Decimal << "" << 0LL << QString();
        // Too big for 32 bits, so the field counts as 0.
        QTest::newRow("too large") << F::Decimal << "99999999999" << 0LL << QString();
        QTest::newRow("signed") << F::SignedDecimal << "-12" << -12LL << QString();
        // The sign is kept wherever it stands, so the text is still "1-2", which is no number.
        QTest::newRow("signed, not a number") << F::SignedDecimal << "1-2" << 0LL << QString();
        QTest::newRow("whole") << F::WholeDecimal << "-5" << -5LL << QString();
        // Unlike Decimal, this form does not skip the letter: the field is a number as a whole or
        // it is 0.
        QTest::newRow("whole with a letter") << F::WholeDecimal << "5a" << 0LL << QString();
        QTest::newRow("whole, two signs") << F::WholeDecimal << "1-2" << 0LL << QString();
        QTest::newRow("whole empty") << F::WholeDecimal << "" << 0LL << QString();
        QTest::newRow("hex") << F::Hex4 << "0x1A" << 26LL << QString();
        QTest::newRow("hex without x") << F::Hex4 << "12" << 0LL << QString();
        QTest::newRow("colour without x") << F::Colour << "B49600" << 0LL << QString();
        QTest::newRow("colour") << F::Colour << "0xb49600" << 0xB49600LL << QString();
        QTest::newRow("empty address") << F::Address << "" << 0xFFFFLL << QString();
        QTest::newRow("address") << F::Address << "0x0100" << 0x100LL << QString();
        // An address that is there but lacks the x gives 0; 0xFFFF is kept for the empty field.
        QTest::newRow("address without x") << F::Address << "100" << 0LL << QString();
        // Links above 0x7FFF are held at 0x7FFF, except for 0xFFFF, which means no link.
        QTest::newRow("pairing above 0x7FFF") << F::PairingLink << "0x9000" << 0x7FFFLL << QString();
        QTest::newRow("pairing none") << F::PairingLink << "0xFFFF" << 0xFFFFLL << QString();
        // The limit works on the full number. Cut to 16 bits first, 0x1FFFF would become 0xFFFF
        // and read as no link.
        QTest::newRow("pairing wider") << F::PairingLink << "0x1FFFF" << 0x7FFFLL << QString();
        QTest::newRow("pairing empty") << F::PairingLink << "" << 0xFFFFLL << QString();
        // Here a missing x means no link, where Hex4, Colour and Address give 0.
        QTest::newRow("pairing without x") << F::PairingLink << "3" << 0xFFFFLL << QString();
        QTest::newRow("pairing") << F::PairingLink << "0x0003" << 3LL << QString();
        QTest::newRow("switch on") << F::Switch << "Enable" << 0LL << "Enable";
        // The word must match in its case too; what is not exactly "Enable" counts as "Disable".
        QTest::newRow("switch lower case") << F::Switch << "enable" << 0LL << disable;
        QTest::newRow("switch empty") << F::Switch << "" << 0LL << disable;
        QTest::newRow("lock empty") << F::Lock << "" << 1LL << QString();
        QTest::newRow("lock 0") << F::Lock << "0" << 1LL << QString();
        QTest::newRow("lock 2") << F::Lock << "2" << 2LL << QString();
        // The low 16 bits of 65536 are all zero, and it ends as 1 just as "0" does.
        QTest::newRow("lock 65536") << F::Lock << "65536" << 1LL << QString();
        // A widget without a name of its own goes by the head of its line.
        QTest::newRow("name empty") << F::Name << "" << 0LL << "h_1";
        QTest::newRow("name") << F::Name << "door" << 0LL << "door";
        QTest::newRow("text") << F::Text << "a b" << 0LL << "a b";
        QTest::newRow("hex text") << F::HexText << "*Hex:4142" << 0LL << "AB";
        // The bytes are 41 00 41 42; the text stops at the 00, so the second A and the B are
        // dropped.
        QTest::newRow("hex text up to a zero byte") << F::HexText << "*Hex:41004142" << 0LL << "A";
        QTest::newRow("text without marker") << F::HexText << "plain" << 0LL << "plain";
        // clang-format on
    }
    void fieldForms()
    {
        QFETCH(LineForm, form);
        QFETCH(QString, field);
        QFETCH(qlonglong, number);
        QFETCH(QString, text);
        // The head h_1 is what the row "name empty" expects back.
        LineReader reader("h_1:" + field + ";");
        const FieldValue v = reader.next(form, FieldEnd::CommaOrSemicolon);
        // QCOMPARE wants both sides to have one type, so the number is widened to that of the
        // column.
        QCOMPARE(static_cast<qlonglong>(v.number), number);
        QCOMPARE(v.text, text);
    }

    void emptyValuesOfTheKind()
    {
        // A signed field that collects nothing, and a text, take the kind's empty values.
        LineReader reader("s_0:,abc;");
        QCOMPARE(reader.next(LineForm::SignedDecimal, FieldEnd::Comma, 100).number, 100);
        // None of the letters in "abc" is a digit or a sign, so the field counts as empty and
        // gives 100, not 0.
        QCOMPARE(reader.next(LineForm::SignedDecimal, FieldEnd::CommaOrSemicolon, 100).number, 100);
        QCOMPARE(reader.next(LineForm::Text, FieldEnd::Comma, 0, "none").text, QString("none"));
    }

    // A line that ends early gives every later field its empty value.
    void shortLine()
    {
        // There is no terminator after the 7: the end of the line closes the field, and the calls
        // after it find nothing left.
        LineReader reader("k_3:7");
        QCOMPARE(reader.head(), QString("k_3"));
        QCOMPARE(reader.next(LineForm::Decimal, FieldEnd::Comma).number, 7);
        QCOMPARE(reader.next(LineForm::Hex4, FieldEnd::Comma).number, 0);
        QCOMPARE(reader.next(LineForm::Address, FieldEnd::Comma).number, 0xFFFF);
        QCOMPARE(reader.next(LineForm::PairingLink, FieldEnd::CommaOrSemicolon).number, 0xFFFF);
        QCOMPARE(reader.next(LineForm::Text, FieldEnd::Comma).text, QString());
        QCOMPARE(reader.next(LineForm::Switch, FieldEnd::Comma).text, disable);
        // Even past the end the head is still known, so Name can fall back on it.
        QCOMPARE(reader.next(LineForm::Name, FieldEnd::Comma).text, QString("k_3"));
        QCOMPARE(reader.next(LineForm::Lock, FieldEnd::CommaOrSemicolon).number, 1);
    }

    void terminators()
    {
        // "," alone lets ";" into the field; "," or ";" stops at it; ";" alone passes ",".
        LineReader reader("a:x;y,z;w,v;u");
        QCOMPARE(reader.next(FieldEnd::Comma), QString("x;y"));
        QCOMPARE(reader.next(FieldEnd::CommaOrSemicolon), QString("z"));
        QCOMPARE(reader.next(FieldEnd::Semicolon), QString("w,v"));
        // The last field has no terminator and runs to the end of the line.
        QCOMPARE(reader.next(FieldEnd::Comma), QString("u"));
        QCOMPARE(reader.next(FieldEnd::Comma), QString());
    }

    void zeroByteEndsAField()
    {
        LineReader reader(QString("a:ab") + QChar(0) + "cd,ef;");
        QCOMPARE(reader.next(FieldEnd::Comma), QString("ab"));
        // The zero byte is used up like a terminator, so the next field starts right after it with
        // "cd".
        QCOMPARE(reader.next(FieldEnd::Comma), QString("cd"));
        QCOMPARE(reader.next(FieldEnd::CommaOrSemicolon), QString("ef"));
    }

    void headAndColons()
    {
        // Only the first ":" ends the head; a line without one has no fields.
        LineReader reader("t_1:*Hex:41,b");
        QCOMPARE(reader.head(), QString("t_1"));
        // The second colon stays in the field; otherwise the *Hex: marker of a first field would
        // be lost.
        QCOMPARE(reader.next(FieldEnd::Comma), QString("*Hex:41"));
        LineReader none("t_1,2,3");
        QCOMPARE(none.head(), QString());
        QCOMPARE(none.next(FieldEnd::Comma), QString());
        // With FieldsFromStart a line without a colon is all fields, so reading begins at its
        // first character.
        LineReader entry("a;b", unboundedFields, LineReader::NoColon::FieldsFromStart);
        QCOMPARE(entry.next(FieldEnd::Semicolon), QString("a"));
    }

    // An over-long field is cut to bound - 1 bytes without splitting a
    // character; the next field still starts after its terminator.
    // Many fields of one line, numbers after texts and the other way round,
    // numbers of other characters and past the bound: a field read in its
    // form is its text read, then decoded.
    void formsOfALineAsTheirTexts_data()
    {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<int>("bound");
        // The three rows hold ten fields each, while twelve forms are read, so the last two reads
        // are past the end of the line.
        QTest::newRow("ascii") << "12,0x1A,door,-5,,0x0003,2,*Hex:4142,0x9000,7" << shortFieldBound;
        const QString zhong(QChar(0x4E2D));
        // Full-width digits, an accented letter and a Chinese character stand where ASCII digits
        // are expected, so both ways of reading must skip or refuse them alike.
        QTest::newRow("other characters")
            << QString::fromUtf8("\xEF\xBC\x91\xEF\xBC\x92,0x") + zhong + "1A," + zhong
                   + QString::fromUtf8(",3\xC3\xA9,Enable,0x00\xC3\xA9") + "03,-" + zhong + "5,x,9,8"
            << shortFieldBound;
        // A bound of 16 keeps 15 bytes: fifteen of the forty nines, and five of the three-byte
        // characters, so the 5 behind them is never reached.
        QTest::newRow("past the bound") << QString("9").repeated(40) + "," + QString(30, QChar(0x4E2D)) + "5,0x"
                                               + QString("1").repeated(30) + ",a,b,c,d,e,f,g"
                                        << 16;
    }
    void formsOfALineAsTheirTexts()
    {
        QFETCH(QString, fields);
        QFETCH(int, bound);
        const QString line = "h_1:" + fields + ";";
        const QVector<LineForm> forms{LineForm::Decimal,       LineForm::Hex4,    LineForm::Name,
                                      LineForm::SignedDecimal, LineForm::Address, LineForm::PairingLink,
                                      LineForm::Lock,          LineForm::HexText, LineForm::PairingLink,
                                      LineForm::WholeDecimal,  LineForm::Colour,  LineForm::Decimal};
        // Two readers walk the same line in step. Both use the same terminator, so a difference
        // can only come from the decoding.
        LineReader inForm(line, bound);
        LineReader asText(line, bound);
        for (const LineForm form : forms) {
            // 77 and "none" are odd enough to show in the result when a field was taken as empty.
            const FieldValue read = inForm.next(form, FieldEnd::CommaOrSemicolon, 77, "none");
            // Decoding a text needs the head as well, for a Name field that is empty.
            const FieldValue decoded =
                decodeField(form, asText.next(FieldEnd::CommaOrSemicolon), asText.head(), 77, "none");
            QCOMPARE(static_cast<qlonglong>(read.number), static_cast<qlonglong>(decoded.number));
            QCOMPARE(read.text, decoded.text);
        }
    }

    void boundCutsOnACharacter_data()
    {
        // clang-format off
        QTest::addColumn<int>("bound");
        QTest::addColumn<int>("keptCharacters");
        // "ab" + 6,666 three-byte characters: 20,000 bytes.
        QTest::newRow("1,024") << shortFieldBound << 2 + 340;
        // Of 16,383 bytes "ab" takes 2, and 16,381 / 3 leaves room for 5460 whole characters, with
        // one byte unused. For 1,024 it is 1021 / 3, so 340.
        QTest::newRow("16,384") << longFieldBound << 2 + 5460;
        QTest::newRow("unbounded") << unboundedFields << 2 + 6666;
        // clang-format on
    }
    void boundCutsOnACharacter()
    {
        QFETCH(int, bound);
        QFETCH(int, keptCharacters);
        const QString longField = "ab" + QString(6666, QChar(0x4E2D));
        QCOMPARE(longField.toUtf8().size(), 20000);
        LineReader reader("t_0:" + longField + ",next;", bound);
        const QString kept = reader.next(FieldEnd::Comma);
        QCOMPARE(kept.size(), keptCharacters);
        QVERIFY(longField.startsWith(kept));
        // A bound of 0 stands for no limit.
        QVERIFY(bound == 0 || kept.toUtf8().size() <= bound - 1);
        // The part cut off is skipped, not handed out as the next field.
        QCOMPARE(reader.next(FieldEnd::CommaOrSemicolon), QString("next"));
    }

    void writer()
    {
        LineWriter line("x_2");
        // A negative Decimal is written with its sign, although reading the same form drops it.
        // Hex4 is padded to four digits and Colour to six.
        line.add(LineForm::Decimal, {-5, {}}).add(LineForm::Hex4, {0x20, {}}).add(LineForm::Colour, {0xB400, {}});
        line.add(LineForm::Address, {0xFFFF, {}}).add(LineForm::HexText, {0, "AB"}).add(LineForm::Lock, {1, {}});
        QCOMPARE(line.widgetLine(), QString("x_2:-5,0x0020,0x00B400,0xFFFF,*Hex:4142,1;"));
        // text() leaves the last separator as it was added, where widgetLine() ends the line with
        // a semicolon in its place.
        QCOMPARE(line.text(), QString("x_2:-5,0x0020,0x00B400,0xFFFF,*Hex:4142,1,"));
        LineWriter entry("Page0001");
        entry.add("a", ';').add("b", ';');
        QCOMPARE(entry.text(), QString("Page0001:a;b;"));
        // With no field there is no comma to replace, and the semicolon follows the colon.
        QCOMPARE(LineWriter("e").widgetLine(), QString("e:;"));
    }

    void hexTextRoundTrip()
    {
        // The text holds both separators. Written as hex digits they cannot end the field early.
        const QString text = QString::fromUtf8("温度,湿度;\"引号\"");
        LineWriter line("label_0");
        line.add(LineForm::HexText, {0, text}).add(LineForm::Lock, {2, {}});
        LineReader reader(line.widgetLine(), longFieldBound);
        QCOMPARE(reader.next(LineForm::HexText, FieldEnd::CommaOrSemicolon).text, text);
        QCOMPARE(reader.next(LineForm::Lock, FieldEnd::CommaOrSemicolon).number, 2);
    }

    void lineLists()
    {
        QStringList lines{"Page:;", "label_10:1;", "label_1:2;", "label_1:3;"};
        // label_10 stands first and begins with the same letters, so the whole head has to match.
        // Of two equal heads the first counts.
        QCOMPARE(widgetLineIndex(lines, "label_1"), 2);
        QCOMPARE(widgetLineIndex(lines, "label_2"), -1);
        putWidgetLine(lines, "label_1", "label_1:9;");
        // Only the first of the two label_1 lines is replaced; the second stays.
        QCOMPARE(lines, (QStringList{"Page:;", "label_10:1;", "label_1:9;", "label_1:3;"}));
        // A head that is not in the list yet is added at the end.
        putWidgetLine(lines, "label_2", "label_2:0;");
        QCOMPARE(lines.last(), QString("label_2:0;"));
    }
};

QTEST_GUILESS_MAIN(TestWidgetLine)
#include "tst_widgetline.moc"
