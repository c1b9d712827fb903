// Damaged command lists for the Modbus command table and the build's command
// step: the table takes in what it can read, the command area stays inside
// its 8 KB, nothing asks a question and nothing hangs.

#include "exports/dialogmodbusform.h"
#include "exports/exportstate.h"
#include "flashbuild/buildstate.h"
#include "project/projectstate.h"
#include "support/commandlistfixture.h"
#include "support/damagedbytes.h"
#include "support/filebytes.h"
#include "support/quietmainwindow.h"
#include "support/scriptedprompts.h"

#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

namespace {

// Builds one list that mixes what a reader may meet: a UTF-8 byte order mark, two lines ended by
// CR LF, a GBK line ended by LF, then broken lines. damagedLists damages these bytes and also puts
// them whole behind its own odd first lines.
QByteArray commandList()
{
    QStringList fields = sampleCommandFields();
    QByteArray t("\xEF\xBB\xBF");
    t += commandListBytes({commandListLine(fields, "0", "first"), commandListLine(fields, "1", "a;b,c")}, "\r\n");
    // The GBK line alone gets this value; the closing line starts again from fresh sample fields.
    fields[2] = "0x10";
    t += QTextCodec::codecForName("GBK")->fromUnicode(commandListLine(fields, "0", QString::fromUtf8("温度")) + "\n");
    t += "0xA5,0x02;\n\n;;;\n,,,,,,,,,,,,,;0\n";
    // No line break is added here, so the last record runs up to the end of the file.
    t += commandListLine(sampleCommandFields(), "0").toUtf8();
    return t;
}

} // namespace

class TestCommandListRobustness : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void damagedLists()
    {
        const quint32 seed = damageSeed(0x3D0B0001u);
        const QByteArray valid = commandList();
        DamagePlan plan;
        plan.truncateLimit = 96;
        plan.byteChanges = 80;
        QVector<DamagedVariant> variants = damagedVariants(valid, plan, seed);
        variants.append({"a long line of commas", QByteArray(200000, ',') + ";0;\n" + valid});
        variants.append({"a long line of semicolons", QByteArray(200000, ';') + "\n" + valid});
        variants.append({"NUL bytes", QByteArray(64, '\0') + ";0;\n" + valid});
        ScriptedPrompts prompts; // no reader may wait for a click
        QuietMainWindow window;
        LogCapture log;
        projectDir = dir.path() + "/";
        currentPageIndex = 0;
        // These values fix the positions checked below. The area covers image bytes 49152 up to
        // 49152 + 8192 = 57344, and with the first section at 384 the directory has to give 384 +
        // 49152 = 49536 as its address.
        variableImageSize = 49152;
        modbusAreaSize = 8192;
        sectionDirectory = SectionDirectory{};
        sectionDirectory[0].address = 384;
        DamageCase c("command list readers", seed);
        for (int i = 0; i < variants.size(); ++i) {
            c.begin(i, variants[i].name);
            QVERIFY(writeFileBytes(dir.filePath("command.list"), variants[i].bytes));
            window.modbusDialog->loadProjectCommandList();
            QTableWidget *table = window.modbusDialog->ui->tableWidget;
            QVERIFY2(table->rowCount() >= 20, qPrintable(c.label()));
            QVERIFY2(table->columnCount() == 13, qPrintable(c.label()));

            // The image is zeroed for each variant, so neither a byte past the area nor a record's
            // first byte can be left over from the variant before.
            variableImage.fill(0);
            compileErrorLog.clear();
            emit window.SaveCommandList(); // an untouched table writes nothing
            QVERIFY2(readFileBytes(dir.filePath("command.list")) == variants[i].bytes, qPrintable(c.label()));
            window.compileCommandList();
            QVERIFY2(sectionDirectory[9].address == 384 + 49152, qPrintable(c.label()));
            // A record takes 16 bytes, so the area has room for 8192 / 16 = 512 of them. A count
            // of 0 passes too, since damage may leave no usable record.
            QVERIFY2(sectionDirectory[9].count <= 8192 && sectionDirectory[9].count % 16 == 0, qPrintable(c.label()));
            QVERIFY2(variableImage.size() == variableImageBytes, qPrintable(c.label()));
            if (variableImage.mid(49152 + 8192) != QByteArray(variableImageBytes - 49152 - 8192, '\0'))
                QFAIL(qPrintable(c.label() + " wrote past the area"));
            // Each record must open with 0xA5: a count of 32 checks bytes 49152 and 49168.
            for (uint32_t e = 0; e < sectionDirectory[9].count; e += 16)
                QVERIFY2(uint8_t(variableImage.at(int(49152 + e))) == 0xA5, qPrintable(c.label()));
            QVERIFY2(prompts.messages.isEmpty(), qPrintable(c.label()));
            log.lines.clear();
            QVERIFY2(c.elapsedMs() < damageCaseLimitMs, qPrintable(c.label() + " took too long"));
        }
    }
};

QTEST_MAIN(TestCommandListRobustness)
#include "tst_commandlists.moc"
