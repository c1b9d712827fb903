// The QR code's own rules; what every kind shares is the conformance test's
// (tests/widgets/tst_kindconformance.cpp).
#include "flashbuild/buildstate.h"
#include "foundation/common/binio.h"
#include "foundation/foundationstate.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "project/pagerecord.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/kindfixture.h"
#include "support/linefields.h"
#include "support/paracells.h"
#include "support/scriptedprompts.h"
#include "widgets/slottables.h"
#include "widgets/text/qrcode.h"

#include <QtTest>
#include <memory>
#include <qrcodegen.hpp>

namespace {

// What qrcode_New writes for the first widget from the state that init() leaves, as newWidget()
// checks; the other tests derive their lines from it. The numbers hang together: size 2 times 50
// pixels gives the W and H of 100, and 0x0040 is the write address that init() sets.
const QString newLine = "qrcode_0:0xFFFF,2,0x0040,200,10,20,100,100,2,http://www.example.com,qrcode_0,1;";

// Field numbers of the line (1-based).
enum Field {
    // Counting starts after the first ":", so 1 is the field right behind the head. Content holds
    // a ":" of its own, which does not start a new count.
    ParameterAddr = 1,
    Reserved = 2,
    WriteAddr = 3,
    ByteLength = 4,
    X = 5,
    Y = 6,
    W = 7,
    H = 8,
    Size = 9,
    Content = 10,
    Name = 11,
    Lock = 12,
};

using Typed = QMap<int, QString>; // row -> text

// Rows of the parameter table.
enum Row { NameRow, ParameterAddrRow, WriteAddrRow, ByteLengthRow, XRow, YRow, WRow, HRow, SizeRow, ContentRow };

// Builds a variant of newLine. The head replaces only the part before the first ":", so
// lineWith({}, "qrcode_3") still carries qrcode_0 in its Name field.
QString lineWith(const QMap<int, QString> &fields, const QString &head = "qrcode_0")
{
    return lineWithFields(head + newLine.mid(newLine.indexOf(':')), fields);
}

// Returns the record's bytes and, if asked, the count the writer reports. The call also works on
// globals: blocks and text land in variableImage and messages are appended to compileErrorLog, so
// a test with several calls clears the log between them.
QByteArray recordOf(const QString &line, int *count = nullptr)
{
    QByteArray record;
    RecordWriter out(record, 64);
    const int n = qrcode_FlashRecord(out, line);
    if (count) *count = n;
    return record;
}

bool dark(const QImage &image, int x, int y)
{
    // Cuts at mid grey, so a pixel of mixed grey at the edge of a scaled module still falls on one
    // side.
    return qGray(image.pixel(x, y)) < 128;
}

// The square the dark modules span (the finder patterns reach three corners).
QRect darkSpan(const QImage &image)
{
    // Starts as a null rectangle, and uniting with a null rectangle gives the other one, so the
    // first dark pixel sets the span. An all-white picture returns the null rectangle.
    QRect span;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (dark(image, x, y)) span |= QRect(x, y, 1, 1);
    return span;
}

// The reference that paintModules() holds the painter against. Mask 2 is fixed and the last
// argument keeps the error correction at HIGH instead of raising it when there is room; with other
// settings the modules would differ although the text is the same. The library picks the smallest
// of versions 1 to 40 that holds the text.
qrcodegen::QrCode librarySymbol(const QByteArray &utf8)
{
    return qrcodegen::QrCode::encodeSegments(qrcodegen::QrSegment::makeSegments(utf8.constData()),
                                             qrcodegen::QrCode::Ecc::HIGH, 1, 40, 2, false);
}

} // namespace

// Checks one widget kind along its whole path: a line is read to a record, shown and edited in the
// parameter table, drawn on a label or page picture, and written as flash bytes. Much of the state
// is global (qrcodeEditRecord, qrcodeWidgets, nextWriteAddress, zoomFactor, variableImage,
// compileErrorLog), so init() and cleanup() run around each test and each data row.
class TestQrcode : public QObject {
    Q_OBJECT

    std::unique_ptr<KindFixture> fixture;
    QLabel taken;

private slots:
    void init()
    {
        // make_unique builds the new fixture before the assignment destroys the old one. Without
        // this reset an old fixture still alive would run its destructor after the new one has
        // been set up.
        fixture.reset();
        fixture = std::make_unique<KindFixture>();
        // Must agree with the write address in newLine, which newWidget() compares as a whole
        // line.
        nextWriteAddress = 0x0040;
        qrcodeEditRecord = QrcodeRecord();
    }
    void cleanup()
    {
        fixture.reset();
        // newWidget() leaves pointers to the member label in the slots; cleared here, they read as
        // free in the next test.
        for (auto &slot : qrcodeWidgets) slot = nullptr;
    }

    // --- New, Restore -------------------------------------------------------------

    void newWidget()
    {
        // With all slots free the widget goes to slot 0, which gives the name qrcode_0 in the line
        // compared next.
        QCOMPARE(qrcode_New(fixture->canvas()), 1);
        QCOMPARE(qrcode_ToCfgLine(qrcodeEditRecord), newLine);
        // Addresses count words of two bytes: the byteLength of 200 takes 100 of them.
        QCOMPARE(nextWriteAddress, 0x0040u + 100u);
        QLabel *label = qrcodeWidgets[0];
        QCOMPARE(label->geometry(), QRect(10, 20, 100, 100));
        QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), QSize(100, 100));

        // At another zoom the label is scaled, the record stays in design pixels.
        zoomFactor = 1.5f;
        // The rectangle is given in zoomed pixels: 30 / 1.5 = 20 and 45 / 1.5 = 30 become X and Y.
        // Its 60 x 60 has no effect; size 2 gives 100 design pixels, shown as 100 * 1.5 = 150.
        newWidgetRect = QRect(30, 45, 60, 60);
        QCOMPARE(qrcode_New(fixture->canvas()), 1);
        QCOMPARE(qrcodeWidgets[1]->size(), QSize(150, 150));
        QCOMPARE(QRect(qrcodeEditRecord.X, qrcodeEditRecord.Y, qrcodeEditRecord.W, qrcodeEditRecord.H),
                 QRect(20, 30, 100, 100));

        // With no free slot New returns 0 and must leave the address counter alone: it stays at
        // the 200 words the two widgets above took.
        for (auto &slot : qrcodeWidgets) slot = &taken;
        QCOMPARE(qrcode_New(fixture->canvas()), 0);
        QCOMPARE(nextWriteAddress, 0x0040u + 200u);
    }

    void restore()
    {
        // The slot comes from the head of the line and ends at 15. The refused line must not end
        // up in the last slot either, which the next check shows.
        QCOMPARE(qrcode_Restore(lineWith({}, "qrcode_16"), fixture->canvas()), QString("Error edit index:16"));
        QVERIFY(!qrcodeWidgets[15]);

        // No content: the name, no symbol.
        QCOMPARE(qrcode_Restore(lineWith({{Content, ""}, {W, "150"}, {H, "150"}}, "qrcode_2"), fixture->canvas()),
                 QString());
        // The label falls back to its text. There is no symbol to give a size, so the geometry
        // comes from the line's W and H of 150 and not from size 2, which would give 100.
        QCOMPARE(qrcodeWidgets[2]->text(), QString("qrcode_2"));
        QVERIFY(qrcodeWidgets[2]->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(qrcodeWidgets[2]->geometry(), QRect(10, 20, 150, 150));

        zoomFactor = 2.0f;
        QCOMPARE(qrcode_Restore(lineWith({{W, "150"}, {H, "150"}, {Size, "3"}}, "qrcode_3"), fixture->canvas()),
                 QString());
        // 3 * 50 = 150 design pixels, drawn at zoom 2 as 300. The position is scaled too: (10, 20)
        // becomes (20, 40).
        QCOMPARE(qrcodeWidgets[3]->pixmap(Qt::ReturnByValue).size(), QSize(300, 300));
        QCOMPARE(qrcodeWidgets[3]->pos(), QPoint(20, 40));
    }

    // The symbol is drawn at the size the read-back gives, whatever the
    // line's W and H: a damaged line must not ask for gigabytes.
    // The page picture draws what the module draws: nothing for size 0.
    void damagedSizes_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("side");
        // Side of the page picture in pixels; 0 stands for no picture at all.
        QTest::addColumn<int>("pageSide");
        // Size 2 gives 2 * 50 = 100, whatever the 16000 in W and H says.
        QTest::newRow("16000 x 16000") << "qrcode_0:0xFFFF,2,0x0020,200,0,0,16000,16000,2,http://a,qrcode_0,1;" << 100
                                       << 100;
        QTest::newRow("32767 x 32767") << "qrcode_0:0xFFFF,2,0x0020,200,0,0,32767,32767,50,http://a,qrcode_0,1;" << 2500
                                       << 2500;
        // The label treats size 0 as 1 and shows 50 pixels, while the page picture stays empty, so
        // the two expectations differ in this row.
        QTest::newRow("size 0") << "qrcode_0:0xFFFF,2,0x0020,200,0,0,9000,9000,0,http://a,qrcode_0,1;" << 50 << 0;
        // 255 is held to the largest size, 50, so the side is 50 * 50 = 2500.
        QTest::newRow("size past 50") << "qrcode_0:0xFFFF,2,0x0020,200,0,0,100,100,255,http://a,qrcode_0,1;" << 2500
                                      << 2500;
    }
    void damagedSizes()
    {
        QFETCH(QString, line);
        QFETCH(int, side);
        QFETCH(int, pageSide);
        QCOMPARE(qrcode_Restore(line, fixture->canvas()), QString());
        QCOMPARE(qrcodeWidgets[0]->pixmap(Qt::ReturnByValue).size(), QSize(side, side));
        // The label itself must shrink to the symbol as well, not just the pixmap in it.
        QCOMPARE(qrcodeWidgets[0]->size(), QSize(side, side));
        // Asked through the kind's function table, with the line passed by pointer, so the line
        // has to live until the call returns.
        const Preview page =
            qrcodeKind.functions->preview(PreviewAsk{PreviewRule::IfCondition, PreviewPurpose::PagePicture, &line});
        // A null image has no size or pixels to compare, so the row ends here.
        if (pageSide == 0) {
            QVERIFY(page.image.isNull());
            return;
        }
        QCOMPARE(page.image.size(), QSize(pageSide, pageSide));
        // What the symbol shows is the picture of that side.
        QCOMPARE(page.image, qrcode_Paint("http://a", pageSide, pageSide));
    }

    // --- Reader -------------------------------------------------------------------

    void reader_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        // The line expected after one read and one write, so a row shows both what the reader
        // corrects and what it lets through.
        QTest::addColumn<QString>("written");
        QTest::newRow("size 70") << lineWith({{Size, "70"}}) << lineWith({{Size, "50"}});
        // The value is cut to 8 bits before the limit of 50 is applied: 300 - 256 = 44, which is
        // under 50 and stays. In the row above, 70 fits in 8 bits and is held to 50.
        QTest::newRow("size 300: low 8 bits") << lineWith({{Size, "300"}}) << lineWith({{Size, "44"}});
        // The reader lets 0 through; the table's read-back is what raises it to 1, as
        // tableReadBack() shows.
        QTest::newRow("size 0 stays") << lineWith({{Size, "0"}}) << lineWith({{Size, "0"}});
        QTest::newRow("reserved kept") << lineWith({{Reserved, "7"}}) << lineWith({{Reserved, "7"}});
        QTest::newRow("empty parameterAddr") << lineWith({{ParameterAddr, ""}}) << newLine;
        // The sign is dropped and the digits count, so -20 becomes 20 and not 0.
        QTest::newRow("minus lost") << lineWith({{X, "-20"}}) << lineWith({{X, "20"}});
        QTest::newRow("empty name") << lineWith({{Name, ""}}) << newLine;
        // A line without the lock field is read as lock 1, the value a new widget has. The "lock
        // 0" row below ends at 1 too.
        QTest::newRow("ends after the name") << "qrcode_0:0xFFFF,2,0x0040,200,10,20,100,100,2,http://www.example.com,"
                                                "qrcode_0;" << newLine;
        // The first four fields end only at ",": the ";" is part of byteLength.
        QTest::newRow("byteLength up to its comma")
            << "qrcode_0:0xFFFF,2,0x0040,20;0,10,20,100,100,2,http://www.example.com,qrcode_0,1;" << newLine;
        // From X on a ";" ends the field too.
        QTest::newRow("X ends at ;") << "qrcode_0:0xFFFF,2,0x0040,200,10;20,100,100,2,http://www.example.com,qrcode_0,1;"
                                     << newLine;
        QTest::newRow("lock 0") << lineWith({{Lock, "0"}}) << newLine;
        // clang-format on
    }
    void reader()
    {
        QFETCH(QString, line);
        QFETCH(QString, written);
        QCOMPARE(qrcode_ToCfgLine(qrcode_FromCfgLine(line)), written);
    }

    // --- Parameter table ------------------------------------------------------

    void tableRows()
    {
        // An address other than 0xFFFF shows that the cell comes from the record and is not a
        // fixed text.
        qrcode_FillParaTable(qrcode_FromCfgLine(lineWith({{ParameterAddr, "0x0200"}})));
        QCOMPARE(columnTexts(*paraModel, 0), QStringList({"name", "parameterAddr", "writeAddr", "byteLength", "X", "Y",
                                                          "W", "H", "size(50pixels)", "content"}));
        QCOMPARE(columnTexts(*paraModel, 1), QStringList({"qrcode_0", "0x0200", "0x0040", "200", "10", "20", "100",
                                                          "100", "2", "http://www.example.com"}));
        languageIndex = 1;
        // The labels are chosen while the table is filled, so a change of languageIndex shows only
        // after another fill.
        qrcode_FillParaTable(qrcode_FromCfgLine(newLine));
        QCOMPARE(paraModel->item(SizeRow, 0)->text(), QString("尺寸x50px"));
        QCOMPARE(paraModel->item(ContentRow, 0)->text(), QString("初始值"));
        languageIndex = 0;
    }

    void tableReadBack_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<Typed>("typed");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("size");
        // The size decides: 3 * 50 = 150 replaces the typed W of 40, and H follows it.
        QTest::newRow("size 3, W 40") << newLine << Typed{{SizeRow, "3"}, {WRow, "40"}}
                                      << QRect(10, 20, 150, 150) << 3;
        // Unlike the reader, the table does not let 0 through: it becomes 1, a square of 50.
        QTest::newRow("size 0") << newLine << Typed{{SizeRow, "0"}} << QRect(10, 20, 50, 50) << 1;
        QTest::newRow("X -20") << newLine << Typed{{XRow, "-20"}} << QRect(20, 20, 100, 100) << 2;
        // Lock 2 is the locked state. It holds the position at 10 against the typed 300, but the
        // size can still be changed.
        QTest::newRow("locked keeps X") << lineWith({{Lock, "2"}}) << Typed{{XRow, "300"}, {SizeRow, "3"}}
                                        << QRect(10, 20, 150, 150) << 3;
        // The clamp takes the W typed in before the size squares it.
        QTest::newRow("clamp by the typed W") << newLine << Typed{{XRow, "700"}, {WRow, "300"}}
                                              << QRect(500, 20, 100, 100) << 2;
        // A locked widget clamps with the W and H it had.
        QTest::newRow("locked clamps with its own W")
            << lineWith({{Lock, "2"}, {X, "750"}}) << Typed{{WRow, "20"}} << QRect(700, 20, 100, 100) << 2;
        // clang-format on
    }
    void tableReadBack()
    {
        QFETCH(QString, line);
        QFETCH(Typed, typed);
        QFETCH(QRect, geometry);
        QFETCH(int, size);
        // The widget has to stand in slot 0 first, because the read-back also moves and resizes
        // the label, which the last check looks at.
        QCOMPARE(qrcode_Restore(line, fixture->canvas()), QString());
        // The read-back changes this global record. What it does not take from the table, such as
        // the lock and a locked position, comes from here.
        qrcodeEditRecord = qrcode_FromCfgLine(line);
        qrcode_FillParaTable(qrcodeEditRecord);
        for (auto it = typed.constBegin(); it != typed.constEnd(); ++it) setParaCell(it.key(), it.value());
        qrcode_FromParaTable(*paraModel);
        const QrcodeRecord &r = qrcodeEditRecord;
        QCOMPARE(QRect(r.X, r.Y, r.W, r.H), geometry);
        QCOMPARE(int(r.size50Pixels), size);
        QCOMPARE(qrcodeWidgets[0]->geometry(), geometry);
    }

    // A web address keeps its ":"; a "," would shift the line and is refused.
    void contentCell()
    {
        // Messages raised from here on are collected in prompts.messages, which the test counts.
        ScriptedPrompts prompts;
        qrcodeEditRecord = qrcode_FromCfgLine(newLine);
        qrcode_FillParaTable(qrcodeEditRecord);
        setParaCell(ContentRow, "https://example.org/a?b=1");
        qrcode_FromParaTable(*paraModel);
        QCOMPARE(qrcodeEditRecord.content, QString("https://example.org/a?b=1"));
        QVERIFY(prompts.messages.isEmpty());

        // "," and ";" are the line's separators, and a line break would split the line in the page
        // file; any of them in the content would damage the saved widget.
        for (const QString &bad : {QString("a,b"), QString("a;b"), QString("a\nb")}) {
            qrcode_FillParaTable(qrcodeEditRecord);
            setParaCell(ContentRow, bad);
            qrcode_FromParaTable(*paraModel);
            // A refused text leaves the content accepted before in place, neither emptied nor cut.
            QCOMPARE(qrcodeEditRecord.content, QString("https://example.org/a?b=1"));
        }
        QCOMPARE(prompts.messages.size(), 3);
        // reserved has no row and is carried.
        qrcodeEditRecord = qrcode_FromCfgLine(lineWith({{Reserved, "9"}}));
        qrcode_FillParaTable(qrcodeEditRecord);
        qrcode_FromParaTable(*paraModel);
        QCOMPARE(qrcodeEditRecord.reserved, uint16_t(9));
    }

    // --- Paint -------------------------------------------------------------------

    void paint_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // Where the dark modules must lie; the rest is the white margin. It is the same on both
        // sides of a square picture: 5 + 90 + 5 = 100.
        QTest::addColumn<QRect>("square");
        QTest::newRow("50") << 50 << 50 << QRect(3, 3, 44, 44);
        QTest::newRow("100") << 100 << 100 << QRect(5, 5, 90, 90);
        QTest::newRow("150") << 150 << 150 << QRect(10, 10, 130, 130);
        // In a wide picture the symbol is fitted to the shorter side, 10 + 80 + 10 = 100, and
        // stands at the left instead of in the middle.
        QTest::newRow("200 x 100") << 200 << 100 << QRect(10, 10, 80, 80);
    }
    void paint()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QRect, square);
        const QString text = "http://www.example.com";
        const QImage image = qrcode_Paint(text, width, height);
        QCOMPARE(image.size(), QSize(width, height));
        QCOMPARE(image.format(), QImage::Format_RGB888);
        QCOMPARE(darkSpan(image), square);
        QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 255));
        // The far corner is checked too: in the 200 x 100 row it lies well outside the symbol and
        // must still be filled with white.
        QCOMPARE(image.pixel(width - 1, height - 1), qRgb(255, 255, 255));
    }

    // Each module's centre shows the library's module for the same text and
    // settings, also for a text in other scripts (its UTF-8 bytes).
    void paintModules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("side");
        // Modules along one side; 0 leaves the count unchecked.
        QTest::addColumn<int>("modules");
        // An empty text still gives a symbol here, of the smallest version with 21 x 21 modules.
        // Leaving it out for empty content is the label's business, as restore() shows.
        QTest::newRow("empty: version 1") << QString() << 100 << 21;
        QTest::newRow("digits") << "0123456789" << 150 << 0;
        QTest::newRow("address") << "http://www.example.com" << 200 << 0;
        QTest::newRow("Chinese") << QString::fromUtf8("二维码") << 100 << 0;
    }
    void paintModules()
    {
        QFETCH(QString, text);
        QFETCH(int, side);
        QFETCH(int, modules);
        const qrcodegen::QrCode code = librarySymbol(text.toUtf8());
        const int n = code.getSize();
        if (modules) QCOMPARE(n, modules);
        const QImage image = qrcode_Paint(text, side, side);
        // The place of the symbol is taken from the picture itself, so the test does not depend on
        // the painter's margins. It works because the finder patterns have dark modules on all
        // four edges.
        const QRect square = darkSpan(image);
        QCOMPARE(square.width(), square.height());
        for (int my = 0; my < n; ++my)
            for (int mx = 0; mx < n; ++mx) {
                // Adding 0.5 samples the middle of a module, away from edges that scaling may
                // shift by a pixel. With 21 modules over 84 pixels, module 0 is read at offset 2
                // and module 1 at offset 6.
                const int x = square.x() + int((mx + 0.5) * square.width() / n);
                const int y = square.y() + int((my + 0.5) * square.height() / n);
                QVERIFY2(dark(image, x, y) == code.getModule(mx, my), qPrintable(QString("%1,%2").arg(mx).arg(my)));
            }
    }

    // --- Flash record ------------------------------------------------------------

    void flashRecord()
    {
        int count = 0;
        // X 300 (0x012C) and Y 258 (0x0102) have different low and high bytes, so a swapped byte
        // order would show.
        const QByteArray record =
            recordOf(lineWith({{X, "300"}, {Y, "258"}, {Size, "3"}, {ParameterAddr, "0x0100"}}), &count);
        QCOMPARE(count, qrcodeFlashBytes);
        // Values are stored low byte first: 00 01 is parameterAddr 0x0100, 40 00 is writeAddr
        // 0x0040, C8 00 is byteLength 200, then follow X, Y and the size 3.
        QCOMPARE(hexOf(record), QString("07 00 00 01 09 40 00 C8 00 2C 01 02 01 03"));
        // The block: 9, then record bytes 5..13.
        QCOMPARE(hexOf(variableImage.mid(0x200, 10)), QString("09 40 00 C8 00 2C 01 02 01 03"));
        // Word address 0x0040 is byte 0x80. The text is 22 bytes, and the zero byte behind it
        // makes 23.
        QCOMPARE(variableImage.mid(0x80, 23), QByteArray("http://www.example.com") + '\0');
        QCOMPARE(compileErrorLog, QString());
    }

    void contentBytes_data()
    {
        // clang-format off
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("byteLength");
        // Expected bytes including the closing zero byte, which counts towards byteLength.
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QString>("log");
        QTest::newRow("empty") << "" << 200 << QByteArray(1, '\0') << "";
        QTest::newRow("UTF-8") << QString::fromUtf8("码") << 200 << QByteArray("\xE7\xA0\x81", 3) + '\0' << "";
        // Three letters and the zero byte fill the 4 bytes exactly, so nothing is logged.
        // QByteArray("abc", 4) takes in the literal's own terminator.
        QTest::newRow("exactly full") << "abc" << 4 << QByteArray("abc", 4) << "";
        QTest::newRow("cut") << "abcdef" << 4 << QByteArray("abc", 4) << "qrcode_0: content is longer than byteLength\n";
        // The cut never splits a character.
        QTest::newRow("cut before a character") << QString::fromUtf8("a码") << 3 << QByteArray("a", 2)
                                                << "qrcode_0: content is longer than byteLength\n";
        // clang-format on
    }
    void contentBytes()
    {
        QFETCH(QString, content);
        QFETCH(int, byteLength);
        QFETCH(QByteArray, written);
        QFETCH(QString, log);
        // The filler makes untouched bytes visible: the one right behind the expected text must
        // still be 0xEE, which shows that nothing is written past the zero byte.
        variableImage.fill(char(0xEE));
        QrcodeRecord r = qrcode_FromCfgLine(newLine);
        r.content = content;
        r.byteLength = uint16_t(byteLength);
        recordOf(qrcode_ToCfgLine(r));
        QCOMPARE(variableImage.mid(0x80, written.size()), written);
        QCOMPARE(uint8_t(variableImage.at(0x80 + written.size())), uint8_t(0xEE));
        QCOMPARE(compileErrorLog, log);
    }

    void rangeMessages()
    {
        int count = 0;
        // The last address where the 10-byte block fits: 0x7FFB * 2 = 65526, and 65526 + 10 =
        // 65536, the end of the image.
        recordOf(lineWith({{ParameterAddr, "0x7FFB"}}), &count);
        QCOMPARE(count, 14);
        QCOMPARE(compileErrorLog, QString());
        QCOMPARE(uint8_t(variableImage.at(65526)), uint8_t(9));
        QCOMPARE(uint8_t(variableImage.at(65535)), uint8_t(2)); // the size, the block's last byte

        // One word further the block would end at 65538. Only a message follows; the record still
        // has its 14 bytes.
        recordOf(lineWith({{ParameterAddr, "0x7FFC"}}), &count);
        QCOMPARE(count, 14);
        QCOMPARE(compileErrorLog, QString("qrcode_0: PRCode parameterAddr + datas are more than Max value\n"));
        compileErrorLog.clear();

        // Taken after the calls above, which have already changed the image, so the comparison
        // covers only the next call.
        const QByteArray before = variableImage;
        recordOf(lineWith({{WriteAddr, "0xFFFF"}}), &count);
        QCOMPARE(count, 14);
        QCOMPARE(compileErrorLog, QString("qrcode_0:  more than Max value\n"));
        QCOMPARE(variableImage, before);
        compileErrorLog.clear();
        // The zero byte must fit as well.
        recordOf(lineWith({{WriteAddr, "0x7FFF"}, {Content, "a"}}), &count);
        QCOMPARE(compileErrorLog, QString());
        // 0x7FFF is byte 65534, so two bytes are left: enough for "a" and its zero byte, but not
        // for "ab" and a zero byte.
        recordOf(lineWith({{WriteAddr, "0x7FFF"}, {Content, "ab"}}), &count);
        QCOMPARE(compileErrorLog, QString("qrcode_0:  more than Max value\n"));
    }

    // --- Addresses and exports ---------------------------------------------------

    void addressesAndExports()
    {
        const KindFunctions &f = *qrcodeKind.functions;
        const QString line = lineWith({{ParameterAddr, "0x0300"}, {WriteAddr, "0x0200"}, {ByteLength, "100"}});
        const AddressSpans spans = f.addressSpans(line);
        QCOMPARE(spans.size(), 2);
        QCOMPARE(spans.at(0).address, uint16_t(0x0300));
        // The 10-byte parameter block, counted in words.
        QCOMPARE(spans.at(0).words, 5u);
        QCOMPARE(spans.at(1).address, uint16_t(0x0200));
        QCOMPARE(spans.at(1).words, 100u);

        qrcodeEditRecord = qrcode_FromCfgLine(line);
        QCOMPARE(f.pasteAddressWords(), 100);
        // Pasting gives the copy a new write address only; parameterAddr stays as it was and the
        // copy shares it with the original.
        f.assignPasteAddresses(0x0042);
        QCOMPARE(qrcodeEditRecord.writeAddr, uint16_t(0x0042));
        QCOMPARE(qrcodeEditRecord.parameterAddr, uint16_t(0x0300));

        QStringList display, touch;
        qrcode_VariableListRows(2, lineWith({{WriteAddr, "0x0200"}, {ByteLength, "100"}}), display, touch);
        QCOMPARE(display, QStringList{"2,qrcode_0,qrcode_0,0x0200,100,0xFFFF,9\n"});
        // This kind adds a row to the display list only.
        QVERIFY(touch.isEmpty());

        const SerialCommandCalls calls = f.serialCommandRows(4, line);
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.at(0).page, QString("Page4"));
        QCOMPARE(calls.at(0).addr, QString("0200"));
        QCOMPARE(calls.at(0).value, QString("http://www.example.com"));
        QCOMPARE(calls.at(0).valueKind, 0);
        QCOMPARE(calls.at(0).typeIndex, 3);

        HeaderDefine define;
        QVERIFY(f.headerDefine(line, &define));
        QCOMPARE(define.address, uint16_t(0x0200));
        QCOMPARE(QString(qrcodeKind.headerDefineHead), QString("_QRCODE_PAGE"));
    }
};

QTEST_MAIN(TestQrcode)
#include "tst_qrcode.moc"
