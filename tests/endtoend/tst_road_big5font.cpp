// A Big5 font from the font maker on the road: the characters Big5 holds
// and GBK lacks (‧ ╴ ¯ ˍ, and € which GBK keeps in one byte) are drawn by
// the maker, and a text label and a static text show them in the editor as
// the module shows them, glyph for glyph.
#include "emulator/engine/layers.h"
#include "foundation/common/fontbinwriter.h"
#include "mainwindow/editorstate.h"
#include "support/projectfolder.h"
#include "support/road/roadfixture.h"
#include "widgets/slottables.h"
#include "widgets/text/label.h"

#include <QDir>
#include <QtTest>

namespace {

using namespace road;

constexpr int labelRowBackground = 13;
constexpr int labelRowBackgroundColour = 14;
constexpr int labelRowFontColour = 15;
constexpr int labelRowText = 16;
const QRect labelRect(40, 100, 300, 40);
const QRect staticRect(40, 200, 300, 40);

// White pixels of the picture inside the rectangle: the glyphs' on the
// labels' black.
int inkIn(const QImage &picture, const QRect &rect)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (rgb565(picture.pixel(x, y)) == 0xFFFF) ++count;
    return count;
}

int inkOf(const QByteArray &bits)
{
    int count = 0;
    for (const char byte : bits) count += qPopulationCount(quint8(byte));
    return count;
}

} // namespace

class TestRoadBig5Font : public QObject, public RoadFixture {
    Q_OBJECT

private slots:
    void initTestCase() { openRoad(); }
    void cleanupTestCase() { closeRoad(); }

    void glyphsGbkLacksReachTheModule()
    {
        ProjectFolder folder;
        for (const char *sub : {"Picture", "FontBin"}) QDir(folder.path()).mkpath(sub);
        QVERIFY(pageBackground().save(folder.path() + "Picture/back.png"));
        const QString text = QString::fromUtf8("‧╴¯ˍ€中");
        FontBinDrawing d;
        d.font = QFont("WenQuanYi Micro Hei");
        d.font.setPixelSize(fontBinPixelSize(d.font.family(), 16));
        d.width = 16;
        d.height = 16;
        d.charset = FontBinCharset::Big5;
        int ink = 0;
        for (const QChar c : text) {
            QVERIFY2(fontBinTableSlotOf(d, c) >= 0, qPrintable(QString(c) + " has no slot"));
            const int drawn = inkOf(drawFontBinGlyph(d, c).bits);
            QVERIFY2(drawn > 0, qPrintable(QString(c) + " drew nothing"));
            ink += drawn;
        }
        QVERIFY(writeFontBinFile(folder.path() + "FontBin/00_Font.bin", drawSomeFontBinGlyphs(d, text)));
        newPicturePageProject(folder.path() + "big5.uiprj");
        if (QTest::currentTestFailed()) return;

        const QVector<QPair<int, QString>> rows{{labelRowBackground, "Enable"},
                                                {labelRowBackgroundColour, "0x000000"},
                                                {labelRowFontColour, "0xFFFFFF"},
                                                {labelRowText, text}};
        place("AddLabel", labelRect);
        typeRows(rows);
        place("AddLabel_2", staticRect);
        typeRows(rows);
        for (const QString &line : pageLines.filter("label_")) QCOMPARE(label_FromCfgLine(line).defaultText, text);
        saveAll();

        buildAndStart();
        if (QTest::currentTestFailed()) return;
        const QImage editor = editorPage(0, pageBackground());
        keepPicture(screenLayer, "engine-big5");
        keepPicture(editor, "editor-big5");
        QVector<QRect> frames;
        for (const QRect &r : {labelRect, staticRect}) frames << selectionFrame(r);
        const QString differs = screenDifferences(screenLayer, editor, frames);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
        // Every glyph drawn shows, on the module and so in the editor.
        QCOMPARE(inkIn(screenLayer, labelRect), ink);
        QCOMPARE(inkIn(screenLayer, staticRect), ink);
    }
};

QTEST_MAIN(TestRoadBig5Font)
#include "tst_road_big5font.moc"
