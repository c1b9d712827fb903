/*
 * Checks functions that turn setting texts into numeric codes, read numbers out of names and split
 * paths. The functions are called directly and the tests share no state: a _data() slot fills a
 * table, and the slot of the same name runs once for each row. Much of each table is about texts
 * that do not fit, since every lookup answers them with a fallback code and not with an error.
 * Changing a fallback or a code therefore shows up here as a failed row.
 */
#include "foundation/valuenames.h"

#include <QtTest>

class TestValueNames : public QObject {
    Q_OBJECT
private slots:
    void dataType_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        // Signed types carry 0x80 on top of the code of their unsigned partner: char 0x80 and
        // uchar 0x00, int 0x82 and uint 0x02.
        QTest::newRow("char") << "char" << 0x80;
        QTest::newRow("short") << "short" << 0x81;
        QTest::newRow("int") << "int" << 0x82;
        QTest::newRow("uchar") << "uchar" << 0x00;
        QTest::newRow("ushort") << "ushort" << 0x01;
        QTest::newRow("uint") << "uint" << 0x02;
        QTest::newRow("longlong") << "longlong" << 0x83;
        QTest::newRow("char_H8") << "char_H8" << 0x84;
        QTest::newRow("uchar_H8") << "uchar_H8" << 0x04;
        // Bit types are 0x40 plus the bit number, up to bit15 with 0x4F.
        QTest::newRow("bit0") << "bit0" << 0x40;
        QTest::newRow("bit9") << "bit9" << 0x49;
        QTest::newRow("bit15") << "bit15" << 0x4F;
        // Unlisted names get 0x01, the code of ushort, so a caller can't tell the two apart. Case
        // and blanks count: "Int" and " int" are unlisted.
        QTest::newRow("bit16 unlisted") << "bit16" << 0x01;
        QTest::newRow("other case") << "Int" << 0x01;
        QTest::newRow("unlisted") << "uint16" << 0x01;
        QTest::newRow("blank around") << " int" << 0x01;
        QTest::newRow("empty") << "" << 0x01;
        // clang-format on
    }
    void dataType()
    {
        QFETCH(QString, name);
        QFETCH(int, code);
        QCOMPARE(dataTypeCode(name), code);
    }

    void imageFormat_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::newRow("RGB565") << "RGB565" << 0;
        // Two names share code 0, so a code can't be turned back into one name.
        QTest::newRow("RGB888 shares 565") << "RGB888" << 0;
        QTest::newRow("softpng") << "softpng" << 1;
        QTest::newRow("aRGB4444") << "aRGB4444" << 2;
        QTest::newRow("RGB565_zip") << "RGB565_zip" << 3;
        QTest::newRow("softpng_zip") << "softpng_zip" << 4;
        QTest::newRow("aRGB4444_zip") << "aRGB4444_zip" << 5;
        QTest::newRow("aRGB8888") << "aRGB8888" << 6;
        QTest::newRow("jpg") << "jpg" << 7;
        QTest::newRow("aRGB8565") << "aRGB8565" << 8;
        QTest::newRow("ZoomIN") << "ZoomIN" << 9;
        // The fallback 32 lies outside the listed codes 0 to 9, so here an unknown name can be
        // recognised.
        QTest::newRow("png unlisted") << "png" << 32;
        QTest::newRow("case") << "rgb565" << 32;
        // clang-format on
    }
    void imageFormat()
    {
        QFETCH(QString, name);
        QFETCH(int, code);
        QCOMPARE(imageFormatCode(name), code);
    }

    void indexLookups_data()
    {
        // clang-format off
        QTest::addColumn<QString>("lookup");
        // Chooses the function through the table in indexLookups().
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::newRow("align B-Right") << "alignment" << "B-Right" << 8;
        QTest::newRow("align T-Middle") << "alignment" << "T-Middle" << 4;
        // Falls back to 0, which is also a regular index, so an unknown text can't be told from
        // the first entry.
        QTest::newRow("align unlisted") << "alignment" << "Centre" << 0;
        QTest::newRow("halign Right") << "halign" << "Right" << 2;
        // A text that belongs to the larger alignment list is unknown to this one.
        QTest::newRow("halign only three") << "halign" << "T-Left" << 0;
        QTest::newRow("direction D_to_U") << "direction" << "D_to_U" << 3;
        QTest::newRow("direction unlisted") << "direction" << "up" << 0;
        // Only the two Vertical texts are expected to give 0. Other texts, the empty one and
        // "vertical" among them, give 1.
        QTest::newRow("scroll Vertical-Loop") << "scroll" << "Vertical-Loop" << 0;
        QTest::newRow("scroll Vertical") << "scroll" << "Vertical" << 0;
        QTest::newRow("scroll Horizontal-Loop") << "scroll" << "Horizontal-Loop" << 1;
        QTest::newRow("scroll Horizontal") << "scroll" << "Horizontal" << 1;
        QTest::newRow("scroll other") << "scroll" << "vertical" << 1;
        QTest::newRow("scroll empty") << "scroll" << "" << 1;
        QTest::newRow("digit IconNum") << "digit" << "IconNum" << 2;
        QTest::newRow("digit unlisted") << "digit" << "null" << 0;
        QTest::newRow("rtc Week") << "rtc" << "Week" << 7;
        QTest::newRow("rtc MM/DD/") << "rtc" << "MM/DD/" << 11;
        QTest::newRow("rtc unlisted") << "rtc" << "DD/MM" << 0;
        QTest::newRow("timer SS") << "timer" << "SS" << 4;
        QTest::newRow("timer unlisted") << "timer" << "null" << 0;
        QTest::newRow("gif Run") << "gif" << "Run" << 0;
        QTest::newRow("gif RunOnce") << "gif" << "RunOnce" << 3;
        // Here the fallback is 2 and not 0, since 0 is the code of Run.
        QTest::newRow("gif unlisted falls to Disappear") << "gif" << "runonce" << 2;
        QTest::newRow("gif empty") << "gif" << "" << 2;
        QTest::newRow("video RepeatPlay") << "video" << "RepeatPlay" << 4;
        QTest::newRow("video unlisted") << "video" << "Play" << 0;
        QTest::newRow("needle Icon") << "needle" << "Icon" << 5;
        QTest::newRow("needle unlisted") << "needle" << "3D" << 0;
        // clang-format on
    }
    void indexLookups()
    {
        QFETCH(QString, lookup);
        QFETCH(QString, name);
        QFETCH(int, code);
        // Plain function pointers work because the functions share one signature. The table is
        // static, so it is built once for all rows.
        static const QHash<QString, int (*)(const QString &)> lookups{
            {"alignment", alignmentIndex}, {"halign", horizontalAlignmentIndex},
            {"direction", directionIndex}, {"scroll", scrollAxisIndex},
            {"digit", digitModeIndex},     {"rtc", rtcFormatIndex},
            {"timer", timerFormatIndex},   {"gif", gifEndModeIndex},
            {"video", videoModeIndex},     {"needle", needleTypeIndex},
        };
        // value() gives a null pointer for an unknown key, so the lookup column must hold one of
        // the keys above.
        QCOMPARE(lookups.value(lookup)(name), code);
    }

    void switchTexts()
    {
        QVERIFY(isEnableText("Enable"));
        QVERIFY(!isEnableText("enable"));
        QVERIFY(!isEnableText("ENABLE"));
        // The whole text has to match: a trailing blank is enough to make it false.
        QVERIFY(!isEnableText("Enable "));
        QVERIFY(!isEnableText(""));
        QVERIFY(isTrueText("true"));
        QVERIFY(!isTrueText("True"));
        QVERIFY(!isTrueText(" true"));
    }

    void numbersInNames_data()
    {
        // clang-format off
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // The rows fit one rule: of the first five characters, read up to a "_", exactly four must
        // be digits. "0012_" and "a0012" have four, "12345" has five, and "00_12" stops after two.
        QTest::newRow("four: name") << "four" << "0012_back.png" << 12;
        QTest::newRow("four: bare") << "four" << "0012.png" << 12;
        QTest::newRow("four: five digits") << "four" << "12345.png" << -1;
        QTest::newRow("four: three then _") << "four" << "001_x.png" << -1;
        QTest::newRow("four: letter first") << "four" << "a0012.png" << 12;
        QTest::newRow("four: _ before fourth") << "four" << "00_12.png" << -1;
        QTest::newRow("four: 9999") << "four" << "9999" << 9999;
        QTest::newRow("four: short") << "four" << "12" << -1;
        QTest::newRow("four: empty") << "four" << "" << -1;
        // The first five characters hold only three digits, and the 3 further on is not looked at.
        QTest::newRow("four: digit after five") << "four" << "ab012x3" << -1;
        // Here exactly two digits are wanted. A third one right behind them, as in "123.bin",
        // makes the name invalid.
        QTest::newRow("two: font id") << "two" << "05_song.bin" << 5;
        QTest::newRow("two: one digit") << "two" << "5_x.bin" << -1;
        QTest::newRow("two: three digits") << "two" << "123.bin" << -1;
        QTest::newRow("two: empty") << "two" << "" << -1;
        QTest::newRow("any: widget") << "any" << "label_12" << 12;
        QTest::newRow("any: kind with digits") << "any" << "pngNumber_7" << 7;
        QTest::newRow("any: page") << "any" << "Page0003" << 3;
        // At most eight digits are taken, so the ninth is dropped without an error.
        QTest::newRow("any: nine digits") << "any" << "a123456789" << 12345678;
        QTest::newRow("any: zero") << "any" << "x0" << 0;
        // No digit at all gives -1, which keeps it apart from a real 0 as in "x0".
        QTest::newRow("any: none") << "any" << "label_" << -1;
        // Digits are joined across other characters, so a name with digits in two places yields
        // one combined number.
        QTest::newRow("any: scattered") << "any" << "1a2b3" << 123;
        QTest::newRow("any: non-ascii digits skipped") << "any" << QString::fromUtf8("页٣4") << 4;
        // clang-format on
    }
    void numbersInNames()
    {
        QFETCH(QString, reader);
        QFETCH(QString, text);
        QFETCH(int, value);
        // The last branch takes any other reader name, so a mistyped one would run numberInText().
        if (reader == "four") QCOMPARE(leadingFourDigitNumber(text), value);
        else if (reader == "two") QCOMPARE(leadingTwoDigitNumber(text), value);
        else QCOMPARE(numberInText(text), value);
    }

    void digitCharacters_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // A sign is just another skipped character, so the result is never negative here.
        QTest::newRow("minus skipped") << "-20" << 20;
        QTest::newRow("letters skipped") << "1a2" << 12;
        QTest::newRow("none") << "abc" << 0;
        QTest::newRow("int max") << "2147483647" << 2147483647;
        // One above the largest int gives 0, the same as a text without digits, so 0 alone does
        // not say which it was.
        QTest::newRow("too big") << "2147483648" << 0;
        QTest::newRow("many digits") << "99999999999999999999999" << 0;
        // The value decides and not the length: 15 digits are fine while the number fits.
        QTest::newRow("leading zeros fit") << "000000000000012" << 12;
        // clang-format on
    }
    void digitCharacters()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(digitCharactersToInt(text), value);
    }

    void paths_data()
    {
        // clang-format off
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("file");
        // The cut is behind the last "/", which stays with the directory. In each row dir and file
        // joined give the path again, and either may be empty.
        QTest::newRow("root") << "/" << "/" << "";
        QTest::newRow("relative") << "a/b" << "a/" << "b";
        QTest::newRow("drive") << "C:/x/y.txt" << "C:/x/" << "y.txt";
        QTest::newRow("ends in slash") << "C:/x/" << "C:/x/" << "";
        QTest::newRow("no slash") << "y.txt" << "" << "y.txt";
        QTest::newRow("empty") << "" << "" << "";
        // Only "/" separates, so a backslash stays part of the directory or the file name.
        QTest::newRow("backslash is ordinary") << "a\\b/c\\d" << "a\\b/" << "c\\d";
        // Linux paths run to 4096 characters: no part is cut.
        QTest::newRow("long dir") << QString(1024, 'd') + "/f" << QString(1024, 'd') + "/" << "f";
        QTest::newRow("short dir") << QString(1023, 'd') + "/f" << QString(1023, 'd') + "/" << "f";
        QTest::newRow("long name") << "d/" + QString(1025, 'f') << "d/" << QString(1025, 'f');
        QTest::newRow("very long path") << QString(3000, 'd') + "/" + QString(255, 'f') << QString(3000, 'd') + "/"
                                        << QString(255, 'f');
        // clang-format on
    }
    void paths()
    {
        QFETCH(QString, path);
        QFETCH(QString, dir);
        QFETCH(QString, file);
        QCOMPARE(dirPartOfPath(path), dir);
        QCOMPARE(fileNameOfPath(path), file);
    }
};

// These functions need no application object, so the variant without one is enough.
QTEST_APPLESS_MAIN(TestValueNames)
#include "tst_valuenames.moc"
