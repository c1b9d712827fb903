/*
 * Checks three small helpers: one takes the first line out of a path file's raw bytes, one cuts a
 * path down to its folder, one shows a message in blue. The first two are table-driven, each _data
 * slot feeding the slot of the same name row by row. The message test reads back the recorded
 * request instead of a box on the screen.
 */
#include "emulator/app/pathfiles.h"
#include "support/scriptedprompts.h"

#include <QTextCodec>
#include <QtTest>

class TestPathFiles : public QObject {
    Q_OBJECT

private slots:
    void firstLine_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("line");
        // The literal is split because a hex escape runs on over following hex digits: \xBF joined
        // to the D would be read as one escape.
        QTest::newRow("as the editor writes it") << QByteArray("\xEF\xBB\xBF" "D:/work/Serivox_Flash.bin")
                                                 << QString("D:/work/Serivox_Flash.bin");
        QTest::newRow("three lines") << QByteArray("C:/a.bin\nC:/b.bin\nC:/c.bin\n") << QString("C:/a.bin");
        QTest::newRow("line ends CR LF") << QByteArray("\xEF\xBB\xBF" "C:/a.bin\r\nC:/b.bin") << QString("C:/a.bin");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("UTF-8 Chinese") << QString::fromUtf8("D:/测试/x.bin").toUtf8()
                                       << QString::fromUtf8("D:/测试/x.bin");
        QTextCodec *gbk = QTextCodec::codecForName("GBK");
        QTest::newRow("GBK Chinese") << gbk->fromUnicode(QString::fromUtf8("D:/测试/x.bin"))
                                     << QString::fromUtf8("D:/测试/x.bin");
        // A file saved again by tools that each put their mark in front.
        QTest::newRow("three byte-order marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF" "D:/work/Serivox_Flash.bin")
                                                << QString("D:/work/Serivox_Flash.bin");
        // The marks do not settle the encoding: bytes behind them that are not UTF-8 must still be
        // read as GBK.
        QTest::newRow("marks before GBK") << "\xEF\xBB\xBF\xEF\xBB\xBF" + gbk->fromUnicode(QString::fromUtf8("D:/测试/x.bin"))
                                          << QString::fromUtf8("D:/测试/x.bin");
        // EB BE begins a three-byte UTF-8 sequence that the file's end cuts.
        QTest::newRow("GBK ending in a cut UTF-8 sequence") << gbk->fromUnicode(QString::fromUtf8("D:/刖"))
                                                            << QString::fromUtf8("D:/刖");
        // clang-format on
    }
    void firstLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, line);
        QCOMPARE(firstLineOfPathFile(bytes), line);
    }

    void folderOfPath_data()
    {
        // clang-format off
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::newRow("image") << "C:/a/b/image.bin" << "C:/a/b/";
        QTest::newRow("bare name") << "image.bin" << "";
        QTest::newRow("backslashes only") << "C:\\a\\image.bin" << "";
        // The last slash may stand at index 1023 at the latest: 1,023 letters and a slash give the
        // folder, one letter more gives an empty string.
        QTest::newRow("last slash 1,024th") << QString(1023, 'a') + "/x.bin" << QString(1023, 'a') + "/";
        QTest::newRow("last slash 1,025th") << QString(1024, 'a') + "/x.bin" << "";
        // clang-format on
    }
    void folderOfPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        // The slot hides the free function of the same name, so the call needs the leading colons.
        QCOMPARE(::folderOfPath(path), folder);
    }

    void blueMessageIsEscaped()
    {
        ScriptedPrompts prompts;
        showBlueMessage("<b>x</b>");
        QCOMPARE(prompts.messages.size(), 1);
        const MessageBoxRequest &m = prompts.messages.first();
        QCOMPARE(m.title, QString("Message"));
        // The box shows rich text, so markup in the argument has to be escaped to appear as typed;
        // the four spaces after it are part of the expected string.
        QCOMPARE(m.text, QString("<font color='blue'>&lt;b&gt;x&lt;/b&gt;    </font>"));
        QCOMPARE(m.textFormat, Qt::RichText);
        QCOMPARE(m.styleSheet, QString("font: 18px"));
        QCOMPARE(m.buttons.size(), 1);
        QCOMPARE(m.buttons.first().first, QMessageBox::Ok);
    }
};

QTEST_MAIN(TestPathFiles)
#include "tst_pathfiles.moc"
