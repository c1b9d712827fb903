/*
 * Runs the editor's window and the engine in one process, with queued answers in place of dialogs.
 * A test goes from openRoad through newProject, edits of pages and rows, saveAll and build to
 * startEngine, then touches or writes to the engine and compares pictures; closeRoad ends it. Most
 * steps act on globals such as pageLines, currentWidgetLabel and projectDir, so they apply to
 * whatever page or widget is current. An answer has to be queued before the action that asks for
 * it.
 */
#include "support/road/roadfixture.h"

#include "emulator/engine/commandpreview.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/engine/typedaccess.h"
#include "flashbuild/buildstate.h"
#include "flashbuild/imageassembly.h"
#include "foundation/common/hextext.h"
#include "foundation/common/supplierkey.h"
#include "foundation/edition.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainform.h"
#include "project/dialogprojectsetting.h"
#include "project/pagelist.h"
#include "project/pagerows.h"
#include "project/projectstate.h"
#include "support/canvasfixture.h"
#include "support/filebytes.h"
#include "support/paracells.h"

#include <QAction>
#include <QBitArray>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTableView>
#include <QtTest>

namespace road {

const QDateTime fixedTime(QDate(2026, 3, 4), QTime(5, 6, 7));

uint16_t rgb565(QRgb c)
{
    // Keeps the upper 5, 6 and 5 bits: pure red gives 0xF800, and (8, 4, 8) gives 0x0821. Colours
    // that differ only in the dropped bits, such as reds 248 and 255, come out equal.
    return uint16_t(((qRed(c) >> 3) << 11) | ((qGreen(c) >> 2) << 5) | (qBlue(c) >> 3));
}

QString rgbColourText(const QColor &c)
{
    return QString("RGBColor(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

QString hexAddress(uint32_t address)
{
    return toHexText(address, 4);
}

FontBinFixture checkerFont(uint8_t used)
{
    FontBinFixture f;
    f.width = 8;
    f.height = 16;
    f.widths = QByteArray(95, char(used));
    // Ones in the leftmost used columns: 5 gives 0xF8, 8 gives 0xFF. More than 8 would make the
    // shift negative.
    const uint8_t inUse = uint8_t(0xFF << (8 - used));
    for (uint16_t c = 0x21; c <= 0x7E; ++c) {
        QByteArray glyph;
        for (int row = 0; row < 16; ++row) {
            const uint8_t checker = row % 2 ? 0x55 : 0xAA;
            // At full width all glyphs are the same checkerboard. Narrower ones carry low bits of
            // the character code in their upper eight rows: with 5 columns, code 0x35 gives 0xD4 &
            // 0xF8 = 0xD0.
            glyph.append(char((used < 8 && row < 8 ? uint8_t(c << 2) : checker) & inUse));
        }
        f.ascii.insert(c, glyph);
    }
    return f;
}

ProjectSettings roadSettings(const QString &languages, int width, int height)
{
    ProjectSettings settings;
    settings.gbkCode = false;
    settings.modbusMaster = false;
    settings.flashSize = 0;
    settings.xSize = QString::number(width);
    settings.ySize = QString::number(height);
    settings.languageNum = languages;
    return settings;
}

QImage solidPicture(int w, int h, const QColor &c)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

QImage gradientPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    // The colours have no bits that RGB565 would drop. Red repeats after 32 columns and green
    // after 64 rows, so a small shift of the picture shows.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb((x * 8) & 0xF8, (y * 4) & 0xFC, ((x + y) * 8) & 0xF8));
    return image;
}

QImage pageBackground()
{
    // Drawn at the first call and shared by the later ones; a caller that paints on its picture
    // gets a copy of its own through QImage's implicit sharing.
    static const QImage background = gradientPicture(screenWidth, screenHeight);
    return background;
}

QString screenDifferences(const QImage &engine, const QImage &editor, const QVector<QRect> &masks)
{
    // The loops below read both pictures at the same points, so the sizes must agree first.
    if (engine.size() != editor.size())
        return QString("size %1x%2 against %3x%4")
            .arg(engine.width())
            .arg(engine.height())
            .arg(editor.width())
            .arg(editor.height());
    // The masks marked once, so that many small ones cost no more.
    const int w = engine.width();
    QBitArray masked(w * engine.height());
    for (const QRect &m : masks) {
        const QRect r = m.intersected(engine.rect());
        // The end of fill is exclusive, hence right() + 1: on a screen 800 wide, x 2 to 4 in row 1
        // sets the bits 802 to 804. A mask wholly outside becomes an empty rectangle, whose bottom
        // lies above its top, and marks nothing.
        for (int y = r.top(); y <= r.bottom(); ++y) masked.fill(true, y * w + r.left(), y * w + r.right() + 1);
    }
    QStringList found;
    int count = 0;
    for (int y = 0; y < engine.height(); ++y)
        for (int x = 0; x < w; ++x) {
            if (masked.testBit(y * w + x)) continue;
            const uint16_t a = rgb565(engine.pixel(x, y));
            const uint16_t b = rgb565(editor.pixel(x, y));
            if (a == b) continue;
            // All differences are counted but only the first five are listed, which keeps the
            // message short when a whole picture is wrong.
            if (++count <= 5) found << QString("(%1,%2) engine %3 editor %4").arg(x).arg(y).arg(a, 4, 16).arg(b, 4, 16);
        }
    if (count == 0) return QString();
    return QString::number(count) + " pixels: " + found.join("; ");
}

QVector<QRect> selectionFrame(const QRect &widget)
{
    constexpr int side = 3;
    // bottom() is the last row inside: a widget at 100 that is 50 high ends at 149, and its lower
    // strip covers 147 to 149. The strips overlap at the corners, which does no harm in masks.
    return {QRect(widget.left(), widget.top(), widget.width(), side),
            QRect(widget.left(), widget.bottom() - side + 1, widget.width(), side),
            QRect(widget.left(), widget.top(), side, widget.height()),
            QRect(widget.right() - side + 1, widget.top(), side, widget.height())};
}

QImage overBackground(const QImage &background, const QImage &preview)
{
    // The conversion leaves the caller's background as it is. The preview is then blended over it,
    // so its transparent pixels let the background through.
    QImage shown = background.convertToFormat(QImage::Format_ARGB32);
    QPainter painter(&shown);
    painter.drawImage(0, 0, preview);
    painter.end();
    return shown;
}

} // namespace road

void RoadFixture::openRoad(Edition chosen)
{
    supplierKey = defaultSupplierKey;
    // A fixed clock keeps whatever the build takes from the time the same on every run.
    buildClock = [] { return road::fixedTime; };
    // Made before the window and released after it in closeRoad, so scripted answers are there for
    // the window's whole life.
    prompts = std::make_unique<ScriptedPrompts>();
    window = openShownCanvasWindow(chosen);
    QVERIFY(window);
}

void RoadFixture::closeRoad()
{
    engine.stop();
    closeCanvasWindow(window);
    prompts.reset();
}

void RoadFixture::newProject(const QString &path, const ProjectSettings &settings, int pages)
{
    prompts->messages.clear();
    // No to the question about the open project, when one is asked.
    const int queued = prompts->messageAnswers.size();
    prompts->messageAnswers << QMessageBox::No;
    prompts->fileAnswers << path << "";
    window->ui->actionNew_project->trigger();
    // An answer left over means the question was not asked. It has to go, or this No would answer
    // some later question.
    if (prompts->messageAnswers.size() > queued) prompts->messageAnswers.removeLast();
    QVERIFY(window->projectSettingDialog->isVisible());
    window->projectSettingDialog->setSettings(settings);
    window->projectSettingDialog->close();
    QCOMPARE(projectFilePath, path);
    QCOMPARE(pageList.size(), 1);
    prompts->messages.clear();
    // Starts at 1 because the new project already has its first page.
    for (int p = 1; p < pages; ++p) window->newPage();
    QCOMPARE(pageList.size(), pages);
}

void RoadFixture::newPicturePageProject(const QString &path, const QString &picture, int pages)
{
    newProject(path, road::roadSettings("1"), pages);
    if (QTest::currentTestFailed()) return;
    // Further pages were added after the first, so the editor goes back to page 0 before the
    // picture is typed.
    if (pages > 1) showPage(0);
    if (QTest::currentTestFailed()) return;
    typePageRow(pageRowImage, picture);
}

void RoadFixture::typePageRow(int row, const QString &text)
{
    // Makes the page itself the current widget and fills the table from its record, so that row
    // counts among the page's rows and not among those of a widget selected before.
    currentWidgetLabel = window->ui->label_Show;
    fillPageParaTable(paraModel, window->ui->tableView_Para, currentPageRecord);
    window->attachParaModel();
    setParaCell(row, text);
    window->Para_TabelView_Edit_End();
}

void RoadFixture::showPage(int page)
{
    window->showPage(page);
    QCOMPARE(currentPageIndex, page);
}

void RoadFixture::place(const char *action, const QRect &rect)
{
    QAction *a = window->findChild<QAction *>(action);
    QVERIFY2(a, action);
    const int before = pageLines.size();
    a->trigger();
    // bottomRight() is the last pixel inside, so one more each way makes the drag span the full
    // size: 240 x 160 at (200,120) is drawn from there to (440,280).
    dragOnCanvas(*window, rect.topLeft(), rect.bottomRight() + QPoint(1, 1));
    // Catches a drag that placed nothing, or more than one widget.
    QCOMPARE(pageLines.size(), before + 1);
}

QString RoadFixture::placedLine() const
{
    return pageLines.isEmpty() ? QString() : pageLines.last();
}

void RoadFixture::makeCurrent(const QString &name)
{
    currentWidgetLabel = window->ui->label_Show->findChild<QLabel *>(name);
    QVERIFY2(currentWidgetLabel, qPrintable(name));
    window->showWidgetParameters(name);
}

void RoadFixture::typeRows(const QVector<QPair<int, QString>> &cells)
{
    // The row numbers are used as given, and each edit is ended before the next cell is typed.
    for (const auto &cell : cells) {
        setParaCell(cell.first, cell.second);
        window->Para_TabelView_Edit_End();
    }
}

void RoadFixture::typeRowsLabelled(const QVector<QPair<QString, QString>> &cells)
{
    for (const auto &cell : cells) {
        // The label is looked up after the edits before it, so the row fits the table as it then
        // stands.
        const int row = rowLabelled(cell.first);
        QVERIFY2(row >= 0, qPrintable("no row " + cell.first));
        setParaCell(row, cell.second);
        window->Para_TabelView_Edit_End();
    }
}

int RoadFixture::rowLabelled(const QString &label)
{
    // The label must match exactly. The first of several equal labels is taken, and -1 means none.
    return columnTexts(*paraModel, 0).indexOf(label);
}

void RoadFixture::doubleClickRow(int row)
{
    // Column 0 holds the labels and column 1 the values. The slot is called directly, with the
    // view's current cell set to the same index.
    window->ui->tableView_Para->setCurrentIndex(paraModel->index(row, 1));
    window->on_tableView_Para_doubleClicked(paraModel->index(row, 1));
}

void RoadFixture::chooseInRow(int row, const QString &choice)
{
    // Queued first, since the menu asks for its answer while the double-click is still being
    // handled.
    prompts->menuAnswers << choice;
    doubleClickRow(row);
    QCOMPARE(paraCell(row), choice);
}

void RoadFixture::choosePictureInRow(int row, const QString &path)
{
    prompts->fileAnswers << path;
    doubleClickRow(row);
    // The cell holds the file's name without its folder: a path ending in Icon/0005_knob.png
    // leaves 0005_knob.png.
    QCOMPARE(paraCell(row), QFileInfo(path).fileName());
}

void RoadFixture::saveAll()
{
    window->ui->actionSave_All->trigger();
}

void RoadFixture::reopenProject(const QString &path)
{
    prompts->messageAnswers << QMessageBox::No;
    prompts->fileAnswers << path;
    window->ui->actionInput_uiprj->trigger();
    QCOMPARE(projectFilePath, path);
}

QByteArray RoadFixture::build()
{
    // builtWhole searches these messages, so those of an earlier build must be gone.
    prompts->messages.clear();
    window->ui->actionMake_bin->trigger();
    // The bytes alone do not prove a good build, since a file from an earlier one may still lie
    // there; builtWhole tells.
    return readFileBytes(projectDir + "Serivox_Flash.bin");
}

bool RoadFixture::builtWhole() const
{
    for (const MessageBoxRequest &m : prompts->messages)
        if (m.text.contains("Serivox_Flash.bin is ready!")) return true;
    return false;
}

QString RoadFixture::buildLog() const
{
    // Only the last 2000 characters, so that a failure message stays readable.
    return window->ui->textEdit->toPlainText().right(2000);
}

void RoadFixture::buildAndStart()
{
    const QByteArray image = build();
    QVERIFY2(builtWhole(), qPrintable(buildLog()));
    QVERIFY(startEngine(image));
}

void RoadFixture::buildForChipAndStart(int chip)
{
    // Starts from the project's present settings, so that nothing but the chip changes.
    ProjectSettings settings = window->projectSettingDialog->settings();
    settings.chipPosition = chip;
    window->projectSettingDialog->setSettings(settings);
    buildAndStart();
}

bool RoadFixture::startEngine(const QByteArray &image)
{
    // The resets come before the image fields are set, so that nothing of an earlier run mixes
    // with the new image.
    resetEngineState();
    resetEngineHandOver();
    restoreDefaultHandlers();
    keptImage = image;
    // The engine is given a bare pointer to these bytes. The detached copy belongs to the fixture
    // alone and must stay unchanged for as long as the engine runs.
    keptImage.detach();
    engineState.imageData = reinterpret_cast<const uint8_t *>(keptImage.constData());
    engineState.imageSize = uint32_t(keptImage.size());
    // The image is built into the project's folder, where its media lie.
    engineState.imageFolder = projectDir;
    checkConfigBlock();
    if (!engine.startUp()) return false;
    // A few passes let the engine work on its first page before the test looks at it. They are
    // skipped when it does not start.
    for (int i = 0; i < 3; ++i) engine.runPass();
    return true;
}

void RoadFixture::press(const QPoint &at)
{
    // The touch stays down until release() is called. The coordinates are cut to 16 unsigned bits,
    // so a negative one would wrap round to a large value.
    setEngineTouch(true, uint16_t(at.x()), uint16_t(at.y()));
    engine.runPass();
}

void RoadFixture::release()
{
    setEngineTouch(false, 0, 0);
    engine.runPass();
    engine.runPass();
}

void RoadFixture::tap(const QPoint &at)
{
    press(at);
    release();
}

void RoadFixture::runPasses(int passes, int ticksBefore)
{
    for (int i = 0; i < passes; ++i) {
        // The ticks are added before each pass, not once: 4 passes with 25 ticks move the clock by
        // 100. With 0 the clock is left alone.
        if (ticksBefore > 0) addEngineTicks(uint32_t(ticksBefore));
        engine.runPass();
    }
}

void RoadFixture::writeRow(const VariableRow &row, const QString &data)
{
    const WriteData w = writeDataOf(data, row.type, row.encoding, true);
    // Data that yields no write for this type and encoding fails here rather than passing
    // unnoticed.
    QVERIFY(w.writes);
    QVERIFY(writeEngineVariable(parseHexAddress(row.address), w.text, row.type, row.encoding).written);
    // One pass at once and one after 25 ticks, so that what waits for the clock to move gets its
    // turn too.
    engine.runPass();
    addEngineTicks(25);
    engine.runPass();
}

QString RoadFixture::lastReport()
{
    return hexOf(hostHooks.lastReport);
}

uint32_t RoadFixture::reportCount()
{
    return hostHooks.reportCount;
}

QImage RoadFixture::previewPage(int page)
{
    // The picture must be in design pixels to match the engine's screen. The zoom is global and
    // stays at 1 afterwards.
    zoomFactor = 1.0f;
    return window->renderPageImage(page);
}

QImage RoadFixture::editorPage(int page, const QImage &background)
{
    return road::overBackground(background, previewPage(page));
}

QImage RoadFixture::canvasLook()
{
    sendCanvasMouse(*window, QEvent::MouseButtonPress, QPoint(740, 30));
    sendCanvasMouse(*window, QEvent::MouseButtonRelease, QPoint(740, 30));
    // The labels of a page closed before are deleted later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The labels are drawn by hand in the order of the child list, so later ones cover earlier
    // ones. Hidden labels and labels inside other labels are left out.
    QImage shown = road::pageBackground().convertToFormat(QImage::Format_ARGB32);
    QPainter painter(&shown);
    for (const QLabel *label : window->ui->label_Show->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
        if (label->isVisible()) painter.drawPixmap(label->pos(), label->pixmap(Qt::ReturnByValue));
    painter.end();
    return shown;
}

void RoadFixture::keepPicture(const QImage &image, const QString &name)
{
    const QString dir = qEnvironmentVariable("VX_SCREENSHOT_DIR");
    // Nothing is kept unless the variable is set. Its folder must already exist, as save makes
    // none.
    if (!dir.isEmpty()) image.save(dir + "/" + name + ".png");
}
