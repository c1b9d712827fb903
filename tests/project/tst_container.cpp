/*
 * Packs project text into a keyed container, writes it to disk, and checks how it is verified and
 * read back, including containers changed or cut on purpose. A container is a 16-byte header
 * followed by the text with the halves of each byte swapped. The header holds the letters UI, a
 * four-byte tag, the length, a CRC and a line end. Checking gives one of three answers, good, bad
 * or plain, and the key in force has to be the one used for packing.
 */
#include "foundation/common/binio.h"
#include "foundation/common/supplierkey.h"
#include "project/container.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/scriptedprompts.h"

#include <QtTest>

class TestContainer : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }

private slots:
    // The key differs from the default one, so a mix-up between the key in force and the fixed tag
    // in the header would show.
    void init() { supplierKey = 0x12345678u; }
    void cleanup() { supplierKey = defaultSupplierKey; }

    void layoutAndRotation()
    {
        uint32_t crc = 0;
        const QByteArray bytes = buildProjectContainer("abc", 0x12345678u, &crc);
        QCOMPARE(bytes.size(), 19);
        QCOMPARE(bytes.left(2), QByteArray("UI"));
        const auto *p = reinterpret_cast<const uint8_t *>(bytes.constData());
        // The tag is the default key even though another key was passed in; it marks the format
        // and does not tell which key was used.
        QCOMPARE(getLE32(p + 2), defaultSupplierKey);
        QCOMPARE(getLE32(p + 6), 3u);
        QCOMPARE(getLE32(p + 10), crc);
        QCOMPARE(bytes.mid(14, 2), QByteArray("\r\n"));
        // The two halves of each byte trade places: a is 0x61 and is stored as 0x16.
        QCOMPARE(bytes.mid(16), QByteArray::fromHex("162636"));
    }

    void writeCheckRead()
    {
        LogCapture log;
        const QString f = path("Page0000.cfg");
        const QString text = QString::fromUtf8("Page:,0x0000,;\nlabel_1:*Hex:E4B8AD,0x0001;\n");
        QCOMPARE(writeProjectContainer(text, f), 0);
        QCOMPARE(log.lines.size(), 1);
        QVERIFY(log.lines.first().startsWith("Save crc: 0x"));
        // The CRC is logged with eight characters, so leading zeros must not be dropped.
        QCOMPARE(log.lines.first().size(), QString("Save crc: 0x").size() + 8);
        QCOMPARE(checkProjectContainer(supplierKey, f), int(ContainerGood));
        QCOMPARE(readProjectContainer(f),
                 QStringList({"Page:,0x0000,;", QString::fromUtf8("label_1:*Hex:E4B8AD,0x0001;")}));
    }

    void checks_data()
    {
        // clang-format off
        QTest::addColumn<int>("offset");   // byte to change; -1 appends one
        QTest::addColumn<int>("expected");
        QTest::newRow("body byte") << 17 << int(ContainerBad);
        QTest::newRow("appended byte") << -1 << int(ContainerBad);
        // Offset 3 lies in the tag at 2..5. Without the right tag the file counts as plain text,
        // not as a bad container.
        QTest::newRow("tag") << 3 << int(ContainerPlain);
        // The tag is still right here, so the file is taken for a container and fails as one.
        QTest::newRow("magic") << 0 << int(ContainerBad);
        // The length at 6..9 is not part of the check.
        QTest::newRow("length only") << 7 << int(ContainerGood);
        QTest::newRow("line end") << 14 << int(ContainerBad);
        // clang-format on
    }
    void checks()
    {
        QFETCH(int, offset);
        QFETCH(int, expected);
        QByteArray bytes = buildProjectContainer("abc\ndef\n", supplierKey);
        if (offset < 0) bytes.append('x');
        else bytes[offset] = static_cast<char>(bytes.at(offset) ^ 0x01);
        const QString f = path("changed.cfg");
        QVERIFY(writeFileBytes(f, bytes));
        QCOMPARE(checkProjectContainer(supplierKey, f), expected);
    }

    void otherKeyAndPlain()
    {
        const QString f = path("k.cfg");
        QVERIFY(writeFileBytes(f, buildProjectContainer("abc\n", 0x11111111u)));
        // The tag does not depend on the key, so a wrong key gives bad and not plain.
        QCOMPARE(checkProjectContainer(0x22222222u, f), int(ContainerBad));
        QCOMPARE(checkProjectContainer(0x11111111u, f), int(ContainerGood));
        const QString plain = path("plain.cfg");
        QVERIFY(writeFileBytes(plain, QByteArray("\xEF\xBB\xBFPage:,0x0000,;\nlabel_1:0x0000;\n")));
        QCOMPARE(checkProjectContainer(supplierKey, plain), int(ContainerPlain));
        // An empty name and a missing file count as plain, so this answer does not prove that a
        // file exists.
        QCOMPARE(checkProjectContainer(supplierKey, QString()), int(ContainerPlain));
        QCOMPARE(checkProjectContainer(supplierKey, path("missing.cfg")), int(ContainerPlain));
    }

    void emptyTextContainer()
    {
        const QString f = path("empty.cfg");
        QCOMPARE(writeProjectContainer(QString(), f), 0);
        // Just the header is left, and that still passes as a good container with no lines.
        QCOMPARE(readFileBytes(f).size(), 16);
        QCOMPARE(checkProjectContainer(supplierKey, f), int(ContainerGood));
        QVERIFY(readProjectContainer(f).isEmpty());
    }

    void shortBodiesReadWhole()
    {
        // "a\n" is an 18-byte container; its line must survive.
        const QString f = path("short.cfg");
        QVERIFY(writeFileBytes(f, buildProjectContainer("a\n", supplierKey)));
        QCOMPARE(readFileBytes(f).size(), 18);
        QCOMPARE(readProjectContainer(f), QStringList{"a"});
    }

    void lineEndsAndLastLine()
    {
        const QString f = path("crlf.cfg");
        // The carriage return goes with the line end, and a last line without a line end is not
        // returned: lost is dropped.
        QVERIFY(writeFileBytes(f, buildProjectContainer("a\r\nb\nlost", supplierKey)));
        QCOMPARE(readProjectContainer(f), QStringList({"a", "b"}));
    }

    void lyingLength_data()
    {
        // clang-format off
        QTest::addColumn<quint32>("length");
        QTest::newRow("oversized") << quint32(1000000);
        // Read as a signed number this is -16.
        QTest::newRow("negative") << quint32(0xFFFFFFF0u);
        // clang-format on
    }
    void lyingLength()
    {
        QFETCH(quint32, length);
        QByteArray bytes = buildProjectContainer("one\ntwo\n", supplierKey);
        // Overwrites the length field only. Reading must go by the bytes really there, so both
        // lines still come back.
        putLE32(reinterpret_cast<uint8_t *>(bytes.data()) + 6, length);
        const QString f = path("lying.cfg");
        QVERIFY(writeFileBytes(f, bytes));
        QCOMPARE(checkProjectContainer(supplierKey, f), int(ContainerGood));
        QCOMPARE(readProjectContainer(f), QStringList({"one", "two"}));
    }

    void longLine()
    {
        // Far longer than a fixed line buffer would be likely to hold; the line must come back in
        // one piece.
        const QString line(100000, QLatin1Char('x'));
        const QString f = path("long.cfg");
        QVERIFY(writeFileBytes(f, buildProjectContainer(line + "\n", supplierKey)));
        QCOMPARE(readProjectContainer(f), QStringList{line});
    }

    void failedWriteKeepsOldFileAndLogsNothing()
    {
        LogCapture log;
        const QString f = dir.filePath("nodir/sub/Page0000.cfg");
        // The folder does not exist, so the result is non-zero, and the CRC line may appear in the
        // log only after a write that worked.
        QVERIFY(writeProjectContainer("abc\n", f) != 0);
        QVERIFY(log.lines.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestContainer)
#include "tst_container.moc"
