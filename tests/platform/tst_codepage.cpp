/*
 * Checks the conversion between QString and Big5 bytes in both directions. Expected bytes are
 * either written out by hand or made by Qt's own Big5 codec, so the two functions are not tested
 * only against each other.
 */
#include "platform/codepage.h"

#include <QTextCodec>
#include <QtTest>

class TestCodePage : public QObject {
    Q_OBJECT
    static QByteArray big5(const QString &text) { return QTextCodec::codecForName("Big5")->fromUnicode(text); }

private slots:
    void textToBig5Bytes_data()
    {
        // clang-format off
        QTest::addColumn<QString>("input");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("traditional pair") << QStringLiteral("中文") << QByteArray("\xA4\xA4\xA4\xE5");
        QTest::newRow("simplified only") << QStringLiteral("简") << QByteArray("?");
        // A character Big5 lacks becomes one question mark and the text after it is kept.
        QTest::newRow("mixed with ascii") << QStringLiteral("a中简b") << QByteArray("a\xA4\xA4?b");
        QTest::newRow("empty") << QString() << QByteArray();
        // The explicit length 5 keeps the NUL inside the QString; without it the input would
        // already end at "ab".
        QTest::newRow("stops at NUL") << QString::fromLatin1("ab\0cd", 5) << QByteArray("ab");
        // clang-format on
    }
    void textToBig5Bytes()
    {
        QFETCH(QString, input);
        QFETCH(QByteArray, output);
        QCOMPARE(textToBig5(input), output);
    }

    void big5BackToText()
    {
        QCOMPARE(big5ToText(big5(QStringLiteral("中文"))), QStringLiteral("中文"));
        QCOMPARE(big5ToText(textToBig5(QStringLiteral("中文"))), QStringLiteral("中文"));
    }

    void neverLongerThanInput()
    {
        // Bytes that end in half a character keep the whole one before it,
        // and give no more characters than there are bytes.
        const QByteArray bytes = big5(QStringLiteral("中")) + QByteArray("\xA4");
        // The input is three bytes, one whole character plus a lone lead byte. The checks leave
        // open whether that last byte is dropped or replaced.
        const QString text = big5ToText(bytes);
        QVERIFY(text.size() <= bytes.size());
        QVERIFY(text.startsWith(QStringLiteral("中")));
    }
};

QTEST_APPLESS_MAIN(TestCodePage)
#include "tst_codepage.moc"
