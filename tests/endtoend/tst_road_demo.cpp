// The demo project in examples/: its generator writes it again, the editor
// opens it and saves it unchanged, its image builds, and the engine shows
// each page, texts included, as the editor previews it.
#include "demoproject.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainform.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/road/roadfixture.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using namespace road;
using namespace demo;

const QString committed = QStringLiteral(VX_DEMO_DIR "/");

// The demo's files below dir, by their names relative to it.
QStringList filesBelow(const QString &dir)
{
    QStringList files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(dir).relativeFilePath(it.next());
    files.sort();
    return files;
}

// The files the generator's text writers make; the font files and pictures
// are drawn by the system's font renderer and only need to be there.
bool isTextFile(const QString &name)
{
    return name.endsWith(".cfg") || name.endsWith(".uiprj") || name.endsWith(".ini") || name.endsWith(".csv");
}

// Pixels of the colour inside the rectangle of the screen.
int pixelsOf(const QImage &screen, const QRect &rect, QRgb colour)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (rgb565(screen.pixel(x, y)) == rgb565(colour)) ++count;
    return count;
}

// The columns of the rectangle that hold the colour, each as the rows that
// do, the empty columns left out: two texts of the same glyphs in the same
// order give the same columns wherever their glyphs stand.
QVector<QVector<int>> litColumns(const QImage &screen, const QRect &rect, QRgb colour)
{
    QVector<QVector<int>> columns;
    for (int x = rect.left(); x <= rect.right(); ++x) {
        QVector<int> rows;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            if (rgb565(screen.pixel(x, y)) == rgb565(colour)) rows << y - rect.top();
        if (!rows.isEmpty()) columns << rows;
    }
    return columns;
}

} // namespace

class TestRoadDemo : public QObject, public RoadFixture {
    Q_OBJECT

    QTemporaryDir copy;
    QStringList demoFiles;

    QString demoDir() const { return copy.path() + "/"; }
    QImage pagePicture(const QString &name) const
    {
        return QImage(demoDir() + "Picture/" + name).convertToFormat(QImage::Format_RGB32);
    }

private slots:
    void initTestCase()
    {
        openRoad();
        QVERIFY(QFileInfo::exists(committed + demoProjectFileName()));
        // The demo's own files: a build of it in the source tree leaves more.
        QTemporaryDir written;
        QCOMPARE(writeDemoProject(written.path(), demoFontFile(), demoPictureFontFile(), &demoFiles), QString());
        for (const QString &name : qAsConst(demoFiles)) {
            QDir().mkpath(QFileInfo(demoDir() + name).path());
            QVERIFY2(QFile::copy(committed + name, demoDir() + name), qPrintable(name));
        }
    }
    void cleanupTestCase() { closeRoad(); }

    void theGeneratorWritesTheCommittedDemo()
    {
        QTemporaryDir written;
        QStringList names;
        QCOMPARE(writeDemoProject(written.path(), demoFontFile(), demoPictureFontFile(), &names), QString());
        const QString dir = written.path() + "/";
        QCOMPARE(names, demoFiles);
        names.sort();
        QCOMPARE(filesBelow(dir), names);
        for (const QString &name : qAsConst(names)) {
            QVERIFY2(QFileInfo::exists(committed + name), qPrintable(name));
            if (isTextFile(name))
                QVERIFY2(readFileBytes(dir + name) == readFileBytes(committed + name), qPrintable(name));
        }
        // Each font file: the ASCII head of its size and its 95 glyphs, lit.
        for (const QString &font : {QString("FontBin/00_Font.bin"), QString("FontBin/01_TitleFont.bin")}) {
            const QByteArray bytes = readFileBytes(dir + font);
            QVERIFY(bytes.startsWith("AS"));
            const int glyph = (uint8_t(bytes[2]) + 7) / 8 * uint8_t(bytes[3]);
            QCOMPARE(bytes.size(), 104 + 95 * glyph);
            QCOMPARE(bytes.size(), readFileBytes(committed + font).size());
            QVERIFY(bytes.mid(104 + glyph).count('\0') < 95 * glyph - glyph);
        }
    }

    void theEditorOpensTheDemoAndSavesItUnchanged()
    {
        prompts->messages.clear();
        prompts->fileAnswers << demoDir() + demoProjectFileName();
        window->ui->actionInput_uiprj->trigger();
        QCOMPARE(projectFilePath, demoDir() + demoProjectFileName());
        QCOMPARE(pageList.size(), 2);
        QCOMPARE(prompts->messages.size(), 0);
        for (int page = 1; page >= 0; --page) showPage(page);
        saveAll();
        for (const QString &name : {QString("Plugin/Page0000.cfg"), QString("Plugin/Page0001.cfg"),
                                    demoProjectFileName(), QString("Constant_text.csv")})
            QVERIFY2(readFileBytes(demoDir() + name) == readFileBytes(committed + name), qPrintable(name));
    }

    void theDemoRunsAsTheEditorShowsIt()
    {
        QCOMPARE(projectFilePath, demoDir() + demoProjectFileName());
        const QByteArray image = build();
        QVERIFY2(builtWhole(), qPrintable(buildLog()));
        QVERIFY(startEngine(image));
        QCOMPARE(int(engineState.currentPage), 0);

        // Page 0: the title, the static text and the number are lit. The
        // module's text layout advances a space by its width and 2 more, as
        // every character, the editor's preview by its width: the texts with
        // spaces show the same glyphs in the same order a little apart.
        const QImage home = editorPage(0, pagePicture("home.png"));
        keepPicture(screenLayer, "demo-engine-page0");
        keepPicture(home, "demo-editor-page0");
        const QString page0 = screenDifferences(screenLayer, home, {titleRect, staticRect});
        QVERIFY2(page0.isEmpty(), qPrintable("page 0: " + page0));
        QVERIFY(pixelsOf(screenLayer, titleRect, demoTextColour) > 200);
        QVERIFY(pixelsOf(screenLayer, staticRect, demoStaticColour) > 200);
        QVERIFY(pixelsOf(screenLayer, numberRect, demoNumberColour) > 50);
        QCOMPARE(litColumns(screenLayer, titleRect, demoTextColour), litColumns(home, titleRect, demoTextColour));
        QCOMPARE(litColumns(screenLayer, staticRect, demoStaticColour), litColumns(home, staticRect, demoStaticColour));

        // Page 1 by the button; the slider's touch area previews shaded.
        tap(buttonRect.center());
        QCOMPARE(int(engineState.currentPage), 1);
        const QImage slider = editorPage(1, pagePicture("slider.png"));
        keepPicture(screenLayer, "demo-engine-page1");
        keepPicture(slider, "demo-editor-page1");
        const QString page1 = screenDifferences(screenLayer, slider, {sliderRect, sliderCaptionRect});
        QVERIFY2(page1.isEmpty(), qPrintable("page 1: " + page1));
        QVERIFY(pixelsOf(screenLayer, sliderCaptionRect, demoTextColour) > 200);
        QCOMPARE(litColumns(screenLayer, sliderCaptionRect, demoTextColour),
                 litColumns(slider, sliderCaptionRect, demoTextColour));

        // A touch near the bar's right end sets the value the digits show.
        const QImage before = screenLayer.copy(digitsRect);
        tap(QPoint(sliderRect.x() + 20 + 504, sliderRect.center().y()));
        runPasses(3, 21);
        QVERIFY(variableMemory.word(demoValueAddress) > 80);
        QVERIFY(!screenDifferences(screenLayer.copy(digitsRect), before, {}).isEmpty());
    }
};

QTEST_MAIN(TestRoadDemo)
#include "tst_road_demo.moc"
