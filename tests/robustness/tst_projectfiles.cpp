// Damaged project files, page files, settings files and page texts: every
// reader gives a defined result, never a crash, a hang or a read past the data.

#include "flashbuild/flashrecord.h"
#include "foundation/common/supplierkey.h"
#include "foundation/edition.h"
#include "project/container.h"
#include "project/damagedfiles.h"
#include "project/dialogprojectsetting.h"
#include "project/dialogprojectsettingform.h"
#include "project/pagefile.h"
#include "project/pagelist.h"
#include "project/pagerecord.h"
#include "project/projectfile.h"
#include "project/projectini.h"
#include "project/projectstate.h"
#include "support/damagedbytes.h"
#include "support/filebytes.h"
#include "support/scriptedprompts.h"
#include "widgets/text/label.h"
#include "widgets/touch-keys/button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTextCodec>
#include <QtTest>

namespace {

// Far above what one small file may cost; a hang shows as a case over it.
constexpr uint32_t ownKey = 0x13572468u;

// The lines have to survive a write and a read unchanged, since containerReaders compares the
// intact file with them before it does any damage. The label line has text beyond ASCII to bring
// the encoding into that check.
const QStringList pageLines = {
    "Page:Page0001,0x0001,,0x0000,,0x0000,,0x0000;bg.png;RGBColor(0,0,0);Main;Enable;10;200;Disable;",
    QString::fromUtf8("label_3:*Hex:E4B8AD,0x0000,\xE4\xB8\xAD\xE6\x96\x87;"),
    "number_12:0x0010,1,2,3,4;",
    "icon_0:1;",
};

// projectFile writes these entries and must read back the same list. They differ in whether an
// image or a colour comes first, and the third has names outside ASCII.
const QStringList pageEntries = {
    "Page0000:bg.png;Main;RGBColor(0,0,0);",
    "Page0001:RGBColor(255,0,0);Second;RGBColor(255,0,0);",
    QString::fromUtf8("Page0002:\xE5\x9B\xBE.jpg;\xE9\xA1\xB5;RGBColor(1,2,3);"),
};

// Container header: tag at 2, text length at 6, checksum at 10.
const QVector<DamageField> containerFields = {{2, 4}, {6, 4}, {10, 4}, {0, 2}, {14, 2}};

// Characters that steer the page-line and entry readers.
const QString recordAlphabet = QStringLiteral("Page0123456789:;,xX/RGBColor()EnableDisable \t\r\n");

// Rows for a file in the container form (under a key of its own) and plain.
void addContainerAndPlainRows(uint firstSeed)
{
    // The plain row takes the seed after firstSeed, so a caller uses up two numbers: the page file
    // test has 0xC0A70001 and 0xC0A70002, and the next test starts at 0xC0A70003.
    QTest::addColumn<bool>("container");
    QTest::addColumn<uint>("seed");
    QTest::newRow("container") << true << firstSeed;
    QTest::newRow("plain") << false << firstSeed + 1;
}

} // namespace

class TestProjectFileRobustness : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // All files of the class share this one temporary folder, so tests keep apart by file name.
    QString path(const QString &name) const { return dir.filePath(name); }

    // The page file's bytes as written under the key in force.
    QByteArray writtenPageFile(const QString &name)
    {
        // The form of the file follows from the global supplierKey, so the caller has to set the
        // key first. An empty result means that the write failed.
        const QString f = path(name);
        if (!writePageFile(f, pageLines)) return QByteArray();
        return readFileBytes(f);
    }

private slots:
    // supplierKey is global and the container rows change it. Setting it before and after each row
    // keeps the following plain row from being written as a container.
    void init() { supplierKey = defaultSupplierKey; }
    void cleanup() { supplierKey = defaultSupplierKey; }

    void containerReaders_data() { addContainerAndPlainRows(0xC0A70001u); }
    void containerReaders()
    {
        QFETCH(bool, container);
        QFETCH(uint, seed);
        seed = damageSeed(seed);
        ScriptedPrompts prompts;
        LogCapture log;
        // Has to come before the file is written: the same key is then used for writing, for
        // checking and for reading.
        if (container) supplierKey = ownKey;
        const QByteArray valid = writtenPageFile("valid.cfg");
        QVERIFY(!valid.isEmpty());
        // Makes sure the undamaged file reads back whole, so that what goes wrong later is due to
        // the damage.
        QCOMPARE(readProjectTextFile(path("valid.cfg")), pageLines);

        DamagePlan plan;
        plan.truncateLimit = 64;
        plan.byteChanges = 96;
        // A plain file has no header, so the container's field offsets would only hit its text.
        if (container) plan.fields = containerFields;
        const QVector<DamagedVariant> variants = damagedVariants(valid, plan, seed);
        DamageCase c("page file readers", seed);
        const QString f = path("damaged.cfg");
        for (int i = 0; i < variants.size(); ++i) {
            c.begin(i, variants[i].name);
            QVERIFY2(writeFileBytes(f, variants[i].bytes), qPrintable(c.label()));
            // The comparison takes the result codes as an ordered range from ContainerPlain to
            // ContainerBad; a new code has to be placed between them.
            const int check = checkProjectContainer(supplierKey, f);
            QVERIFY2(check >= ContainerPlain && check <= ContainerBad, qPrintable(c.label()));
            const QStringList direct = readProjectContainer(f);
            // A list longer than the file has bytes could not come from its content, so this
            // catches a reader that runs past the data or repeats itself.
            QVERIFY2(direct.size() <= variants[i].bytes.size(), qPrintable(c.label()));
            // Emptied just before the read, so the count below takes in the messages of this one
            // call.
            prompts.messages.clear();
            // Each variant stands for a project of its own: its box shows once.
            forgetDamagedFiles();
            const QStringList lines = readProjectTextFile(f);
            // For a bad container the reader gives no lines and shows one box, no more. The check
            // is done before readPageList opens the same file, which may add messages of its own.
            if (check == ContainerBad) {
                QVERIFY2(lines.isEmpty() && prompts.messages.size() == 1, qPrintable(c.label()));
            }
            QStringList entries;
            const PageListReadResult r = readPageList(f, &entries);
            QVERIFY2(r >= PageListRead && r <= PageListEmpty, qPrintable(c.label()));
            // Success and a filled list must go together: a refusal may not leave entries behind,
            // and an empty list may not be reported as read.
            QVERIFY2((r == PageListRead) == !entries.isEmpty(), qPrintable(c.label()));
            log.lines.clear();
            QVERIFY2(c.elapsedMs() < damageCaseLimitMs, qPrintable(c.label() + " took too long"));
        }
    }

    // The length field is outside the checksum: a container that passes the
    // check may still state any length, and its text may hold any bytes.
    void goodContainerWithAnyText()
    {
        // Starts from containers with a valid checksum, which lets the text itself reach the line
        // and entry readers; most random damage would be stopped by the check before that.
        const quint32 seed = damageSeed(0xC0A70003u);
        ScriptedPrompts prompts;
        LogCapture log;
        supplierKey = ownKey;
        QRandomGenerator rng(seed);
        DamageCase c("container text", seed);
        const QString f = path("text.cfg");
        for (int i = 0; i < 200; ++i) {
            const QString text = randomDamagedText(rng.generate(), 120, recordAlphabet);
            QByteArray bytes = buildProjectContainer(text, supplierKey);
            // Every third case states a random length, the others the true number of UTF-8 bytes.
            // That number can be larger than the count of characters.
            const uint32_t stated = i % 3 == 0 ? rng.generate() : uint32_t(text.toUtf8().size());
            // Writes the length at byte 6, lowest byte first: 300 is 0x012C and gives 2C 01 00 00.
            for (int k = 0; k < 4; ++k) bytes[6 + k] = char(uint8_t(stated >> (8 * k)));
            c.begin(i, QStringLiteral("%1 UTF-16 units, stated length %2").arg(text.size()).arg(stated));
            QVERIFY(writeFileBytes(f, bytes));
            // Has to hold for the random lengths too, which is what shows that the check does not
            // depend on this field.
            QVERIFY2(checkProjectContainer(supplierKey, f) == ContainerGood, qPrintable(c.label()));
            const QStringList lines = readProjectTextFile(f);
            // A text of n characters holds at most n line breaks and so n + 1 lines. This also
            // covers the empty text, which may give one line.
            QVERIFY2(lines.size() <= text.size() + 1, qPrintable(c.label()));
            QStringList entries;
            readPageList(f, &entries);
            log.lines.clear();
        }
        // Looked at once after all 200 cases: no good container may bring up a box, whatever its
        // length or text.
        QVERIFY(prompts.messages.isEmpty());
    }

    void projectFile_data() { addContainerAndPlainRows(0xC0A70004u); }
    void projectFile()
    {
        QFETCH(bool, container);
        QFETCH(uint, seed);
        seed = damageSeed(seed);
        ScriptedPrompts prompts;
        LogCapture log;
        if (container) supplierKey = ownKey;
        const QString valid = path("demo.uiprj");
        // Written under the key set above, so the one call gives the container file in one row and
        // the plain file in the other.
        QVERIFY(writePageList(valid, pageEntries, 0));
        QStringList entries;
        // The intact list has to come back entry by entry before its bytes are damaged.
        QCOMPARE(readPageList(valid, &entries), PageListRead);
        QCOMPARE(entries, pageEntries);

        DamagePlan plan;
        plan.truncateLimit = 48;
        if (container) plan.fields = containerFields;
        const QVector<DamagedVariant> variants = damagedVariants(readFileBytes(valid), plan, seed);
        DamageCase c("readPageList", seed);
        const QString f = path("damaged.uiprj");
        for (int i = 0; i < variants.size(); ++i) {
            c.begin(i, variants[i].name);
            QVERIFY(writeFileBytes(f, variants[i].bytes));
            // The same list is handed in for each variant and is read again just below, so what
            // the reader leaves in it counts even when it refuses the file.
            const PageListReadResult r = readPageList(f, &entries);
            QVERIFY2(r >= PageListRead && r <= PageListEmpty, qPrintable(c.label()));
            // Damaged entries go on to the splitter, as the next step after reading. Its result is
            // not compared; it has to cope with each text.
            for (const QString &entry : qAsConst(entries)) splitPageListEntry(entry);
            log.lines.clear();
            prompts.messages.clear();
            QVERIFY2(c.elapsedMs() < damageCaseLimitMs, qPrintable(c.label() + " took too long"));
        }
    }

    void settingsFile_data()
    {
        // clang-format off
        QTest::addColumn<int>("edition");
        QTest::addColumn<uint>("seed");
        QTest::newRow("newer") << int(Edition::Plantor) << 0xC0A70006u;
        QTest::newRow("older") << int(Edition::Tervain) << 0xC0A70007u;
        // clang-format on
    }
    void settingsFile()
    {
        // The column is fetched into a local variable with the name of the global edition, so the
        // global has to be reached as ::edition from here on.
        QFETCH(int, edition);
        QFETCH(uint, seed);
        seed = damageSeed(seed);
        ::edition = Edition(edition);
        ScriptedPrompts prompts;
        LogCapture log;
        DialogProjectSetting written;
        QCheckBox timeCheck;
        const QString project = path("set.uiprj");
        // The call is given the project's path, and the settings land beside it: set.uiprj leads
        // to set.ini, which the next line reads.
        QVERIFY(writeProjectIni(project, written, &timeCheck, false));
        const QByteArray valid = readFileBytes(path("set.ini"));
        // Checks the mark and the section name at the start, so the variants are made from a real
        // settings file and not from an empty read.
        QVERIFY(valid.startsWith("\xEF\xBB\xBF[INFO]"));

        DamagePlan plan;
        plan.truncateLimit = 40;
        plan.truncateSamples = 40;
        plan.byteChanges = 120;
        const QVector<DamagedVariant> variants = damagedVariants(valid, plan, seed);
        DamageCase c("readProjectIni", seed);
        DialogProjectSetting read;
        // The start page is picked from this box, so it needs entries before the first read:
        // Page0000 to Page0003.
        for (int p = 0; p < 4; ++p) read.ui->comboBox_SPage->addItem(QString("Page%1").arg(p, 4, 10, QChar('0')));
        for (int i = 0; i < variants.size(); ++i) {
            c.begin(i, variants[i].name);
            QVERIFY(writeFileBytes(path("set.ini"), variants[i].bytes));
            // The three readers each get the project's path and go through the same damaged
            // settings file; the dialog stays the same for all variants.
            readProjectIni(project, read, &timeCheck);
            readProjectIniKey(project);
            readIniFormatKey(project);
            // A start page that the list does not have must not become the selection. The index
            // -1, no selection, passes.
            QVERIFY2(read.ui->comboBox_SPage->currentIndex() < read.ui->comboBox_SPage->count(), qPrintable(c.label()));
            log.lines.clear();
            prompts.messages.clear();
            QVERIFY2(c.elapsedMs() < damageCaseLimitMs, qPrintable(c.label() + " took too long"));
        }
        ::edition = Edition::Plantor;
    }

    // Every key with a random value: huge numbers, signs, hex markers, any text.
    void settingsValues()
    {
        const quint32 seed = damageSeed(0xC0A70008u);
        ScriptedPrompts prompts;
        LogCapture log;
        // Each key is joined straight to its value, so the colon and the blank after it, where
        // there is one, are part of the key and must be kept as they are.
        const QStringList keys = {"UserID: ",
                                  "UserVer: ",
                                  "SupplierID: ",
                                  "SupplierVer: ",
                                  "Baudrate: ",
                                  "EOCheck: ",
                                  "Modbus: ",
                                  "NoFeedBack: ",
                                  "NoCRC: ",
                                  "StartByte: ",
                                  "DevAddr: ",
                                  "DevNum: ",
                                  "930Type: ",
                                  "XSIZE: ",
                                  "YSIZE: ",
                                  "VBPD: ",
                                  "VFPD: ",
                                  "VSPW: ",
                                  "HBPD: ",
                                  "HFPD: ",
                                  "HSPW: ",
                                  "PCLKRISING: ",
                                  "HSYNCPolarity: ",
                                  "VSYNCPolarity: ",
                                  "DEPolarity: ",
                                  "RGBSequence: ",
                                  "ColorDepth: ",
                                  "Rotate: ",
                                  "FlashType: ",
                                  "FlashSize: ",
                                  "AutoBL: ",
                                  "BLON:",
                                  "BLSP:",
                                  "KPTM:",
                                  "KeyBeep: ",
                                  "InitVar: ",
                                  "StartPage:",
                                  "Volume:",
                                  "GBKCode: ",
                                  "PIMGZip: ",
                                  "NDLDType:",
                                  "LanguageNum:",
                                  "ByteSwap: ",
                                  "GeData:",
                                  "aRGB_Png: ",
                                  "Compilation_Time_Index: ",
                                  "compileDateTime:",
                                  "RGB8565: ",
                                  "Farmat:"};
        // 2147483647 is the largest signed 32-bit number and the next entry is one more; twenty
        // nines do not fit 64 bits either. The rest are markers without digits and separators with
        // a side left out.
        const QStringList extremes = {
            "",   "-1", "2147483647", "2147483648", "99999999999999999999",           "0x", "0xFFFFFFFFFF",
            "x/", "/",  "1/2",        "12 34",      QString::fromUtf8("\xE4\xB8\xAD")};
        QRandomGenerator rng(seed);
        DamageCase c("readProjectIni values", seed);
        DialogProjectSetting read;
        QCheckBox timeCheck;
        const QString project = path("values.uiprj");
        for (int i = 0; i < 120; ++i) {
            // The section name stands at both ends of the file, and the keys are between the two.
            QStringList lines{"[INFO]"};
            for (const QString &key : keys) {
                // About one value in three comes from the extremes; the others are random texts
                // drawn from digits, signs and hex marks.
                const QString value = rng.bounded(3) == 0 ? extremes.at(int(rng.bounded(quint32(extremes.size()))))
                                                          : randomDamagedText(rng.generate(), 24, "0123456789xX-/ ");
                lines << key + value;
            }
            lines << "[INFO]";
            // The label holds the whole file on one line, so a failing case can be rebuilt from
            // the message.
            c.begin(i, lines.join(QLatin1Char('|')));
            QVERIFY(writeFileBytes(path("values.ini"), "\xEF\xBB\xBF" + lines.join("\r\n").toUtf8()));
            // Random values have no expected reading, so the case is passed when all three readers
            // come back from it.
            readProjectIni(project, read, &timeCheck);
            readProjectIniKey(project);
            readIniFormatKey(project);
            log.lines.clear();
            prompts.messages.clear();
        }
    }

    // Page lines and page list entries of random text; what the writers make
    // of a parsed record reads back the same on every further save.
    void pageTexts()
    {
        const quint32 seed = damageSeed(0xC0A70009u);
        LogCapture log;
        QRandomGenerator rng(seed);
        DamageCase c("page line and entry readers", seed);
        for (int i = 0; i < 1500; ++i) {
            const QString text = randomDamagedText(rng.generate(), 160, recordAlphabet);
            c.begin(i, QString::fromLatin1(text.toUtf8().toHex()));

            // The result is dropped; this reader just has to come through the text, while the
            // comparison below uses parsePageLine.
            pageRecordFromPageLine(text);
            // The random text is parsed and written once to bring it into the writer's form, and
            // parsed again. Comparing the first parse directly would fail for texts that the
            // writer has to tidy up.
            const PageRecord once = parsePageLine(pageRecordToPageLine(parsePageLine(text)));
            // One more write and read of the settled record. A field that still changes here would
            // drift each time the project is saved.
            const PageRecord twice = parsePageLine(pageRecordToPageLine(once));
            QVERIFY2(
                once.leftPage == twice.leftPage && once.rightPage == twice.rightPage && once.topPage == twice.topPage
                    && once.bottomPage == twice.bottomPage && once.leftPage_returnValue == twice.leftPage_returnValue
                    && once.bottomPage_returnValue == twice.bottomPage_returnValue
                    && once.slideEffect == twice.slideEffect && once.reportToHost == twice.reportToHost
                    && once.slideAreaTopY == twice.slideAreaTopY && once.slideAreaBottomY == twice.slideAreaBottomY,
                qPrintable(c.label()));

            // A label line settles after one save: the next saves keep it.
            const QString labelLine = label_ToCfgLine(label_FromCfgLine("label_" + text));
            // labelLine is the first save, savedOnce the second, and the line below compares the
            // third with the second.
            const QString savedOnce = label_ToCfgLine(label_FromCfgLine(labelLine));
            QVERIFY2(label_ToCfgLine(label_FromCfgLine(savedOnce)) == savedOnce, qPrintable(c.label()));

            // Called for its own sake: it gets the raw text, and what it does with it is not
            // compared.
            applyPageListEntry(text);
            const PageRecord entry = parsePageListEntry(text);
            const PageListEntryRecord split = splitPageListEntry(text);
            // Two readers take the number from the same entry and must agree on it; -1 is the
            // lowest value allowed.
            QVERIFY2(split.pageNumber == entry.pageEntryNumber && split.pageNumber >= -1, qPrintable(c.label()));
            // An entry with the number -1 is written back as page 0, so the rounds below start
            // from a number that can stand in an entry.
            const int number = split.pageNumber < 0 ? 0 : split.pageNumber;
            // An empty name reads as the background, so one more save may
            // still fill it in; after that the entry must stay as it is.
            const PageRecord first = parsePageListEntry(buildPageListEntry(number, entry));
            // The same number goes into each round, so a difference in pageEntryNumber comes from
            // the reading and not from the writing.
            const PageRecord back = parsePageListEntry(buildPageListEntry(number, first));
            const PageRecord again = parsePageListEntry(buildPageListEntry(number, back));
            QVERIFY2(back.pageImageName == again.pageImageName && back.pageColorText == again.pageColorText
                         && back.pageName == again.pageName && back.pageEntryNumber == again.pageEntryNumber,
                     qPrintable(c.label()));
            log.lines.clear();
        }
    }

    // Button lines of random text settle after one save, and every one
    // compiles to its 21 bytes.
    void buttonLines()
    {
        const quint32 seed = damageSeed(0xC0A7000Au);
        QRandomGenerator rng(seed);
        DamageCase c("button line reader", seed);
        // Adds the quote, underscore, dot and the letters of an image name to the characters that
        // already steer the page readers.
        const QString alphabet = recordAlphabet + QStringLiteral("\"_.png");
        for (int i = 0; i < 1500; ++i) {
            // The prefix is fixed, so each random text is a button line from the start and the
            // damage falls in the part behind it.
            const QString text = QStringLiteral("button_") + randomDamagedText(rng.generate(), 160, alphabet);
            c.begin(i, QString::fromLatin1(text.toUtf8().toHex()));
            // once and twice are the first and the second save. Only the third is compared with
            // the second, so the first may still tidy the text up.
            const QString once = button_ToCfgLine(button_FromCfgLine(text));
            const QString twice = button_ToCfgLine(button_FromCfgLine(once));
            QVERIFY2(button_ToCfgLine(button_FromCfgLine(twice)) == twice, qPrintable(c.label()));
            QByteArray record;
            RecordWriter out(record, 64);
            // The record is made from the raw text and not from the settled line, so even an
            // unreadable button must fill its fixed size. The returned length and the bytes
            // written are both checked, since a wrong one would shift the records that follow.
            QVERIFY2(button_FlashRecord(out, text) == 21 && record.size() == 21, qPrintable(c.label()));
        }
    }
};

QTEST_MAIN(TestProjectFileRobustness)
#include "tst_projectfiles.moc"
