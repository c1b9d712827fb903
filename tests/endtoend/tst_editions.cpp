// Both editions on the road: the bytes one edition's build writes are read by
// the emulator's engine as they were meant.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/pictures.h"
#include "foundation/common/supplierkey.h"
#include "foundation/edition.h"
#include "foundation/foundationstate.h"
#include "foundation/pictureencoding.h"
#include "project/configblock.h"
#include "project/dialogprojectsetting.h"
#include "project/dialogprojectsettingform.h"
#include "project/projectstate.h"
#include "support/logcapture.h"

#include <QImage>
#include <QtTest>

namespace {

constexpr uint32_t directoryBytes = 128;
constexpr uint32_t headerBytes = directoryBytes + 256;

} // namespace

class TestEditions : public QObject {
    Q_OBJECT

    QByteArray keptImage;

    // The image in the engine as the emulator's window hands it over.
    void loadIntoEngine(const QByteArray &image)
    {
        resetEngineState();
        keptImage = image;
        keptImage.detach();
        engineState.imageData = reinterpret_cast<const uint8_t *>(keptImage.constData());
        engineState.imageSize = uint32_t(keptImage.size());
        checkConfigBlock();
        initEngineFromImage();
    }

private slots:
    void cleanup() { edition = Edition::Plantor; }

    // An edition's configuration block and a 16-bit picture (RGB565 or
    // softpng), each as the build writes them, read by the engine: the
    // colours come back as drawn with Byte Swap checked and not.
    void byteOrderOnBothSides_data()
    {
        QTest::addColumn<bool>("older");
        QTest::addColumn<int>("chip");
        QTest::addColumn<bool>("swapped");
        QTest::addColumn<int>("code");
        for (const bool older : {false, true})
            for (const bool swapped : {false, true})
                for (const int code : {0, 1}) {
                    const int chip = older ? 6 : 10;
                    QTest::addRow("%s, %s, %s", older ? "Tervain" : "Plantor", swapped ? "swapped" : "low byte first",
                                  code ? "softpng" : "RGB565")
                        << older << chip << swapped << code;
                }
        // The box a chip disables, checked by a project file.
        QTest::newRow("Tervain VX-930, swapped from a file") << true << 3 << true << 0;
    }
    void byteOrderOnBothSides()
    {
        QFETCH(bool, older);
        QFETCH(int, chip);
        QFETCH(bool, swapped);
        QFETCH(int, code);
        edition = older ? Edition::Tervain : Edition::Plantor;
        supplierKey = defaultSupplierKey;
        LogCapture log;
        DialogProjectSetting dialog;
        dialog.ui->comboBox_ICType->setCurrentIndex(chip);
        dialog.ui->checkBox_ByteSwap->setChecked(swapped);
        byteSwap = swapped ? 1 : 0;
        buildConfigBlock(dialog);

        // Colours RGB565 keeps exactly, none the same with its bytes swapped.
        const QRgb colours[] = {qRgb(0, 255, 0), qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(255, 0, 255)};
        QImage picture(4, 1, QImage::Format_RGB32);
        for (int x = 0; x < 4; ++x) picture.setPixel(x, 0, colours[x]);
        PictureEntry entry;
        QVERIFY(encodePictureImage(entry, QStringLiteral("road.png"), picture, code) > 0);
        QCOMPARE(int(entry.format), code);

        QByteArray image(int(directoryBytes), '\0');
        image += QByteArray(reinterpret_cast<const char *>(configBlock.data()), int(configBlock.size()));
        image += pictureBuffer.left(pictureBufferLength);
        loadIntoEngine(image);
        QCOMPARE(int(engineState.imageInvalid), 0);
        QCOMPARE(int(engineState.byteSwap), swapped ? 1 : 0);
        for (int x = 0; x < 4; ++x)
            QCOMPARE(colorFromPictureData(headerBytes, uint32_t(x), uint8_t(code)).rgb(), colours[x]);
    }
};

QTEST_MAIN(TestEditions)
#include "tst_editions.moc"
