// The canvas steps that draw only what changed: a click, a band selection, a
// lock and the widget list leave every label as a pass that draws every
// label does; a step through the design history leaves the canvas, the
// widget list and the page lines as the design loaded onto an empty canvas.
#include "foundation/edition.h"
#include "foundation/tableview.h"
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"
#include "project/snapshotfiles.h"
#include "support/canvasfixture.h"
#include "support/fontbinwriter.h"
#include "support/logcapture.h"
#include "support/scriptedprompts.h"
#include "widgets/images/icon.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"
#include "widgets/text/label.h"

#include <QDir>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

namespace {

const QString pageLine = "Page:Page0000;;RGBColor(0,0,0);";

// What one label of the canvas shows.
struct LabelState {
    QString name;
    QRect geometry;
    QString style;
    QString text;
    bool hidden = false;
    QImage picture;
};

// The canvas's labels from the bottom of the stack up.
QVector<LabelState> canvasState(const MainWindow &window)
{
    QVector<LabelState> states;
    for (QObject *child : window.ui->label_Show->children()) {
        const auto *label = qobject_cast<QLabel *>(child);
        if (!label) continue;
        states << LabelState{label->objectName(), label->geometry(), label->styleSheet(),
                             label->text(),       label->isHidden(), label->pixmap(Qt::ReturnByValue).toImage()};
    }
    return states;
}

// The first difference of two canvases; "" when there is none.
QString canvasDifference(const QVector<LabelState> &a, const QVector<LabelState> &b)
{
    if (a.size() != b.size()) return QString("%1 labels against %2").arg(a.size()).arg(b.size());
    for (int i = 0; i < a.size(); ++i) {
        const LabelState &x = a.at(i), &y = b.at(i);
        const QString at = QString(" of label %1 (%2 from the bottom)").arg(x.name).arg(i);
        if (x.name != y.name) return "the label " + x.name + " against " + y.name + at;
        if (x.geometry != y.geometry) return "the geometry" + at;
        if (x.style != y.style) return "the style \"" + x.style + "\" against \"" + y.style + "\"" + at;
        if (x.text != y.text) return "the text" + at;
        if (x.hidden != y.hidden) return "the visibility" + at;
        if (x.picture != y.picture) return "the picture" + at;
    }
    return QString();
}

// Every widget label's pixmap replaced by an equal copy: the next pass takes
// each for a label someone else drew, and draws them all as the pass that
// draws every label did.
void drawEveryLabelAnew()
{
    for (const WidgetKind &kind : widgetKinds())
        for (int slot = 0; slot < kind.capacity; ++slot)
            if (QLabel *label = kind.widgets[slot].data())
                if (!label->pixmap(Qt::ReturnByValue).isNull())
                    label->setPixmap(label->pixmap(Qt::ReturnByValue).copy());
}

// A project folder with a font and an icon picture, a colour page of that size.
void writeFontAndPicture()
{
    QDir().mkpath(projectDir + "FontBin");
    QDir().mkpath(projectDir + "Icon");
    writeFontBinFile(projectDir + "FontBin/00_Font16.bin", letterFontFixture(8, 16));
    QImage picture(30, 30, QImage::Format_RGB32);
    picture.fill(QColor(0x33, 0x99, 0x66));
    picture.save(projectDir + "Icon/0000_a.png");
}

bool anySelectedFlag()
{
    for (const WidgetKind &kind : widgetKinds())
        if (std::memchr(kind.selected, 1, size_t(kind.capacity))) return true;
    return false;
}

QStringList widgetListRows()
{
    QStringList rows;
    for (int row = 0; row < widgetModel->rowCount(); ++row)
        rows << widgetModel->index(row, 0).data().toString() + "|" + widgetModel->index(row, 1).data().toString();
    return rows;
}

QPoint centreOf(const QString &name)
{
    const WidgetKind *kind = kindOfName(name);
    const QLabel *label = kind ? kind->widgets[numberInText(name)].data() : nullptr;
    return label ? label->geometry().center() : QPoint(-1, -1);
}

} // namespace

class TestCanvasSteps : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ScriptedPrompts> prompts;

    void click(const QPoint &at)
    {
        sendCanvasMouse(*window, QEvent::MouseButtonPress, at);
        sendCanvasMouse(*window, QEvent::MouseButtonRelease, at);
    }
    void clickRow(int row)
    {
        window->ui->tableView_Wdg->setCurrentIndex(widgetModel->index(row, 0));
        window->on_tableView_Wdg_clicked(widgetModel->index(row, 0));
    }

    // The steps on a page of the lines, the canvas after each; with
    // everyLabel every label is drawn anew before each step.
    QVector<QVector<LabelState>> selectionSteps(const QStringList &lines, bool everyLabel)
    {
        startCanvasCase(*window, folder->path() + "/");
        canvasScratchImage = QImage(100, 40, QImage::Format_ARGB32_Premultiplied);
        canvasScratchImage.fill(QColor(0x336699));
        // The frame and the paste area alike for every run.
        window->pasteArea->raise();
        window->selectFrame->raise();
        window->selectFrame->setStyleSheet(normalWidgetStyle);
        window->selectFrame->setText("select");
        openColourPage(*window, lines, 1.0f, 400, 300);
        window->fillWidgetList(pageLines);
        const QStringList names = [&] {
            QStringList found;
            for (const QString &line : lines) found << line.left(line.indexOf(':'));
            return found;
        }();
        const QVector<std::function<void()>> steps{
            [&] { click(centreOf(names.at(0))); },
            [&] { click(centreOf(names.at(1))); },
            [&] { click(centreOf(names.at(2))); },
            // A band over the first row, then the lock of what it took.
            [&] { dragOnCanvas(*window, QPoint(395, 45), QPoint(0, 0)); },
            [&] { window->on_toolButton_Lock_clicked(); },
            [&] { click(centreOf(names.at(4))); },
            [&] { window->on_toolButton_Unlock_clicked(); },
            [&] { window->on_toolButton_Lock_clicked(); },
            [&] { dragOnCanvas(*window, QPoint(395, 295), QPoint(0, 0)); },
            [&] { window->on_toolButton_Unlock_clicked(); },
            [&] { click(centreOf(names.at(3))); },
            [&] { clickRow(2); },
            [&] { clickRow(1); },
            // The page itself.
            [&] { click(QPoint(390, 290)); },
        };
        QVector<QVector<LabelState>> states;
        for (const auto &step : steps) {
            if (everyLabel) drawEveryLabelAnew();
            step();
            states << canvasState(*window);
        }
        return states;
    }

    void compareSelectionSteps(const QStringList &lines)
    {
        const auto drawnAsNeeded = selectionSteps(lines, false);
        const auto drawnAll = selectionSteps(lines, true);
        QCOMPARE(drawnAsNeeded.size(), drawnAll.size());
        for (int step = 0; step < drawnAll.size(); ++step) {
            const QString difference = canvasDifference(drawnAsNeeded.at(step), drawnAll.at(step));
            QVERIFY2(difference.isEmpty(), qPrintable(QString("step %1: ").arg(step + 1) + difference));
        }
    }

    // A line of every kind as the palette makes it, in a grid of 40 x 40;
    // the real-time clock left out (its label shows the time of its making).
    QStringList everyKindLines()
    {
        QStringList lines;
        int i = 0;
        for (const WidgetKind &kind : widgetKinds()) {
            if (kind.prefixText() == "RTC") continue;
            newWidgetRect = QRect(i % 8 * 48, i / 8 * 48, 40, 40);
            if (!kind.functions || kind.functions->newWidget(window->ui->label_Show, QVariant(0)) != 1) continue;
            lines << kind.functions->editRecordLine();
            ++i;
        }
        deleteAllCanvasWidgets();
        return lines;
    }

private slots:
    void initTestCase()
    {
        window = openShownCanvasWindow();
        QVERIFY(window);
        window->autoSaveTimer->stop();
    }
    void cleanupTestCase() { closeCanvasWindow(window); }
    void init()
    {
        edition = Edition::Plantor;
        folder = std::make_unique<QTemporaryDir>();
        prompts = std::make_unique<ScriptedPrompts>();
        std::memset(snapshotCursor, 0, sizeof snapshotCursor);
        skipNextSnapshot = 0;
    }
    void cleanup()
    {
        resetCanvas(*window);
        prompts.reset();
        projectDir.clear();
    }

    // Every kind's canvas rules, through the stand-in kind: widgets with and
    // without a preview, locked and not.
    void selectionLooksOfEveryKindsRules_data()
    {
        QTest::addColumn<QString>("prefix");
        for (const WidgetKind &kind : widgetKinds()) QTest::newRow(kind.prefix) << QString(kind.prefix);
    }
    void selectionLooksOfEveryKindsRules()
    {
        QFETCH(QString, prefix);
        TestKind kind(prefix);
        compareSelectionSteps({canvasLine(prefix + "_0", 0, 0, 40, 40, 1), canvasLine(prefix + "_1", 50, 0, 40, 40, 2),
                               canvasLine(prefix + "_2", 100, 0, 40, 40, 1, QString()),
                               canvasLine(prefix + "_3", 150, 0, 40, 40, 2, QString()),
                               canvasLine(prefix + "_4", 0, 60, 40, 40, 1, "shown", 0x996633)});
    }

    // The kinds themselves, as the palette makes them, with a label whose
    // font draws and an icon whose picture shows.
    void selectionLooksOfEveryKind()
    {
        startCanvasCase(*window, folder->path() + "/");
        writeFontAndPicture();
        QStringList lines = everyKindLines();
        LabelRecord text;
        text.objectName = text.name = "label_7";
        text.slot = 7;
        text.X = 200, text.Y = 200, text.W = 80, text.H = 20;
        text.defaultText = "Text";
        text.fontColor = 0xFFFFFF;
        IconRecord icon;
        icon.objectName = icon.name = "icon_7";
        icon.slot = 7;
        icon.X = 300, icon.Y = 200, icon.W = 30, icon.H = 30;
        icon.firstIcon = icon.lastIcon = "0000_a.png";
        lines = QStringList{label_ToCfgLine(text), icon_ToCfgLine(icon)} + lines;
        compareSelectionSteps(lines);
    }

    // Steps back and forth through designs that move, add, drop, reorder,
    // lock, rename and repeat widgets, each against the same design loaded
    // onto an empty canvas: its labels (looks and stacking), its page
    // lines, its widget list and the log lines of the load.
    void designStepsGiveTheLoadedDesign()
    {
        startCanvasCase(*window, folder->path() + "/");
        writeFontAndPicture();
        openColourPage(*window, {}, 1.0f, 800, 480);
        currentPageRecord.pageEntryNumber = 0;
        const QStringList widgets = everyKindLines();
        auto rewritten = [&](int i, const std::function<void(WidgetCommon &)> &change) {
            return kindOfName(widgets.at(i))->functions->rewriteLine(widgets.at(i), change);
        };
        QVector<QStringList> designs;
        designs << widgets;
        QStringList d = widgets;
        d[3] = rewritten(3, [](WidgetCommon &h) { ++h.X; });
        designs << d;
        d.removeAt(5);
        designs << d;
        d.insert(2, rewritten(5, [](WidgetCommon &h) { h.Y = 300; }));
        designs << d;
        d.swapItemsAt(0, 7);
        designs << d;
        d[1] = kindOfName(d[1])->functions->rewriteLine(d[1], [](WidgetCommon &h) {
            h.lock = 2;
            h.name = "renamed";
        });
        designs << d;
        designs << d + QStringList{d.at(4)};
        designs << QStringList();
        designs << widgets;
        auto write = [&](const QString &path, const QStringList &lines) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write((QStringList{pageLine} + lines).join('\n').toUtf8() + '\n');
        };
        write(projectDir + "Plugin/Page0000.cfg", designs.at(0));
        for (int n = 1; n < designs.size(); ++n) write(pageSnapshotPath(0, n), designs.at(n));
        // Shown without a snapshot of its own.
        skipNextSnapshot = 1;
        window->on_actionLoad_default_cfg_triggered();
        QCOMPARE(int(snapshotCursor[0]), 0);

        const int count = designs.size() - 1;
        for (int step = 0; step < 2 * (count + 1); ++step) {
            const bool forward = step <= count;
            // A widget selected before the step, drawn as the selection draws it.
            if (pageLines.size() > 4) click(centreOf(pageLines.at(4).left(pageLines.at(4).indexOf(':'))));
            window->ui->tableView_Wdg->verticalScrollBar()->setValue(3);
            QVector<QPointer<QLabel>> before;
            for (QObject *child : window->ui->label_Show->children())
                if (auto *label = qobject_cast<QLabel *>(child)) before << label;
            const int linesBefore = pageLines.size();
            LogCapture steppedLog;
            if (forward) window->on_actionLoad_next_cfb_triggered();
            else window->on_actionLastPageDesign_triggered();
            const QStringList steppedLines = pageLines, steppedRows = widgetListRows(),
                              steppedLogLines = steppedLog.lines;
            const QVector<LabelState> stepped = canvasState(*window);
            const int steppedRow = window->ui->tableView_Wdg->currentIndex().row();
            const int steppedScroll = window->ui->tableView_Wdg->verticalScrollBar()->value();
            QVERIFY(!anySelectedFlag());
            QCOMPARE(currentWidgetLabel.data(), window->ui->label_Show);
            // Between two full designs most labels stay.
            const int kept = int(std::count_if(before.begin(), before.end(),
                                               [](const QPointer<QLabel> &label) { return !label.isNull(); }));
            if (linesBefore > 10 && pageLines.size() > 10) QVERIFY2(kept > 20, qPrintable(QString::number(kept)));

            // The same design onto an empty canvas and list.
            deleteAllCanvasWidgets();
            widgetModel->clear();
            LogCapture loadedLog;
            skipNextSnapshot = 1;
            window->loadPageDesign(0);
            const QString at = QString("step %1 to cursor %2: ").arg(step + 1).arg(snapshotCursor[0]);
            QCOMPARE(steppedLines, pageLines);
            QCOMPARE(steppedRows, widgetListRows());
            QCOMPARE(steppedLogLines, loadedLog.lines);
            QCOMPARE(steppedRow, window->ui->tableView_Wdg->currentIndex().row());
            QCOMPARE(steppedScroll, window->ui->tableView_Wdg->verticalScrollBar()->value());
            const QString difference = canvasDifference(stepped, canvasState(*window));
            QVERIFY2(difference.isEmpty(), qPrintable(at + difference));
        }
    }
};

QTEST_MAIN(TestCanvasSteps)
#include "tst_canvassteps.moc"
