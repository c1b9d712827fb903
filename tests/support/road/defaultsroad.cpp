/*
 * Takes one project with a page per case through the editor and the engine and compares their
 * pictures. openDefaultsRoad comes first: it writes the resources, places the widgets, saves,
 * collects caseLines, builds and starts the engine. Only then can the pages be compared, by
 * caseDifferences or pageDifferences, which both end in lookDifferences and read the engine's
 * screenLayer. A failed QVERIFY leaves just the function it stands in, so callers ask
 * currentTestFailed before they go on.
 */
#include "support/road/defaultsroad.h"

#include "emulator/engine/layers.h"
#include "emulator/engine/typedaccess.h"
#include "emulator/engine/variablelists.h"
#include "foundation/edition.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "project/pagerows.h"
#include "support/fontbinwriter.h"
#include "support/gifwriter.h"
#include "support/paracells.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QtTest>

namespace defaults {

namespace {

struct IconFile {
    const char *name;
    int w, h;
};
// The digital clock's and the digits' run 0010..0030 follows: the digits,
// four separators and seven weekdays.
const IconFile icons[] = {
    {"0001_up.png", 160, 100},        {"0002_down.png", 160, 100}, {"0003_ringback.png", 160, 160},
    {"0004_ringfront.png", 160, 160}, {"0005_knob.png", 24, 24},   {"0006_bar.png", 200, 24},
    {"0007_track.png", 240, 60},      {"0008_strip.png", 60, 200}, {"0009_stripback.png", 60, 200},
    {"0031_dial.png", 200, 200},      {"0032_hub.png", 16, 16},
};
constexpr int firstGlyph = 10;
// Codes 0 to 9 are digits, 10 to 13 separators and 14 to 20 weekdays, which makes the files 0010
// to 0030.
constexpr int glyphs = 21;

QString glyphName(int code)
{
    // The number is padded to four places: code 3 gives 0013_g3.png.
    return QString("%1_g%2.png").arg(firstGlyph + code, 4, 10, QChar('0')).arg(code);
}

QSize glyphSize(int code)
{
    // Digits are 16 wide, separators 8 and weekdays 30, all of them 24 high.
    return QSize(code <= 9 ? 16 : code <= 13 ? 8 : 30, 24);
}

// A picture of its own shade, shaded across and down.
QImage numberedPicture(int n, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    // The masks clear the low bits that RGB565 drops, so the conversion loses nothing of these
    // colours. Red depends on n alone: 1 gives 77 & 0xF8 = 72, 2 gives 114 & 0xF8 = 112.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((40 + n * 37) & 0xF8, (x * 5 + n * 11) & 0xFC, (y * 3 + n * 23) & 0xF8));
    return image;
}

// Three frames of a few colours each.
QByteArray animation()
{
    QVector<QImage> frames;
    for (int f = 0; f < 3; ++f) {
        QImage frame(120, 80, QImage::Format_RGB32);
        // Blocks of 20 x 10 pixels make 6 x 8 = 48 colours a frame, within the 256 of a GIF
        // palette. The largest red is 60 * 2 + 5 * 24 = 240, so no channel overflows.
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                frame.setPixel(x, y, qRgb(60 * f + (x / 20) * 24, (y / 10) * 30, 200 - 50 * f));
        frames << frame;
    }
    return makeGif89a(frames);
}

} // namespace

QStringList iconNames()
{
    QStringList names;
    for (const IconFile &f : icons) names << f.name;
    // The glyphs come last, so the list is not in number order: 0031 and 0032 stand before 0010.
    for (int code = 0; code < glyphs; ++code) names << glyphName(code);
    return names;
}

void writeResources(const QString &dir)
{
    for (const char *sub : {"Picture", "Icon", "FontBin", "Gif"}) QVERIFY(QDir(dir).mkpath(sub));
    QVERIFY(road::pageBackground().save(dir + "Picture/back.png"));
    // The table's pictures get the numbers 1 to 11 and the glyphs 20 to 40, so no number is used
    // twice.
    int n = 0;
    for (const IconFile &f : icons) QVERIFY(numberedPicture(++n, QSize(f.w, f.h)).save(dir + "Icon/" + f.name));
    for (int code = 0; code < glyphs; ++code)
        QVERIFY(numberedPicture(20 + code, glyphSize(code)).save(dir + "Icon/" + glyphName(code)));
    QVERIFY(
        writeFontBinFile(dir + "FontBin/" + asciiFont, drawnAsciiFont(QStringLiteral("DejaVu Sans Mono"), 16, 32, 26)));
    FontBinFixture gbk = drawnAsciiFont(QStringLiteral("DejaVu Sans Mono"), 8, 16, 14);
    gbk.tag = "GK";
    QVERIFY(writeFontBinFile(dir + "FontBin/" + gbkFont, gbk));
    QFile gif(dir + "Gif/0001_anim.gif");
    QVERIFY(gif.open(QIODevice::WriteOnly));
    QVERIFY(gif.write(animation()) > 0);
}

QVector<QRect> around(const QRect &outer, const QRect &inner)
{
    // Without an overlap the whole of outer is returned. QRect's bottom() and right() are the last
    // pixel inside, hence the + 1 for a start but none in the sizes. With outer 10 x 10 at (0,0)
    // and inner 4 x 5 at (2,3), the bands are 10 x 3, 10 x 2, 2 x 5 and 4 x 5: 80 pixels, the 100
    // less inner's 20. A band is empty where inner touches that edge.
    const QRect in = inner.intersected(outer);
    if (in.isEmpty()) return {outer};
    return {QRect(outer.left(), outer.top(), outer.width(), in.top() - outer.top()),
            QRect(outer.left(), in.bottom() + 1, outer.width(), outer.bottom() - in.bottom()),
            QRect(outer.left(), in.top(), in.left() - outer.left(), in.height()),
            QRect(in.right() + 1, in.top(), outer.right() - in.right(), in.height())};
}

} // namespace defaults

void DefaultsRoad::openDefaultsRoad(Edition chosen, const QVector<defaults::KindCase> &kindCases)
{
    openRoad(chosen);
    if (QTest::currentTestFailed()) return;
    folder = std::make_unique<ProjectFolder>();
    designAndBuild(folder->path(), kindCases);
}

void DefaultsRoad::closeDefaultsRoad()
{
    // The engine reads media from the project's folder, so it is stopped and the window closed
    // before the folder is deleted.
    closeRoad();
    folder.reset();
}

void DefaultsRoad::designAndBuild(const QString &dir, const QVector<defaults::KindCase> &kindCases)
{
    cases = kindCases;
    defaults::writeResources(dir);
    if (QTest::currentTestFailed()) return;
    // At least one case is needed: a new project already has one page, and newProject compares the
    // final count with this number.
    newProject(dir + "defaults.uiprj", road::roadSettings("1"), cases.size());
    if (QTest::currentTestFailed()) return;
    for (int page = 0; page < cases.size(); ++page) {
        showPage(page);
        typePageRow(pageRowImage, QStringLiteral("back.png"));
    }
    for (int page = 0; page < cases.size(); ++page) {
        const defaults::KindCase &c = cases.at(page);
        showPage(page);
        place(c.action, c.rect);
        if (QTest::currentTestFailed()) return;
        for (const defaults::Pick &pick : c.picks) {
            // Looked up by label anew for each pick, so a pick that changes the table's rows
            // cannot misplace the next one.
            const int row = rowLabelled(pick.row);
            QVERIFY2(row >= 0,
                     qPrintable(
                         QString("%1: no row %2 in %3").arg(c.name, pick.row, columnTexts(*paraModel, 0).join(", "))));
            switch (pick.how) {
            // The dialog is answered with the full path; a menu or typed answer goes in as it
            // stands.
            case defaults::Pick::File: choosePictureInRow(row, dir + pick.answer); break;
            case defaults::Pick::Menu: chooseInRow(row, pick.answer); break;
            case defaults::Pick::Typed: typeRows({{row, pick.answer}}); break;
            }
            if (QTest::currentTestFailed()) return;
        }
    }
    window->leaveCreationMode();
    saveAll();
    caseLines.clear();
    // Each page holds a single widget, so the last line of the page shown is the line of its case.
    for (int page = 0; page < cases.size(); ++page) {
        showPage(page);
        caseLines << placedLine();
    }
    window->clearSelection();
    buildAndStart();
}

void DefaultsRoad::showEnginePage(int page)
{
    // No tick between: what animates (a GIF) stands at its first frame, as
    // the preview shows it.
    const VariableRow &pageRow = systemVariableRows().first();
    // The number is written as text in the type and encoding of the first system variable row, the
    // same way a host's write arrives; a refused write fails here.
    QVERIFY(writeEngineVariable(parseHexAddress(pageRow.address), QString::number(page), pageRow.type, pageRow.encoding)
                .written);
    runPasses(2);
}

namespace {

// The engine's and the editor's picture of the area side by side and, on
// the right, red where their RGB565 words differ (grey where masked), each
// twice its size: a look at a difference at a glance.
QImage comparison(const QImage &engine, const QImage &editor, const QRect &area, const QVector<QRect> &masks)
{
    // The focus plus its margin may reach beyond the screen, and pixels may only be read inside
    // it.
    const QRect a = area.intersected(engine.rect());
    QImage diff(a.size(), QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            // The masks are in screen coordinates while diff starts at (0,0), so the point is
            // moved by the area's corner before it is tested.
            const QPoint p = a.topLeft() + QPoint(x, y);
            bool masked = false;
            for (const QRect &m : masks) masked = masked || m.contains(p);
            const bool same = road::rgb565(engine.pixel(p)) == road::rgb565(editor.pixel(p));
            diff.setPixel(x, y, masked ? qRgb(128, 128, 128) : same ? qRgb(255, 255, 255) : qRgb(255, 0, 0));
        }
    // Three pictures with two gaps of 4 pixels: an area 320 wide gives 968, and 1936 once doubled.
    QImage shown(3 * a.width() + 8, a.height(), QImage::Format_RGB32);
    shown.fill(Qt::black);
    QPainter p(&shown);
    p.drawImage(0, 0, engine.copy(a));
    p.drawImage(a.width() + 4, 0, editor.copy(a));
    p.drawImage(2 * a.width() + 8, 0, diff);
    p.end();
    return shown.scaled(shown.size() * 2);
}

} // namespace

QString DefaultsRoad::pageDifferences(int page, const QVector<QRect> &masks, const QString &name, const QRect &focus,
                                      const QImage &expected)
{
    // A null expected picture stands for the editor's own preview, which is rendered only then.
    return lookDifferences(expected.isNull() ? editorPage(page, road::pageBackground()) : expected, masks, name,
                           "editor", focus);
}

QString DefaultsRoad::lookDifferences(const QImage &look, const QVector<QRect> &masks, const QString &name,
                                      const QString &what, const QRect &focus)
{
    // A kind on the roads of both editions keeps a picture of each.
    const QString base = QString("defaults-%1-%2").arg(isOlderEdition() ? "tervain" : "plantor", name);
    keepPicture(screenLayer, base + "-engine");
    keepPicture(look, base + "-" + what);
    // The comparison goes pixel by pixel through all masks, so it is made only when pictures are
    // kept. The margin of 40 shows what was drawn outside the widget's rectangle.
    if (!qEnvironmentVariableIsEmpty("VX_SCREENSHOT_DIR"))
        keepPicture(comparison(screenLayer, look, focus.adjusted(-40, -40, 40, 40), masks),
                    base + "-" + what + "-compared");
    // The whole screen counts here; focus only frames the kept picture.
    return road::screenDifferences(screenLayer, look, masks);
}

int DefaultsRoad::pageOf(const QString &name) const
{
    // Where two cases share a name, the first one is found.
    for (int page = 0; page < cases.size(); ++page)
        if (name == QLatin1String(cases.at(page).name)) return page;
    return -1;
}

void DefaultsRoad::caseRows() const
{
    QTest::addColumn<int>("page");
    for (int page = 0; page < cases.size(); ++page) QTest::newRow(cases.at(page).name) << page;
}

QString DefaultsRoad::caseDifferences(int page, const defaults::CaseCheck &check)
{
    // caseLines is filled near the end of designAndBuild, so a count that differs from the cases
    // means the set-up stopped early. The check also keeps caseLines.at(page) below within range.
    if (caseLines.size() != cases.size()) return QStringLiteral("the road was not built");
    showEnginePage(page);
    // The name becomes part of a file name: "static text" turns into "static-text".
    const QString name = QString(cases.at(page).name).replace(' ', '-');
    const QRect focus = cases.at(page).rect;
    QString differences;
    if (check.inPagePreview) {
        QImage preview = editorPage(page, road::pageBackground());
        // An empty std::function throws when called, hence the test. The preview and the canvas
        // are separate pictures, so each one is adjusted.
        if (check.adjust) check.adjust(preview);
        const QString inPreview = lookDifferences(preview, check.masks, name, "editor", focus);
        if (!inPreview.isEmpty()) differences += "page preview: " + inPreview + "\n";
    }
    // Turns the editor to the page for canvasLook; the engine still shows the page set above.
    showPage(page);
    QImage canvas = canvasLook();
    if (check.adjust) check.adjust(canvas);
    const QString onCanvas = lookDifferences(canvas, check.masks, name, "canvas", focus);
    if (!onCanvas.isEmpty()) differences += "canvas: " + onCanvas;
    // The widget's saved line goes in front, so that a failure shows what was compared.
    return differences.isEmpty() ? differences : caseLines.at(page) + "\n" + differences;
}

void DefaultsRoad::verifyCase(int page, const defaults::CaseCheck &check)
{
    const QString differences = caseDifferences(page, check);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
}
