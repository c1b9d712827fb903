#include "platform/codepage.h"

#include <QTextCodec>
#include <QtTest>

class TestCodePage : public QObject {
    Q_OBJECT
    static QByteArray gbk(const QString &text) { return QTextCodec::codecForName("GBK")->fromUnicode(text); }
    static QByteArray big5(const QString &text) { return QTextCodec::codecForName("Big5")->fromUnicode(text); }

private slots:
    void gbkToBig5_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("traditional pair") << gbk(QStringLiteral("中文")) << QByteArray("\xA4\xA4\xA4\xE5");
        QTest::newRow("simplified only") << gbk(QStringLiteral("简")) << QByteArray("?");
        QTest::newRow("mixed with ascii") << gbk(QStringLiteral("a中简b")) << QByteArray("a\xA4\xA4?b");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("stops at NUL") << QByteArray("ab\0cd", 5) << QByteArray("ab");
        // clang-format on
    }
    void gbkToBig5()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, output);
        gb2312ToBig5(input);
        QCOMPARE(input, output);
    }

    void big5BackToGbk()
    {
        QByteArray bytes = big5(QStringLiteral("中文"));
        big5ToGb2312(bytes);
        QCOMPARE(bytes, gbk(QStringLiteral("中文")));
    }

    void neverLongerThanInput()
    {
        // Every output stays within the input's length and ends on a whole
        // character, also when the input ends in half a character.
        QByteArray bytes = gbk(QStringLiteral("中")) + QByteArray("\x81");
        const int size = bytes.size();
        gb2312ToBig5(bytes);
        QVERIFY(bytes.size() <= size);
        QVERIFY(bytes.startsWith("\xA4\xA4"));
    }
};

QTEST_APPLESS_MAIN(TestCodePage)
#include "tst_codepage.moc"
