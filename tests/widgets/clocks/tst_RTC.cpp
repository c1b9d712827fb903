// The digital clock's own rules; what every kind shares is the conformance
// test's (tests/widgets/tst_kindconformance.cpp).
#include "flashbuild/buildstate.h"
#include "foundation/common/binio.h"
#include "foundation/common/hextext.h"
#include "foundation/edition.h"
#include "foundation/foundationstate.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "project/nextaddress.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/kindfixture.h"
#include "support/linefields.h"
#include "support/paracells.h"
#include "support/pictureink.h"
#include "widgets/clocks/RTC.h"
#include "widgets/slottables.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

namespace {

// The digital clock's default line, with the rectangle from init. Its index is 2 because newClock
// occupies slots 0 and 1 first. Tests vary it through lineWith and follow it through reader,
// table, canvas text, preview and the two kinds of record. The previews need numbered picture
// files as well, written by writeSet into the fixture's project; their colours and widths let
// shownGlyphs read back from a painted image which pictures were used.
const QString newLine = "RTC_2:0xFFFF,2,100,40,160,32,,,YY/MM/DD HH:MM:SS,RTC_2,0xFFFF,1;";

// Field numbers of the line (1-based).
enum Field {
    ParameterAddr = 1,
    ParameterLength = 2,
    X = 3,
    Y = 4,
    FirstIcon = 7,
    LastIcon = 8,
    DisplayFormat = 9,
    Name = 10,
    Link = 11,
    Lock = 12,
};

// As a field left out of the map falls back to newLine's text, an expected line can also show that
// a value was cleared, as readBack does with the link.
QString lineWith(const QMap<int, QString> &fields)
{
    return lineWithFields(newLine, fields);
}

// One entry for both builders: the flash record by default, the vice page record when vice is set.
// Either one also writes the parameter block into variableImage if the line has an address.
QByteArray recordOf(const QString &line, bool vice = false, int *count = nullptr)
{
    QByteArray record;
    RecordWriter out(record, 64);
    const int n = vice ? RTC_VicePageRecord(out, line) : RTC_FlashRecord(out, line);
    if (count) *count = n;
    return record;
}

// The set's pictures 0100..0120: a colour of their own, digits 10 wide,
// the separators 4 (time), 6 (year), 5 (month) and 7 (day), the weekdays 12.
QRgb colourOf(int number)
{
    // The red channel carries the picture's number: 100 gives 10 and 120 gives 30. shownGlyphs
    // adds the 90 back.
    return qRgb(number - 90, 100, 50);
}
// The four separators differ in width so that a wrong or missing one changes the total width of a
// preview.
int widthOf(int number)
{
    switch (number - 100) {
    case 10: return 4;
    case 11: return 6;
    case 12: return 5;
    case 13: return 7;
    default: return number - 100 < 10 ? 10 : 12;
    }
}
// Hour, minute and second are below 10, so a lost leading zero shows in texts and previews.
const QDateTime friday(QDate(2024, 3, 1), QTime(9, 5, 7));

// What a preview shows along row 0: the numbers of the pictures drawn, one
// a picture, and "_n" for n transparent columns.
QString shownGlyphs(const QImage &image)
{
    // Steps by the width belonging to the number just read, not by a change of colour, so two
    // equal digits side by side count as two pictures. It depends on the pictures being opaque and
    // drawn unscaled.
    QStringList shown;
    int x = 0, gap = 0;
    while (x < image.width()) {
        const QRgb p = image.pixel(x, 0);
        if (qAlpha(p) == 0) {
            ++gap;
            ++x;
            continue;
        }
        if (gap) shown << "_" + QString::number(gap);
        gap = 0;
        const int number = qRed(p) + 90;
        shown << QString::number(number);
        x += widthOf(number);
    }
    // Blank columns at the right edge are reported too, which is how a width that is counted but
    // not drawn becomes visible.
    if (gap) shown << "_" + QString::number(gap);
    return shown.join(' ');
}

} // namespace

class TestRTC : public QObject {
    Q_OBJECT

    std::unique_ptr<KindFixture> fixture;

    // Names are padded to four digits, so 100 becomes "0100_g.png". A narrower range leaves the
    // set incomplete on purpose.
    void writeSet(int from = 100, int to = 120)
    {
        for (int n = from; n <= to; ++n)
            fixture->writePicture(QString("%1_g.png").arg(n, 4, 10, QChar('0')), widthOf(n), 20, colourOf(n));
    }
    // Names the pictures but does not create them; writeSet has to run before a preview can find
    // them.
    RTCRecord setRecord(const QString &format)
    {
        RTCRecord r = RTC_FromCfgLine(newLine);
        r.firstIcon = "0100_g.png";
        r.lastIcon = "0120_g.png";
        r.displayFormat = format;
        return r;
    }

private slots:
    void init()
    {
        // Makes sure an old fixture is gone before make_unique builds the next.
        fixture.reset();
        fixture = std::make_unique<KindFixture>();
        newWidgetRect = QRect(100, 40, 160, 32);
        nextWriteAddress = 0x0040;
        RTCEditRecord = RTCRecord();
    }
    void cleanup()
    {
        fixture.reset();
        languageIndex = 0;
        // Set back here and not at the end of olderEdition, because a failing QCOMPARE returns
        // from the test at once while cleanup still runs.
        edition = Edition::Plantor;
    }

    // --- New, reader ----------------------------------------------------------

    void newClock()
    {
        QLabel taken;
        // Any label marks a slot as used; with 0 and 1 taken the new clock must go to slot 2.
        RTCWidgets[0] = RTCWidgets[1] = &taken;
        QCOMPARE(RTC_New(fixture->canvas()), 1);
        QCOMPARE(RTC_ToCfgLine(RTCEditRecord), newLine);
        QCOMPARE(nextWriteAddress, 0x0040u);
        // The label shows the current time, so only the shape of the text can be checked.
        QVERIFY(
            QRegularExpression("^\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(RTCWidgets[2]->text()).hasMatch());
        // The label is local to this test, so the table must not keep pointers to it.
        RTCWidgets[0] = RTCWidgets[1] = nullptr;
    }

    void storedLine()
    {
        // Values differ from the defaults where possible: the name is not the prefix, and lock 2
        // is kept as it is. The minus of -5 is lost, as X reads 5.
        const RTCRecord r = RTC_FromCfgLine("RTC_4:0x0100,2,-5,10,160,32,a.png,b.png,MM:SS,Clock,0x0003,2;");
        QCOMPARE(r.parameterAddr, uint16_t(0x0100));
        QCOMPARE(r.parameterLength, uint16_t(2));
        QCOMPARE(r.X, int16_t(5));
        QCOMPARE(r.firstIcon, QString("a.png"));
        QCOMPARE(r.lastIcon, QString("b.png"));
        QCOMPARE(r.displayFormat, QString("MM:SS"));
        QCOMPARE(r.name, QString("Clock"));
        QCOMPARE(r.pairingLink, uint16_t(3));
        QCOMPARE(r.lock, uint16_t(2));
    }

    void reader_data()
    {
        // clang-format off
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        // A link is limited to 0x7FFF, but 0xFFFF stays the value for no link.
        QTest::newRow("link above 0x7FFF") << int(Link) << "0x9000" << "0x7FFF";
        // Unlike an address, a link without "0x" reads as 0xFFFF and not as 0, so broken text does
        // not pair the clock with link 0.
        QTest::newRow("link without x") << int(Link) << "12" << "0xFFFF";
        QTest::newRow("empty link") << int(Link) << "" << "0xFFFF";
        QTest::newRow("parameterAddr without x") << int(ParameterAddr) << "200" << "0x0000";
        QTest::newRow("empty parameterAddr") << int(ParameterAddr) << "" << "0xFFFF";
        QTest::newRow("parameterLength") << int(ParameterLength) << "7" << "7";
        // The reader keeps a format it does not know; such a text only turns into code 0 when the
        // record is built.
        QTest::newRow("any format text") << int(DisplayFormat) << "hh:mm" << "hh:mm";
        QTest::newRow("empty name") << int(Name) << "" << "RTC_2";
        QTest::newRow("lock 0") << int(Lock) << "0" << "1";
        // clang-format on
    }
    void reader()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, written);
        QCOMPARE(RTC_ToCfgLine(RTC_FromCfgLine(lineWith({{field, text}}))), lineWith({{field, written}}));
    }

    // Only a "," ends a picture name.
    void pictureNamesEndAtComma()
    {
        // The ";" inside the first name does not end the line, and the fields after it stay in
        // place.
        const RTCRecord r = RTC_FromCfgLine("RTC_1:0xFFFF,2,1,2,3,4,0001;a.png,0030.png,Week,n,0xFFFF,1;");
        QCOMPARE(r.firstIcon, QString("0001;a.png"));
        QCOMPARE(r.displayFormat, QString("Week"));
    }

    // The older edition's line ends with the name.
    void olderEdition()
    {
        edition = Edition::Tervain;
        const RTCRecord r = RTC_FromCfgLine("RTC_1:0xFFFF,2,1,2,3,4,,,HH:MM,Time;");
        QCOMPARE(r.name, QString("Time"));
        // The line has no link and no lock; lock then defaults to 1, and writing leaves both
        // fields out again.
        QCOMPARE(r.lock, uint16_t(1));
        QCOMPARE(RTC_ToCfgLine(r), QString("RTC_1:0xFFFF,2,1,2,3,4,,,HH:MM,Time;"));
        int count = 0;
        const QByteArray flash = recordOf("RTC_1:0xFFFF,2,1,2,3,4,0012_a.png,0032_a.png,HH:MM,Time;", false, &count);
        // Two bytes shorter than the usual 16, as the link is missing. The length byte is 09
        // accordingly, and the format code 05 for HH:MM comes last.
        QCOMPARE(count, 14);
        QCOMPARE(hexOf(flash), QString("06 00 FF FF 09 01 00 02 00 0C 00 20 00 05"));
    }

    // --- Table ----------------------------------------------------------------

    void tableRows()
    {
        // parameterLength, the link and lock have no row. Later tests rely on this order: 2 is X,
        // 6 and 7 are the icons, 8 is the format.
        RTC_FillParaTable(RTC_FromCfgLine(newLine));
        QCOMPARE(columnTexts(*paraModel, 0),
                 QStringList({"name", "parameterAddr", "X", "Y", "W", "H", "firstIcon", "lastIcon", "displayFormat"}));
        QCOMPARE(columnTexts(*paraModel, 1),
                 QStringList({"RTC_2", "0xFFFF", "100", "40", "160", "32", "", "", "YY/MM/DD HH:MM:SS"}));
    }

    // The read-back keeps parameterLength and clears the link; a format with
    // ":" is taken, and the label shows the time in it.
    void readBack()
    {
        // Puts a label into slot 2, which the read-back then updates.
        QCOMPARE(RTC_Restore(lineWith({{ParameterLength, "5"}, {Link, "0x0004"}}), fixture->canvas()), QString());
        RTCEditRecord = RTC_FromCfgLine(lineWith({{ParameterLength, "5"}, {Link, "0x0004"}}));
        RTC_FillParaTable(RTCEditRecord);
        setParaCell(8, "MM:SS");
        setParaCell(2, "-20");
        RTC_FromParaTable(*paraModel);
        // Link is not in the map, so newLine's 0xFFFF is expected in place of 0x0004.
        // parameterLength has no row and comes from RTCEditRecord.
        QCOMPARE(RTC_ToCfgLine(RTCEditRecord), lineWith({{ParameterLength, "5"}, {X, "20"}, {DisplayFormat, "MM:SS"}}));
        QVERIFY(QRegularExpression("^\\d\\d:\\d\\d$").match(RTCWidgets[2]->text()).hasMatch());
        QCOMPARE(RTCWidgets[2]->geometry(), QRect(20, 40, 160, 32));
    }

    void cellEditors()
    {
        RTCEditRecord = RTC_FromCfgLine(newLine);
        const auto editorOf = RTCKind.functions->cellEditor;
        // The two icon rows are the ends of one range, and each names the other's key so that its
        // editor can find the opposite end.
        QCOMPARE(int(editorOf(6)->editor), int(CellEditor::NumberedImage));
        QCOMPARE(int(editorOf(6)->end), int(IconEnd::First));
        QCOMPARE(QString(editorOf(6)->otherEndKey), QString("lastIcon"));
        QCOMPARE(int(editorOf(7)->end), int(IconEnd::Last));
        QCOMPARE(QString(editorOf(7)->otherEndKey), QString("firstIcon"));
        QCOMPARE(int(editorOf(8)->menu), int(OptionMenu::DateTimeFormat));
        for (int row : {0, 1, 2, 3, 4, 5}) QVERIFY2(!editorOf(row), qPrintable(QString::number(row)));
    }

    // --- Canvas text ----------------------------------------------------------------

    void dateTimeText_data()
    {
        // clang-format off
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "2024/03/01 09:05:07";
        QTest::newRow("1") << 1 << "2024/03/01";
        QTest::newRow("2") << 2 << "2024/03";
        QTest::newRow("3") << 3 << "03/01";
        QTest::newRow("4") << 4 << "09:05:07";
        QTest::newRow("5") << 5 << "09:05";
        QTest::newRow("6") << 6 << "05:07";
        // Codes 8 and 11 give the same text as 0 and 3. Codes outside the known range, such as 12
        // and -1, fall back to the full date and time.
        QTest::newRow("8") << 8 << "2024/03/01 09:05:07";
        QTest::newRow("11") << 11 << "03/01";
        QTest::newRow("12") << 12 << "2024/03/01 09:05:07";
        QTest::newRow("-1") << -1 << "2024/03/01 09:05:07";
        // clang-format on
    }
    void dateTimeText()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(RTC_DateTimeText(code, friday), text);
    }

    void weekdayText()
    {
        const QDateTime monday(QDate(2024, 3, 4), QTime(12, 0));
        // The weekday's name depends on the system's language, so the expected text is asked from
        // the same locale; in Qt day 1 is Monday.
        QCOMPARE(RTC_DateTimeText(7, monday), QLocale::system().dayName(1, QLocale::ShortFormat));
    }

    // --- Preview ------------------------------------------------------------------

    void preview_data()
    {
        // clang-format off
        QTest::addColumn<QString>("format");
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("glyphs");
        QTest::addColumn<int>("width");
        // Four digits of 10 and the time separator of 4 make 44.
        QTest::newRow("HH:MM") << "HH:MM" << QDateTime(QDate(2026, 12, 14), QTime(9, 5)) << "100 109 110 100 105" << 44;
        QTest::newRow("YY/MM/DD/") << "YY/MM/DD/" << QDateTime(QDate(2026, 12, 14), QTime(9, 5))
                                   << "102 100 102 106 111 101 102 112 101 104 113" << 98;
        // The date and the time 20 pixels apart, as the module draws them.
        QTest::newRow("YY/MM/DD HH:MM:SS") << "YY/MM/DD HH:MM:SS" << friday
            << "102 100 102 104 111 100 103 112 100 101 _20 100 109 110 100 105 110 100 107" << 179;
        QTest::newRow("YY/MM/DD/HH:MM:SS") << "YY/MM/DD/HH:MM:SS" << friday
            << "102 100 102 104 111 100 103 112 100 101 113 _20 100 109 110 100 105 110 100 107" << 186;
        // The month's separator is not drawn, but its 5 columns are still counted: 40 + 6 + 20 + 5
        // = 71, the same width as "YY/MM/".
        QTest::newRow("YY/MM") << "YY/MM" << friday << "102 100 102 104 111 100 103 _5" << 71;
        QTest::newRow("YY/MM/") << "YY/MM/" << friday << "102 100 102 104 111 100 103 112" << 71;
        QTest::newRow("MM/DD") << "MM/DD" << friday << "100 103 112 100 101" << 45;
        QTest::newRow("MM/DD/") << "MM/DD/" << friday << "100 103 112 100 101 113" << 52;
        QTest::newRow("HH:MM:SS") << "HH:MM:SS" << friday << "100 109 110 100 105 110 100 107" << 68;
        QTest::newRow("MM:SS") << "MM:SS" << friday << "100 105 110 100 107" << 44;
        // Formats are matched with their case, so "hh:mm" is unknown and shown as the full date
        // and time.
        QTest::newRow("other text") << "hh:mm" << friday
            << "102 100 102 104 111 100 103 112 100 101 _20 100 109 110 100 105 110 100 107" << 179;
        // The weekday pictures start at place 14 with Sunday: Monday is 100 + 14 + 1 = 115.
        QTest::newRow("Week on a Monday") << "Week" << QDateTime(QDate(2024, 3, 4), QTime(1, 0)) << "115" << 12;
        QTest::newRow("Week on a Sunday") << "Week" << QDateTime(QDate(2024, 3, 3), QTime(1, 0)) << "114" << 12;
        // clang-format on
    }
    void preview()
    {
        QFETCH(QString, format);
        QFETCH(QDateTime, at);
        QFETCH(QString, glyphs);
        QFETCH(int, width);
        writeSet();
        // The time is passed in, so a preview can be compared glyph by glyph.
        const QImage image = RTC_PaintAt(setRecord(format), at);
        QCOMPARE(image.size(), QSize(width, 20));
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(shownGlyphs(image), glyphs);
    }

    void previewFallbacks_data()
    {
        // clang-format off
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("format");
        // Each row spoils one end of the range while the set itself is complete, so the fallback
        // comes from the names alone.
        QTest::newRow("first not in the folder") << "0099_g.png" << "0120_g.png" << "HH:MM";
        QTest::newRow("empty first") << "" << "0120_g.png" << "Week";
        QTest::newRow("path") << "../Icon/0100_g.png" << "0120_g.png" << "HH:MM";
        QTest::newRow("last too low") << "0100_g.png" << "0110_g.png" << "HH:MM";
        QTest::newRow("last without a number") << "0100_g.png" << "last.png" << "MM:SS";
        // clang-format on
    }
    void previewFallbacks()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, format);
        writeSet();
        RTCRecord r = setRecord(format);
        r.firstIcon = first;
        r.lastIcon = last;
        const QImage image = RTC_PaintAt(r, friday);
        // The fallback is a 20 x 20 transparent image, neither null nor the record's 160 x 32.
        QCOMPARE(image.size(), QSize(20, 20));
        QVERIFY(isWhollyTransparent(image));
    }

    // "Week" takes no notice of lastIcon; a weekday without its picture is
    // no picture at all.
    void weekdayPictures()
    {
        writeSet();
        RTCRecord r = setRecord("Week");
        // A last icon this low would spoil the other formats. Friday is day 5, so 100 + 14 + 5 =
        // 119 is still found.
        r.lastIcon = "0101_g.png";
        QCOMPARE(shownGlyphs(RTC_PaintAt(r, friday)), QString("119"));
        QFile::remove(projectDir + "Icon/0119_g.png");
        // A null image here, unlike the transparent one previewFallbacks expects.
        QVERIFY(RTC_PaintAt(r, friday).isNull());
    }

    // Without its day separator the set moves up by one place: no separator
    // is drawn, its width counted as the year's.
    void withoutDaySeparator()
    {
        writeSet();
        QFile::remove(projectDir + "Icon/0113_g.png");
        const QImage nine = RTC_PaintAt(setRecord("YY/MM/DD/"), friday);
        // 80 for the digits, 6 and 5 for the two separators drawn, and the year's 6 in place of
        // the missing 7: 97 instead of the 98 of a complete set.
        QCOMPARE(nine.width(), 97);
        QCOMPARE(shownGlyphs(nine), QString("102 100 102 104 111 100 103 112 100 101 _6"));
        // With a time behind the date the counted width does not open a gap between them; it is
        // left over at the right edge.
        QCOMPARE(shownGlyphs(RTC_PaintAt(setRecord("YY/MM/DD/HH:MM:SS"), friday)),
                 QString("102 100 102 104 111 100 103 112 100 101 _20 100 109 110 100 105 110 100 107 _6"));
    }

    // The glyphs are taken by place in the listing: places past its end draw
    // nothing and the rest close up.
    void setAtTheListingsEnd()
    {
        writeSet(100, 105);
        // For 09:05 the 9 and the separator are past the end of six pictures, leaving 0, 0 and 5.
        // The image is still four digits wide, hence 10 blank columns. The file named by lastIcon
        // does not exist here; its number is enough.
        QCOMPARE(shownGlyphs(RTC_PaintAt(setRecord("HH:MM"), friday)), QString("100 100 105 _10"));
    }

    // --- Records --------------------------------------------------------------------

    void newClockRecord()
    {
        int count = 0;
        variableImage.fill(char(0xEE));
        // After the address comes 0B = 11, the bytes that follow: X 100, Y 40, both icons as
        // 0xFFFF, format code 00 and the link, 2 + 2 + 4 + 1 + 2.
        QCOMPARE(hexOf(recordOf(newLine, false, &count)), QString("06 00 FF FF 0B 64 00 28 00 FF FF FF FF 00 FF FF"));
        QCOMPARE(count, rtcRecordBytes);
        QCOMPARE(variableImage.count(char(0xEE)), variableImage.size());
        QCOMPARE(compileErrorLog, QString());
    }

    void corner_data()
    {
        // clang-format off
        QTest::addColumn<int>("rotation");
        QTest::addColumn<QString>("bytes");
        // Only the point X 100, Y 40 is turned, without taking the size off as the analog clock
        // does. Rotation 1 gives 480 - 40 = 440 and 100; rotation 2 gives 480 - 100 = 380 and 440;
        // rotation 3 gives 40 and 380.
        QTest::newRow("0") << 0 << "64 00 28 00";
        QTest::newRow("1") << 1 << "B8 01 64 00";
        QTest::newRow("2") << 2 << "7C 01 B8 01";
        QTest::newRow("3") << 3 << "28 00 7C 01";
        // clang-format on
    }
    void corner()
    {
        QFETCH(int, rotation);
        QFETCH(QString, bytes);
        screenRotation = uint8_t(rotation);
        rotatePanelWidth = 480;
        QCOMPARE(hexOf(recordOf(newLine).mid(5, 4)), bytes);
    }

    void fields_data()
    {
        // clang-format off
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("bytes"); // 9..13
        // Icon numbers are low byte first, 12 as 0C 00 and 32 as 20 00, followed by the format
        // code.
        QTest::newRow("numbered") << "0012_digit0.png" << "0032_week6.png" << "HH:MM" << "0C 00 20 00 05";
        QTest::newRow("without numbers") << "clock.png" << "" << "Week" << "FF FF FF FF 07";
        // An unknown format gets code 0, the full date and time, in agreement with the preview.
        QTest::newRow("other text") << "0012_a.png" << "0032_a.png" << "hh:mm" << "0C 00 20 00 00";
        QTest::newRow("MM/DD/") << "0012_a.png" << "0032_a.png" << "MM/DD/" << "0C 00 20 00 0B";
        // clang-format on
    }
    void fields()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, format);
        QFETCH(QString, bytes);
        QCOMPARE(hexOf(recordOf(lineWith({{FirstIcon, first}, {LastIcon, last}, {DisplayFormat, format}})).mid(9, 5)),
                 bytes);
    }

    // The block fills exactly five words; the vice record writes the same.
    void parameterBlock()
    {
        const QString line = lineWith({{ParameterAddr, "0x0100"}, {FirstIcon, "0012_a.png"}, {Link, "0x0003"}});
        variableImage.fill(char(0xEE));
        const QByteArray flash = recordOf(line);
        // Byte 0x200 holds 09, not the flash record's 0B, since the block leaves out the two link
        // bytes. 1 + 9 bytes fill the five words, and the EE on either side shows that nothing
        // beyond them was touched.
        QCOMPARE(hexOf(variableImage.mid(0x1FF, 12)), "EE 09 " + hexOf(flash.mid(5, 9)) + " EE");
        const QByteArray written = variableImage;
        // The image is filled again so that the comparison proves the vice record's own write and
        // not the bytes left by the flash record.
        variableImage.fill(char(0xEE));
        int count = 0;
        const QByteArray vice = recordOf(line, true, &count);
        QCOMPARE(count, 16);
        QCOMPARE(variableImage, written);
        // The vice record puts two bytes in front and drops the link at the end, so it also comes
        // to 16 bytes. The flash record's length byte moves from offset 4 to 6 and keeps its value
        // 11.
        QCOMPARE(hexOf(vice), "03 00 " + hexOf(flash.left(14)));
        QCOMPARE(uint8_t(vice.at(6)), uint8_t(11));
    }

    void blockLimit_data()
    {
        // clang-format off
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("fits");
        // Five words end exactly at the limit: 0x7FFB + 5 = 0x8000 words for 65536 bytes, and
        // 0x5FFB + 5 = 0x6000 words for 49152.
        QTest::newRow("0x7FFB") << "0x7FFB" << 65536 << true;
        QTest::newRow("0x7FFC") << "0x7FFC" << 65536 << false;
        QTest::newRow("Modbus 0x5FFB") << "0x5FFB" << 49152 << true;
        QTest::newRow("Modbus 0x5FFC") << "0x5FFC" << 49152 << false;
        // clang-format on
    }
    void blockLimit()
    {
        QFETCH(QString, address);
        QFETCH(int, size);
        QFETCH(bool, fits);
        variableImageSize = size;
        const QString line = lineWith({{ParameterAddr, address}});
        int count = 0;
        recordOf(line, false, &count);
        QCOMPARE(count, 16);
        const QString message = "RTC_2: RTC parameterAddr + datas are more than Max value\n";
        QCOMPARE(compileErrorLog, fits ? QString() : message);
        // A block that does not fit is left out completely: not even its length byte 9 is stored.
        QCOMPARE(uint8_t(variableImage.at(2 * int(hexTextToInt(address)))), uint8_t(fits ? 9 : 0));
        // A paired clock writes its block twice, and says so twice.
        recordOf(line, true, &count);
        QCOMPARE(count, 16);
        QCOMPARE(compileErrorLog, fits ? QString() : message + message);
    }

    // --- Roles --------------------------------------------------------------------

    void exportRow()
    {
        QStringList display, touch;
        RTC_VariableListRows(2, "RTC_1:0x0120,2,1,2,3,4,,,Week,Date,0xFFFF,1;", display, touch);
        // The two write columns hold a blank, because this clock has no write address. The 9 is
        // the length byte of its parameter block.
        QCOMPARE(display, QStringList{"2,RTC_1,Date, , ,0x0120,9\n"});
        QVERIFY(touch.isEmpty());
        QCOMPARE(RTCKind.headerDefineHead, nullptr);
        QVERIFY(!RTCKind.functions->serialCommandRows);
        QVERIFY(!RTCKind.functions->pasteAddressWords);
    }

    void addressSpans()
    {
        const auto spans = RTCKind.functions->addressSpans;
        QCOMPARE(nextFreeAddress(spans(newLine)).address, 0u);
        // The span is the block's five words, whatever parameterLength says; it is 2 in this line.
        QCOMPARE(nextFreeAddress(spans(lineWith({{ParameterAddr, "0x0100"}}))).address, 0x0105u);
    }

    void pairing()
    {
        const BuildFacts facts = RTCKind.functions->buildFacts(lineWith({{Link, "0x0006"}}));
        QCOMPARE(facts.pairingLink, uint16_t(6));
        QCOMPARE(QRect(facts.X, facts.Y, facts.W, facts.H), QRect(100, 40, 160, 32));
        QVERIFY(RTCKind.build.pairable);
        const PictureUse use = RTCKind.functions->pictureUse(lineWith({{FirstIcon, "0001_a"}, {LastIcon, "0021_a"}}));
        QVERIFY(use.hasRange);
        // The two ends are joined so that one comparison catches either being wrong or swapped.
        QCOMPARE(use.firstIcon + use.lastIcon, QString("0001_a0021_a"));
        QCOMPARE(int(use.messages), int(IconMessageRow::Rtc));
    }

    // --- Restore --------------------------------------------------------------------

    // Without both pictures the label shows the date and time in its format;
    // with them the preview, the label taking its size and the record its own.
    void restore()
    {
        writeSet();
        // One icon alone is not enough for a preview, so the label keeps the record's size and
        // shows text.
        QCOMPARE(RTC_Restore(lineWith({{DisplayFormat, "HH:MM"}, {FirstIcon, "0100_g.png"}}), fixture->canvas()),
                 QString());
        QVERIFY(QRegularExpression("^\\d\\d:\\d\\d$").match(RTCWidgets[2]->text()).hasMatch());
        QCOMPARE(RTCWidgets[2]->geometry(), QRect(100, 40, 160, 32));
        const QString both =
            QString(lineWith({{DisplayFormat, "HH:MM"}, {FirstIcon, "0100_g.png"}, {LastIcon, "0120_g.png"}}))
                .replace("RTC_2", "RTC_3");
        QCOMPARE(RTC_Restore(both, fixture->canvas()), QString());
        // 44 x 20 holds at any time of day, as every digit picture is 10 wide; the test can
        // therefore run on the current time.
        QCOMPARE(RTCWidgets[3]->size(), QSize(44, 20));
        QCOMPARE(RTC_FromCfgLine(both).W, int16_t(160));
        // Index 16 is past the slot table, so the line is refused with a message.
        QCOMPARE(RTC_Restore(QString(newLine).replace("RTC_2", "RTC_16"), fixture->canvas()),
                 QString("Error edit index:16"));
    }
};

// The QApplication made here has to exist before any label is created in the tests.
QTEST_MAIN(TestRTC)
#include "tst_RTC.moc"
