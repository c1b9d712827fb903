// The QR code picture the editor and the emulator share: the whole picture
// as Qt scales the symbol, and parts of it that cost no more than the part.
#include "foundation/common/qrsymbol.h"

#include <QPainter>
#include <QtTest>
#include <qrcodegen.hpp>

namespace {

// The picture drawn the direct way: the module image scaled by Qt with its
// aspect kept and nearest sampling, at (m / 2, m / 2) on white.
QImage directPicture(const QByteArray &utf8, int width, int height)
{
    const qrcodegen::QrCode code = qrcodegen::QrCode::encodeSegments(
        qrcodegen::QrSegment::makeSegments(utf8.constData()), qrcodegen::QrCode::Ecc::HIGH, 1, 40, 2, false);
    const int n = code.getSize();
    QImage modules(n, n, QImage::Format_RGB888);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) modules.setPixel(x, y, code.getModule(x, y) ? 0xFF000000u : 0xFFFFFFFFu);
    QImage picture(width, height, QImage::Format_RGB888);
    picture.fill(Qt::white);
    const int margin = qrSymbolMargin(width);
    QPainter painter(&picture);
    painter.drawImage(margin / 2, margin / 2,
                      modules.scaled(width - margin, height - margin, Qt::KeepAspectRatio, Qt::FastTransformation));
    return picture;
}

QByteArray longText()
{
    QByteArray text;
    for (int i = 0; i < 300; ++i) text.append(char('a' + i % 26));
    return text;
}

} // namespace

class TestQrSymbol : public QObject {
    Q_OBJECT

private slots:
    void wholePicture_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("empty, 50") << QByteArray() << 50 << 50;
        QTest::newRow("address, 100") << QByteArray("http://www.example.com") << 100 << 100;
        QTest::newRow("150") << QByteArray("ROAD-QR-0001") << 150 << 150;
        QTest::newRow("333: modules of unequal width") << QByteArray("ROAD-QR-0001") << 333 << 333;
        QTest::newRow("Chinese, 1000") << QString::fromUtf8("二维码").toUtf8() << 1000 << 1000;
        QTest::newRow("version 13, 2500") << longText() << 2500 << 2500;
        QTest::newRow("200 x 100") << QByteArray("ROAD-QR-0001") << 200 << 100;
    }
    void wholePicture()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, width);
        QFETCH(int, height);
        const QImage picture = qrSymbolImage(text, width, height);
        QCOMPARE(picture.format(), QImage::Format_RGB888);
        QCOMPARE(picture, directPicture(text, width, height));
    }

    // A part is the piece of the whole picture, cut to it.
    void parts_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<QRect>("part");
        QTest::newRow("whole") << 150 << QRect(0, 0, 150, 150);
        QTest::newRow("inside the margin") << 150 << QRect(2, 3, 5, 4);
        QTest::newRow("across the symbol") << 333 << QRect(7, 3, 200, 150);
        QTest::newRow("past the edges") << 250 << QRect(100, 120, 400, 400);
        QTest::newRow("one pixel") << 1000 << QRect(517, 611, 1, 1);
        QTest::newRow("a screen's corner of 3000") << 3000 << QRect(0, 0, 240, 200);
        QTest::newRow("far in 3000") << 3000 << QRect(2777, 2801, 223, 199);
    }
    void parts()
    {
        QFETCH(int, side);
        QFETCH(QRect, part);
        const QByteArray text("ROAD-QR-0001");
        const QImage whole = qrSymbolImage(text, side, side);
        const QRect shown = part.intersected(whole.rect());
        QCOMPARE(qrSymbolPart(text, side, side, part), whole.copy(shown));
    }

    void nothingToDraw()
    {
        QVERIFY(qrSymbolPart("a", 100, 100, QRect(100, 0, 10, 10)).isNull());
        QVERIFY(qrSymbolPart("a", 0, 0, QRect(0, 0, 10, 10)).isNull());
        QVERIFY(qrSymbolPart(QByteArray(3000, 'a'), 100, 100, QRect(0, 0, 10, 10)).isNull());
        // The largest side a size byte names costs what the part costs.
        const QImage corner = qrSymbolPart("a", 12750, 12750, QRect(12600, 12600, 240, 200));
        QCOMPARE(corner.size(), QSize(150, 150));
        QCOMPARE(corner.pixel(149, 149), qRgb(255, 255, 255));
    }
};

QTEST_MAIN(TestQrSymbol)
#include "tst_qrsymbol.moc"
