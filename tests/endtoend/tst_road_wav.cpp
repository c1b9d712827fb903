// The audio widget on the road: placed from the palette, its sound file
// chosen in the parameter table, the project built and run in the
// emulator's engine. Entering the page hands the window the sound; the
// screen equals the editor's page preview, in which the kind shows no
// picture (the module draws nothing for it).
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/workthread.h"
#include "foundation/common/binio.h"
#include "mainwindow/editorstate.h"
#include "support/projectfolder.h"
#include "support/road/roadfixture.h"
#include "widgets/clocks/wav.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

using namespace road;

const QRect wavRect(120, 80, 200, 60);

// A window that carries nothing out: the hand-over still counts its calls.
class SilentWindow : public community {};

// Words of a short rising tone as the WavBin file stores them (0x7FFF is
// silence).
QByteArray storedSound()
{
    QByteArray bytes;
    for (int i = 0; i < 64; ++i) {
        const uint16_t word = uint16_t(0x7FFF + (i - 32) * 512);
        bytes.append(char(word & 0xFF)).append(char(word >> 8));
    }
    return bytes;
}

// The samples the window plays: every word less 0x7FFF.
QByteArray playedSamples(const QByteArray &stored)
{
    QByteArray samples = stored;
    auto *p = reinterpret_cast<uint8_t *>(samples.data());
    for (int i = 0; i + 1 < samples.size(); i += 2) putLE16(p + i, uint16_t(getLE16(p + i) - 0x7FFF));
    return samples;
}

} // namespace

class TestRoadWav : public QObject, public RoadFixture {
    Q_OBJECT

    std::unique_ptr<ProjectFolder> folder;
    SilentWindow silent;

private slots:
    void initTestCase() { openRoad(); }
    void cleanupTestCase()
    {
        closeRoad();
        engine.setCommunity(nullptr);
        folder.reset();
    }

    void soundOfThePage()
    {
        folder = std::make_unique<ProjectFolder>();
        const QString dir = folder->path();
        for (const char *sub : {"Picture", "WavBin"}) QDir(dir).mkpath(sub);
        QVERIFY(pageBackground().save(dir + "Picture/back.png"));
        // The build takes a sound file only when "Wav" stands in its name.
        const QString soundFile = dir + "WavBin/0001_beepWav.bin";
        QFile f(soundFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(storedSound());
        f.close();
        newPicturePageProject(dir + "wav.uiprj");
        if (QTest::currentTestFailed()) return;

        place("AddWav", wavRect);
        const int line = pageLines.size() - 1;
        const int captions = prompts->fileCaptions.size();
        choosePictureInRow(rowLabelled("wavID"), soundFile);
        QCOMPARE(prompts->fileCaptions.mid(captions), QStringList{"Select a Wav"});
        QCOMPARE(prompts->fileFilters.last(), QString("file(*.bin)"));
        chooseInRow(rowLabelled("repeat"), "Enable");
        const WavRecord wav = wav_FromCfgLine(pageLines.at(line));
        QCOMPARE(wav.wavID, QString("0001_beepWav.bin"));
        QCOMPARE(wav.repeat, QString("Enable"));
        QCOMPARE(QRect(wav.X, wav.Y, wav.W, wav.H), wavRect);
        saveAll();

        engine.setCommunity(&silent);
        buildAndStart();
        if (QTest::currentTestFailed()) return;
        // The file's number 1 is sound 2 of the image (entry 1), repeated.
        QCOMPARE(readSystemVariable(0x700A), uint16_t(0x8002));
        MusicRequest music;
        QVERIFY(takeMusicRequest(&music));
        QCOMPARE(music.samples.toHex(' '), playedSamples(storedSound()).toHex(' '));
        QVERIFY(music.repeat);
        QVERIFY(!music.fromFile);
        QVERIFY(!takeMusicRequest(&music));

        const QImage editor = editorPage(0, pageBackground());
        keepPicture(screenLayer, "engine-wav");
        keepPicture(editor, "editor-wav");
        const QString shown = screenDifferences(screenLayer, editor, {});
        QVERIFY2(shown.isEmpty(), qPrintable("page: " + shown));
    }
};

QTEST_MAIN(TestRoadWav)
#include "tst_road_wav.moc"
