// Deleting, copying, cloning and pasting widgets, cloning a page and the
// page preview. Real label and button kinds where they have landed, the
// stand-in kind (testkind.h) under the prefixes of the others.
#include "foundation/common/supplierkey.h"
#include "foundation/edition.h"
#include "foundation/tableview.h"
#include "foundation/uilanguage.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/zoom.h"
#include "params/paramstate.h"
#include "project/dialogprojectsetting.h"
#include "project/dialogprojectsettingform.h"
#include "project/pagefile.h"
#include "project/pagerows.h"
#include "project/projectstate.h"
#include "support/canvasfixture.h"
#include "support/logcapture.h"
#include "support/projectfolder.h"
#include "support/scriptedprompts.h"
#include "widgets/clocks/camera.h"
#include "widgets/clocks/uitimer.h"
#include "widgets/images/curve.h"
#include "widgets/images/icon.h"
#include "widgets/slottables.h"
#include "widgets/text/label.h"
#include "widgets/text/number.h"
#include "widgets/text/qrcode.h"
#include "widgets/touch-keys/button.h"
#include "widgets/touch-sliders/slider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>
#include <cstring>

namespace {

// First line of a page's text; widget lines follow it. A pageLines size of 2 in the checks below
// therefore means one widget.
const QString pageLine = "Page:Page0000;;RGBColor(0,0,0);";

// Builds the text through label_ToCfgLine, so expected lines follow the serializer's format and
// need no hand-written copy. Object name and name both derive from the slot: slot 12 gives
// "label_12".
QString labelLine(int slot, int x = 10, int y = 10, int w = 40, int h = 20)
{
    LabelRecord r;
    r.slot = uint16_t(slot);
    r.objectName = "label_" + QString::number(slot);
    r.name = r.objectName;
    r.X = int16_t(x);
    r.Y = int16_t(y);
    r.W = int16_t(w);
    r.H = int16_t(h);
    return label_ToCfgLine(r);
}

// Line of the real button kind at a fixed place. Only slot, object name and geometry are set; the
// other fields keep the record's defaults.
QString buttonLine(int slot)
{
    ButtonRecord r;
    r.slot = uint16_t(slot);
    r.objectName = "button_" + QString::number(slot);
    r.X = 5;
    r.Y = 6;
    r.W = 30;
    r.H = 20;
    return button_ToCfgLine(r);
}

// The stand-in's line with a write address.
QString standInLine(const QString &name, int x, int y, int w, int h, uint16_t writeAddr = 0x0010,
                    uint32_t colour = 0x336699, int lock = 1)
{
    // canvasLine is given no write address, so its text is parsed back into a record, the address
    // is set there, and the record is written out again.
    TestKindRecord r = TestKind::recordOf(canvasLine(name, x, y, w, h, lock, "shown", colour));
    r.writeAddr = writeAddr;
    return TestKind::lineOf(r);
}

// Every file of the folder with its bytes.
QMap<QString, QByteArray> folderFiles(const QString &folder)
{
    // Keyed by full path, so comparing two of these maps shows an added or removed file as well as
    // changed bytes.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files.insert(path, file.readAll());
    }
    return files;
}

// The comparison includes alpha: QColor(0, 0, 0) asks for opaque black, QColor(0, 0, 0, 0) for
// full transparency.
bool onlyColour(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != colour) return false;
    return true;
}

} // namespace

// Drives the main window's widget and page commands through the handlers behind its menu and tool
// buttons, then checks the page text, the slot tables, the selection and the project files. One
// window serves all the tests, and most of the editor's state is global, so init() puts it back
// before each test and data row. A test usually calls openProject(), then showLines(), then sets
// selection or clipboard globals by hand, runs one command and compares. The order matters:
// openProject() sets the folder and page that the commands work on.
class TestWidgetCopies : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    // Replaced by each openProject() call, which removes the previous test's ProjectFolder object.
    // It outlives cleanup(), which clears only projectDir.
    std::unique_ptr<ProjectFolder> folder;

    // A project of colour pages on an 800 x 480 design; page 0 on the canvas.
    void openProject(int pages, const QString &background = "RGBColor(0,0,0)")
    {
        // Everything the commands read or write goes below this new folder. File names are formed
        // as projectDir + "Plugin/...", so the path has to end with a separator.
        folder = std::make_unique<ProjectFolder>();
        projectDir = folder->path();
        // The placeholder files make sure that the two subfolders exist before a command writes a
        // page or a language table there.
        folder->writeFile("Plugin/keep", "");
        folder->writeFile("MultiLanguage/keep", "");
        window->backupFilePath = projectDir + "backup.txt";
        pageList.clear();
        // clear() drops the columns along with the rows, so the column count is set again before
        // the pages are added.
        pageModel->clear();
        pageModel->setColumnCount(2);
        for (int i = 0; i < pages; ++i) {
            // Page numbers have four digits: page 2 becomes "0002" here and "Page0002" in the list
            // and in file names.
            const QString number = QString::number(i).rightJustified(4, '0');
            // A list entry holds the background, the name and a colour. A picture background has
            // no colour of its own to repeat, so black is used: "missing.png" gives
            // "Page0000:missing.png;Name0;RGBColor(0,0,0);".
            const QString colour = background.contains("RGBColor") ? background : QString("RGBColor(0,0,0)");
            pageList << "Page" + number + ":" + background + ";Name" + QString::number(i) + ";" + colour + ";";
            pageModel->appendRow({new QStandardItem(number), new QStandardItem("Name" + QString::number(i))});
        }
        currentPageIndex = 0;
        // A default record leaves nothing of the previous test's page. Its size must agree with
        // designWidth and designHeight below, as the edge cases of clone and paste are worked out
        // for 800 x 480.
        currentPageRecord = PageRecord();
        currentPageRecord.W = 800;
        currentPageRecord.H = 480;
        designWidth = 800;
        designHeight = 480;
        window->ui->label_Show->resize(designToCanvas(800), designToCanvas(480));
    }
    // The lines on the canvas, each with its label.
    void showLines(const QStringList &lines)
    {
        // restoreAllWidgets() builds the labels from pageLines, so the lines have to be in place
        // first. Tests that assign pageLines directly have the text without going through this
        // label build.
        pageLines = lines;
        window->restoreAllWidgets();
    }

private slots:
    // The window is opened once and shared, so whatever a test changes in it or in the globals has
    // to be undone by init() or cleanup().
    void initTestCase() { window = openCanvasWindow(); }
    void cleanupTestCase()
    {
        folder.reset();
        closeCanvasWindow(window);
    }
    // Runs before each test function and each data row. A test that needs another edition, key,
    // clipboard or snapshot setting changes it after this point and need not restore it.
    void init()
    {
        edition = Edition::Plantor;
        languageIndex = 0;
        resetCanvas(*window);
        // snapshotCursor is a real array, so sizeof covers the cursors of all the pages, not just
        // page 0.
        std::memset(snapshotCursor, 0, sizeof snapshotCursor);
        // The tests that check snapshot files set this to 0 themselves; the others start with the
        // next snapshot skipped.
        skipNextSnapshot = 1;
        pageModified = 0;
        supplierKey = defaultSupplierKey;
        copyList.clear();
        // No source page: -1 can't be mistaken for page 0, so a test can tell that Copy has set
        // it.
        copySourcePage = -1;
        copyAreaX = copyAreaY = copyAreaW = copyAreaH = 0;
        pasteAutoAddress = 0;
        nextWriteAddress = 0;
        // The checkbox moves the upper limit for pasted addresses, so one row of the address test
        // would otherwise affect the rows after it.
        window->projectSettingDialog->ui->checkBox_ModbusM->setChecked(false);
        if (window->selectFrame) window->selectFrame->hide();
    }
    void cleanup()
    {
        resetCanvas(*window);
        // An empty projectDir means that no project is open. copyNeedsASelection relies on this
        // for its first call, made before openProject().
        projectDir.clear();
    }

    // --- Delete ---

    void deleteTakesTheSelectedWidgets()
    {
        // The test kind has to exist under its prefix before showLines(), so that button_0 is
        // built as testKindWidgets[0] and not as a real button.
        TestKind button("button");
        openProject(1);
        folder->writeFile("MultiLanguage/Page0000.csv", "label_1,0x10,20,a\n");
        // label_12 begins with the same characters as label_1, so it shows that a deleted widget
        // is matched by its whole name. The test kind's line has lock value 2 and is deleted all
        // the same.
        showLines({pageLine, labelLine(0), labelLine(1), labelLine(12),
                   standInLine("button_0", 1, 1, 5, 5, 0x10, 0x336699, 2), labelLine(3)});
        // Selection is a flag per slot in each kind's table. selectionCount has to agree with the
        // two flags set here, as it would after selecting on the canvas.
        labelSelected[1] = 1;
        TestKind::row().selected[0] = 1;
        selectionCount = 2;
        selectionAreaSet = 1;
        nextWriteAddress = 77;
        window->selectFrame->show();
        window->Action_Delete();
        // The remaining lines keep their order, and label_3 keeps its number: slots are not
        // renumbered after a delete.
        QCOMPARE(pageLines, QStringList({pageLine, labelLine(0), labelLine(12), labelLine(3)}));
        QVERIFY(!labelWidgets[1]);
        QVERIFY(!testKindWidgets[0]);
        QVERIFY(labelWidgets[12]);
        QCOMPARE(int(labelSelected[1]), 0);
        // The freed slot is the lowest free one again, so the next new label would become label_1
        // although label_3 and label_12 exist.
        QCOMPARE(label_FreeSlot(), 1);
        QCOMPARE(selectionCount, 0);
        QCOMPARE(selectionAreaSet, 0);
        QVERIFY(window->selectFrame->isHidden());
        // After a delete the page itself is current, and the parameter table shows the page's
        // rows.
        QCOMPARE(currentWidgetLabel.data(), window->ui->label_Show);
        QCOMPARE(paraModel->rowCount(), int(pageRowCount));
        // Deleting gives no write addresses back: the counter stays at 77.
        QCOMPARE(nextWriteAddress, 77u);
        // The deleted label's row stays in the language table, and the bytes are unchanged, down
        // to the bare LF. A later paste or clone into the same slot replaces or removes that row.
        QCOMPARE(folder->fileBytes("MultiLanguage/Page0000.csv"), QByteArray("label_1,0x10,20,a\n"));
        // One row for the page and three for the remaining widgets.
        QCOMPARE(widgetModel->rowCount(), 4);
    }

    void deletePassesOverLinesWithoutASlot()
    {
        openProject(1);
        // "label_x" has no number and 600 has no slot in the label table. Both lines must be
        // passed over without indexing the table and stay in the page; only label_2, whose flag is
        // set, goes.
        const QStringList lines{pageLine, "label_x:1,2;", labelLine(600), labelLine(2)};
        pageLines = lines;
        labelSelected[2] = 1;
        window->Action_Delete();
        QCOMPARE(pageLines, QStringList({pageLine, "label_x:1,2;", labelLine(600)}));
        // No page: nothing at all.
        pageLines.clear();
        // With a page present, a delete makes the page label current. A pointer that is still null
        // afterwards shows that the handler returned before doing anything.
        currentWidgetLabel = nullptr;
        window->on_actionDelete_triggered();
        QVERIFY(!currentWidgetLabel);
    }

    void deletingTheVideoBlanksItsPicture()
    {
        TestKind video("video");
        openProject(1);
        showLines({pageLine, standInLine("video_0", 0, 0, 50, 50)});
        // Size, format and colour all differ from what the delete leaves behind, so each of the
        // three checks below can fail by itself.
        canvasScratchImage = QImage(60, 60, QImage::Format_RGB32);
        canvasScratchImage.fill(Qt::red);
        TestKind::row().selected[0] = 1;
        window->on_toolButton_Delete_clicked();
        // Deleting a video replaces the scratch image with a transparent one of 20 x 20, whatever
        // size it had before.
        QCOMPARE(canvasScratchImage.size(), QSize(20, 20));
        QCOMPARE(canvasScratchImage.format(), QImage::Format_ARGB32_Premultiplied);
        QVERIFY(onlyColour(canvasScratchImage, QColor(0, 0, 0, 0)));
        QCOMPARE(pageLines, QStringList({pageLine}));
    }

    // --- Copy ---

    void copyNeedsASelection()
    {
        // Collects the message boxes for as long as it lives, so a handler that would wait for the
        // user returns at once and its title and text can be compared.
        ScriptedPrompts prompts;
        copyList = QStringList{"kept"};
        // Without a project the handler returns silently. The message for an empty selection
        // appears only after openProject().
        window->on_actionWidget_Copy_triggered();
        QVERIFY(prompts.messages.isEmpty()); // no project
        openProject(1);
        window->on_toolButton_Widget_Copy_clicked();
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().title, QString("Message"));
        QVERIFY(prompts.messages.first().text.contains("Please select the widgets"));
        // A refused copy leaves the earlier clipboard usable.
        QCOMPARE(copyList, QStringList({"kept"}));
    }

    void copyTakesTheSelectedLinesInPageOrder()
    {
        TestKind icon("icon");
        openProject(2);
        // Page 1 differs from both 0 and the reset value -1, so the check of copySourcePage proves
        // that the current page was recorded.
        currentPageIndex = 1;
        const QString icon5 = standInLine("icon_5", 50, 60, 10, 10);
        // The selected widgets belong to three kinds with separate tables, while label_7 is not
        // selected. The copied list has to follow the page's lines, with label_0 after button_2,
        // and not go table by table.
        showLines({pageLine, buttonLine(2), labelLine(7), labelLine(0), icon5});
        buttonSelected[2] = 1;
        labelSelected[0] = 1;
        TestKind::row().selected[5] = 1;
        selectionAreaSet = 1;
        // Copy stores the selection's rectangle with the lines. Paste later uses it for its edge
        // check and for the frame.
        selectionAreaX = 1, selectionAreaY = 2, selectionAreaW = 3, selectionAreaH = 4;
        window->selectFrame->show();
        window->on_actionWidget_Copy_triggered();
        QCOMPARE(copyList, QStringList({buttonLine(2), labelLine(0), icon5}));
        QCOMPARE(copySourcePage, 1);
        QCOMPARE(QRect(copyAreaX, copyAreaY, copyAreaW, copyAreaH), QRect(1, 2, 3, 4));
        // The sum is 0 only if all three flags were cleared: a copy ends the selection.
        QCOMPARE(int(buttonSelected[2]) + int(labelSelected[0]) + int(TestKind::row().selected[5]), 0);
        QVERIFY(window->selectFrame->isHidden());
        QCOMPARE(selectionAreaSet, 0);
        ScriptedPrompts prompts;
        // Since the first copy cleared the selection, the second is refused with a message and the
        // three copied lines stay.
        window->on_actionWidget_Copy_triggered();
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(copyList.size(), 3);
    }

    // Calls the worker directly, without the handler's check for a selection. With no page text it
    // returns early and keeps the list; with a page but nothing selected it empties the list.
    void copyOfAPageWithoutWidgets()
    {
        copyList = QStringList{"kept"};
        pageLines.clear();
        window->copySelectedWidgets();
        QCOMPARE(copyList, QStringList({"kept"}));
        pageLines = QStringList{pageLine};
        window->copySelectedWidgets();
        QVERIFY(copyList.isEmpty());
    }

    // --- Clone ---

    void cloneMakesTheNextSlotBesideTheReference()
    {
        openProject(1);
        // With label_0 to label_2 on the page, the next slot is 3. The reference lies well inside
        // the page, so the copy is simply moved by 10 in both directions: (100, 50) becomes (110,
        // 60).
        const QString reference = labelLine(2, 100, 50, 80, 30);
        showLines({pageLine, labelLine(0), labelLine(1), reference});
        // Edit record and current label are set together, as both describe the reference. The
        // other clone tests prepare the same pair.
        labelEditRecord = label_FromCfgLine(reference);
        currentWidgetLabel = labelWidgets[2].data();
        // label_1 is selected but is not the reference. This shows that a clone ends the old
        // selection and selects only the copy.
        labelSelected[1] = 1;
        nextWriteAddress = 40;
        window->on_actionWidget_Clone_triggered();
        QCOMPARE(pageLines.size(), 5);
        const LabelRecord copy = label_FromCfgLine(pageLines.last());
        QCOMPARE(copy.objectName, QString("label_3"));
        QCOMPARE(QRect(copy.X, copy.Y, copy.W, copy.H), QRect(110, 60, 80, 30));
        // A clone shares the write address of its reference and takes none from the counter, which
        // is why nextWriteAddress is still 40 below. Paste with automatic addresses differs in
        // this.
        QCOMPARE(copy.writeAddr, label_FromCfgLine(reference).writeAddr);
        QCOMPARE(currentWidgetLabel.data(), labelWidgets[3].data());
        QCOMPARE(int(labelSelected[3]), 1);
        QCOMPARE(int(labelSelected[1]), 0);
        // Qt keeps child widgets in stacking order, the last one on top, so the copy lies above
        // all the other labels.
        QCOMPARE(window->ui->label_Show->children().last(), labelWidgets[3].data());
        QCOMPARE(labelWidgets[3]->styleSheet(), selectedWidgetStyle);
        QCOMPARE(labelWidgets[2]->styleSheet(), normalWidgetStyle);
        QCOMPARE(nextWriteAddress, 40u);
        QCOMPARE(widgetModel->rowCount(), 5);
    }

    // Each axis is placed by itself on the 800 x 480 page. If the reference ends within the page
    // the copy moves by 10; otherwise it is set against the far edge, but not below 0.
    void clonePlacesOnEachAxis_data()
    {
        // clang-format off
        QTest::addColumn<QRect>("reference");
        QTest::addColumn<QPoint>("copy");
        QTest::newRow("inside") << QRect(0, 0, 20, 20) << QPoint(10, 10);
        // 720 + 80 = 800 still counts as inside, so the copy moves to 730. It is the reference's
        // end that is compared, not the copy's.
        QTest::newRow("ends on the edge") << QRect(720, 0, 80, 20) << QPoint(730, 10);
        // 750 + 80 = 830 is beyond 800, so x becomes 800 - 80 = 720. The y axis is inside and
        // still moves by 10.
        QTest::newRow("crosses the edge") << QRect(750, 0, 80, 20) << QPoint(720, 10);
        // 800 - 900 would be -100, so x is held at 0.
        QTest::newRow("wider than the page") << QRect(5, 0, 900, 20) << QPoint(0, 10);
        // 470 + 30 = 500 is beyond 480, so y becomes 480 - 30 = 450.
        QTest::newRow("crosses the bottom") << QRect(0, 470, 20, 30) << QPoint(10, 450);
        QTest::newRow("higher than the page") << QRect(0, 5, 20, 600) << QPoint(10, 0);
        // clang-format on
    }
    void clonePlacesOnEachAxis()
    {
        QFETCH(QRect, reference);
        QFETCH(QPoint, copy);
        TestKind button("button");
        openProject(1);
        const QString line =
            standInLine("button_0", reference.x(), reference.y(), reference.width(), reference.height());
        showLines({pageLine, line});
        TestKind::editRecord = TestKind::recordOf(line);
        currentWidgetLabel = testKindWidgets[0].data();
        window->on_actionWidget_Clone_triggered();
        // The copy is the last line of the page. Its position is read back from the text, so this
        // checks what would be saved and not the label on the canvas.
        const TestKindRecord made = TestKind::recordOf(pageLines.last());
        QCOMPARE(made.objectName, QString("button_1"));
        QCOMPARE(QPoint(made.X, made.Y), copy);
    }

    // Three states without a single reference: no current label, the page itself, and the frame
    // around several widgets. The frame has its own message.
    void cloneRefusals_data()
    {
        // clang-format off
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << ""
                              << "Please select one reference widget";
        QTest::newRow("page") << "label_Show"
                              << "Please select one reference widget";
        QTest::newRow("frame") << "select_frame"
                               << "Only one reference widget is allowed.Please select one reference widget first";
        // clang-format on
    }
    void cloneRefusals()
    {
        QFETCH(QString, current);
        QFETCH(QString, text);
        openProject(1);
        showLines({pageLine, labelLine(0)});
        labelEditRecord = label_FromCfgLine(labelLine(0));
        if (current == "label_Show") currentWidgetLabel = window->ui->label_Show;
        else if (current == "select_frame") {
            // The frame is recognised by its object name, which a multiple paste would set. Here
            // the name is given by hand.
            window->selectFrame->setObjectName("select_frame");
            currentWidgetLabel = window->selectFrame.data();
        }
        labelSelected[0] = 1;
        ScriptedPrompts prompts;
        window->on_toolButton_Widget_Clone_clicked();
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().title, QString("Warning"));
        QVERIFY(prompts.messages.first().text.contains(text));
        // A refusal adds no line and keeps the selection flag, so the user can correct the choice
        // and try again.
        QCOMPARE(pageLines.size(), 2);
        QCOMPARE(int(labelSelected[0]), 1);
    }

    void cloneOfAFullKindOrNoKind_data()
    {
        // clang-format off
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // Only the video's limit appears under the title "Message"; the other kinds use "Warning".
        // The row of bitIcon also shows that it shares the icon's text.
        QTest::newRow("video") << "video"
                               << "Message"
                               << "New Video id is over the maximum";
        QTest::newRow("bitIcon") << "bitIcon"
                                 << "Warning"
                                 << "New Icon id is over the maximum";
        // The empty prefix selects the case in which the current label's name belongs to no kind.
        // The error text then names that label.
        QTest::newRow("no kind") << ""
                                 << "Warning"
                                 << "Can't clone Page0001";
        // clang-format on
    }
    void cloneOfAFullKindOrNoKind()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, title);
        QFETCH(QString, text);
        TestKind kind(prefix.isEmpty() ? QString("button") : prefix);
        openProject(1);
        const QString name = prefix.isEmpty() ? QString("button_0") : prefix + "_0";
        const QString line = standInLine(name, 1, 1, 5, 5);
        showLines({pageLine, line});
        QList<QLabel *> fillers;
        // Slot 0 holds the shown widget, and plain labels occupy all the others up to the
        // capacity, so the search for a free slot finds none.
        for (int slot = 1; slot < testKindCapacity; ++slot) {
            fillers << new QLabel(window->ui->label_Show);
            testKindWidgets[slot] = fillers.last();
        }
        TestKind::editRecord = TestKind::recordOf(line);
        QLabel page(window->ui->label_Show);
        page.setObjectName("Page0001");
        currentWidgetLabel = prefix.isEmpty() ? &page : testKindWidgets[0].data();
        skipNextSnapshot = 1;
        ScriptedPrompts prompts;
        window->on_actionWidget_Clone_triggered();
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().title, title);
        QVERIFY(prompts.messages.first().text.contains(text));
        QCOMPARE(pageLines, QStringList({pageLine, line}));
        // The edit record must still name the reference. A clone that had already renamed it would
        // leave the parameter table editing a widget that does not exist.
        QCOMPARE(TestKind::editRecord.objectName, name);
        QCOMPARE(widgetModel->rowCount(), 2);
        // The current label may be the local page label, and the fillers are deleted next, so the
        // global pointer lets go of them first.
        currentWidgetLabel = nullptr;
        qDeleteAll(fillers);
    }

    void cloneCopiesTheLanguageRow_data()
    {
        // clang-format off
        QTest::addColumn<int>("multiLanguage");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // The table's writers end every line with CR LF; its readers take LF too.
        const QByteArray hello = QString::fromUtf8("label_2,0x1000,20,Hello,你好").toUtf8();
        // The new row copies the texts but leaves the two columns after the name empty. The old
        // row is written back with CR LF, so the LF of the input is gone.
        QTest::newRow("texts") << 1 << hello + "\n"
                               << hello + "\r\n" + QString::fromUtf8("label_3,,,Hello,你好\r\n").toUtf8();
        // A reference row without texts still gives the clone a row, with its columns empty.
        QTest::newRow("no texts") << 1 << QByteArray("label_2,0x1000,20\n")
                                  << QByteArray("label_2,0x1000,20\r\nlabel_3,,,\r\n");
        // The file starts with the UTF-8 byte-order mark. The letter l is no hex digit, so it ends
        // the \xBF escape. Without a row for label_2 nothing is written and the mark survives.
        const QByteArray other = "\xEF\xBB\xBFlabel_9,0x1000,20,x\r\n";
        QTest::newRow("no row") << 1 << other << other;
        // A clone without languages removes a row left under its new name, label_3. label_30
        // stays, so the whole name is compared and not just its beginning.
        QTest::newRow("single language") << 0 << QByteArray("label_3,1,1,x\nlabel_30,1,1,y\n")
                                         << QByteArray("label_30,1,1,y\r\n");
        // clang-format on
    }
    void cloneCopiesTheLanguageRow()
    {
        QFETCH(int, multiLanguage);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        openProject(1);
        folder->writeFile("MultiLanguage/Page0000.csv", before);
        // The record carries the language flag, and the same record becomes both the page line and
        // the edit record, so the two can't disagree.
        LabelRecord r = label_FromCfgLine(labelLine(2));
        r.multiLanguage = uint8_t(multiLanguage);
        const QString reference = label_ToCfgLine(r);
        showLines({pageLine, labelLine(0), labelLine(1), reference});
        labelEditRecord = r;
        currentWidgetLabel = labelWidgets[2].data();
        window->on_actionWidget_Clone_triggered();
        QCOMPARE(folder->fileBytes("MultiLanguage/Page0000.csv"), after);
    }

    // --- Paste ---

    void pasteStaysInsideThePage_data()
    {
        // clang-format off
        QTest::addColumn<QRect>("area");
        QTest::addColumn<bool>("pasted");
        // 700 + 100 = 800 and may touch the edge; 701 + 100 = 801 is refused. Downwards the limit
        // is 480: 431 + 50 = 481 is one too many.
        QTest::newRow("on the edge") << QRect(700, 0, 100, 50) << true;
        QTest::newRow("beyond the right edge") << QRect(701, 0, 100, 50) << false;
        QTest::newRow("beyond the bottom edge") << QRect(0, 431, 100, 50) << false;
        // clang-format on
    }
    void pasteStaysInsideThePage()
    {
        QFETCH(QRect, area);
        QFETCH(bool, pasted);
        openProject(1);
        showLines({pageLine, labelLine(0)});
        copyList = QStringList{labelLine(0)};
        // The edge check uses the copied rectangle, not the widget in the list: label_0 itself
        // lies well inside the page in all three rows.
        copyAreaX = area.x(), copyAreaY = area.y(), copyAreaW = area.width(), copyAreaH = area.height();
        labelSelected[0] = 1;
        currentWidgetLabel = labelWidgets[0].data();
        ScriptedPrompts prompts;
        window->on_actionWidget_Paste_triggered();
        // The old selection is cleared even when the paste is refused.
        QCOMPARE(int(labelSelected[0]), 0);
        QCOMPARE(pageLines.size(), pasted ? 3 : 2);
        if (pasted) return;
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().title, QString("Message"));
        QVERIFY(prompts.messages.first().text.contains("Widget is outside of the editing area"));
        // After a refusal no widget is current, not even the page, although the label was current
        // before.
        QVERIFY(!currentWidgetLabel);
    }

    void pasteTakesTheFirstFreeSlot()
    {
        openProject(1);
        // Slots 0, 1 and 3 are taken. Paste fills the gap at 2 and does not go on after the
        // highest number; the number in the copied line plays no part.
        showLines({pageLine, labelLine(0), labelLine(1), labelLine(3)});
        copyList = QStringList{labelLine(3)};
        window->on_toolButton_Widget_Paste_clicked();
        QCOMPARE(label_FromCfgLine(pageLines.last()).objectName, QString("label_2"));
    }

    void onePastedLineIsCurrentOverItsOriginal()
    {
        openProject(1);
        // Snapshots are wanted here, so that the files at the end of the test can be counted.
        skipNextSnapshot = 0;
        const QString original = labelLine(3, 70, 80, 90, 40);
        showLines({pageLine, labelLine(0), labelLine(1), labelLine(2), original, labelLine(4), labelLine(5)});
        labelSelected[3] = 1;
        copyList = QStringList{original};
        window->on_actionWidget_Paste_triggered();
        const LabelRecord made = label_FromCfgLine(pageLines.last());
        QCOMPARE(made.objectName, QString("label_6"));
        QCOMPARE(QRect(made.X, made.Y, made.W, made.H), QRect(70, 80, 90, 40));
        // Only the object name at the head of the line changes. Automatic addresses are off, so
        // the write address is the original's.
        QCOMPARE(pageLines.last(), QString(original).replace("label_3:", "label_6:"));
        QCOMPARE(currentWidgetLabel.data(), labelWidgets[6].data());
        // A single pasted widget is not moved, so it covers its original exactly. It is current
        // and selected, so it can be dragged away at once.
        QCOMPARE(labelWidgets[6]->geometry(), labelWidgets[3]->geometry());
        QCOMPARE(int(labelSelected[3]), 0);
        QCOMPARE(int(labelSelected[6]), 1);
        QCOMPARE(selectionCount, 2); // the paste's and the parameters' count
        QCOMPARE(window->ui->tableView_Wdg->currentIndex().data().toString(), QString("label_6"));
        // The paste is one step for undoing: the cursor stands at 1, .cfb1 exists and .cfb2 does
        // not.
        QCOMPARE(int(snapshotCursor[0]), 1);
        QVERIFY(QFile::exists(projectDir + "Plugin/Page0000.cfb1"));
        QVERIFY(!QFile::exists(projectDir + "Plugin/Page0000.cfb2"));
    }

    void severalLinesAreFramedAtTheZoom()
    {
        TestKind icon("icon");
        openProject(1);
        zoomFactor = zoomAfterSteps(2);
        showLines({pageLine});
        // Three kinds, each with its own slot table, so each line takes slot 0 of its kind
        // whatever number it had when copied.
        copyList = QStringList{buttonLine(2), labelLine(0), standInLine("icon_5", 10, 20, 30, 40)};
        copyAreaX = 10, copyAreaY = 20, copyAreaW = 101, copyAreaH = 41;
        window->on_actionWidget_Paste_triggered();
        QCOMPARE(pageLines.size(), 4);
        QVERIFY(pageLines.at(1).startsWith("button_0:"));
        QVERIFY(pageLines.at(2).startsWith("label_0:"));
        QVERIFY(pageLines.at(3).startsWith("icon_0:"));
        QCOMPARE(selectionCount, 3);
        // The copied area multiplied by 1.4, the zoom after two steps: 10 and 20 give 14 and 28,
        // 101 gives 141.4 and so 141, and 41 gives 57.4 and so 57.
        QCOMPARE(window->selectFrame->geometry(), QRect(14, 28, 141, 57));
        QVERIFY(!window->selectFrame->isHidden());
        // This name is what the clone command looks for when it refuses a multiple selection.
        QCOMPARE(window->selectFrame->objectName(), QString("select_frame"));
        QCOMPARE(currentWidgetLabel.data(), window->selectFrame.data());
        QCOMPARE(paraModel->index(0, 1).data().toString(), QString("Select area"));
    }

    // The widgets of a multiple paste are the selection: Copy takes them,
    // with the pasted area, as the next paste's clipboard.
    void copyAfterAMultiplePaste()
    {
        ScriptedPrompts prompts;
        openProject(1);
        showLines({pageLine});
        copyList = QStringList{buttonLine(2), labelLine(0)};
        copyAreaX = 10, copyAreaY = 20, copyAreaW = 101, copyAreaH = 41;
        window->on_actionWidget_Paste_triggered();
        QCOMPARE(pageLines.size(), 3);
        // Emptied so that the next check can be met only by Copy filling the list again.
        copyList.clear();
        window->on_actionWidget_Copy_triggered();
        QVERIFY(prompts.messages.isEmpty());
        // The list holds the pasted lines under their new names, button_0 and label_0, not the
        // button_2 that was first copied.
        QCOMPARE(copyList, QStringList({pageLines.at(1), pageLines.at(2)}));
        QCOMPARE(QRect(copyAreaX, copyAreaY, copyAreaW, copyAreaH), QRect(10, 20, 101, 41));
        window->on_actionWidget_Paste_triggered();
        QCOMPARE(pageLines.size(), 5);
    }

    void aFullKindSkipsItsLine()
    {
        TestKind button("button");
        openProject(1);
        showLines({pageLine});
        QList<QLabel *> fillers;
        // Stops one short of the capacity, so just the last slot is free: the first copied line
        // takes it and the second finds none.
        for (int slot = 0; slot < testKindCapacity - 1; ++slot) {
            fillers << new QLabel(window->ui->label_Show);
            testKindWidgets[slot] = fillers.last();
        }
        copyList = QStringList{standInLine("button_0", 1, 1, 5, 5), standInLine("button_1", 2, 2, 5, 5)};
        copyAreaW = copyAreaH = 10;
        ScriptedPrompts prompts;
        window->on_actionWidget_Paste_triggered();
        // The page line and one widget. The full kind costs only its own line and does not undo
        // the one already pasted.
        QCOMPARE(pageLines.size(), 2);
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().title, QString("Warning"));
        QVERIFY(prompts.messages.first().text.contains("New Button id is over the maximum"));
        // The list held two lines, so the frame is shown over the copied area although just one
        // widget was made.
        QCOMPARE(window->selectFrame->geometry(), QRect(0, 0, 10, 10));
        currentWidgetLabel = nullptr;
        qDeleteAll(fillers);
    }

    void aFailedSingleLineLeavesThePageCurrent()
    {
        openProject(1);
        showLines({pageLine, labelLine(0)});
        // No kind has the prefix "foo", so the only line of the list fails and there is no new
        // widget to make current. The page takes its place.
        copyList = QStringList{"foo_1:1;"};
        ScriptedPrompts prompts;
        window->on_actionWidget_Paste_triggered();
        QVERIFY(prompts.messages.first().text.contains("Can't paste foo_1:1;"));
        QCOMPARE(currentWidgetLabel.data(), window->ui->label_Show);
        QCOMPARE(int(labelSelected[0]), 0);
        QCOMPARE(selectionCount, 0);
        QCOMPARE(paraModel->rowCount(), int(pageRowCount));
    }

    void theOlderEditionShowsTheAreaAfterOneLine()
    {
        // This edition leaves no widget current after a single line and shows the area's
        // parameters. In the edition set by init() the pasted widget becomes current.
        edition = Edition::Tervain;
        openProject(1);
        showLines({pageLine});
        copyList = QStringList{labelLine(4)};
        window->on_actionWidget_Paste_triggered();
        QCOMPARE(pageLines.size(), 2);
        QVERIFY(!currentWidgetLabel);
        QCOMPARE(paraModel->index(0, 1).data().toString(), QString("Select area"));
    }

    // Two sliders with addresses 0x0010 and 0x0011 are pasted. With automatic addresses each takes
    // one word from the counter as long as it is in range; otherwise it keeps its copied address
    // and the counter stays.
    void pasteAddressesStayAmongTheUserVariables_data()
    {
        // clang-format off
        QTest::addColumn<int>("autoAddress");
        QTest::addColumn<bool>("modbusMaster");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("warnings");
        QTest::newRow("kept") << 0 << false << 0x0100 << 0x0010 << 0x0011 << 0x0100 << 0;
        QTest::newRow("consecutive") << 1 << false << 0x0100 << 0x0100 << 0x0101 << 0x0102 << 0;
        // 0x6FFF is the last usable word and goes to the first slider. The counter then stands at
        // 0x7000, which is out of range, so the second keeps 0x0011.
        QTest::newRow("last user word") << 1 << false << 0x6FFF << 0x6FFF << 0x0011 << 0x7000 << 1;
        // With the Modbus master option the range ends earlier, at 0x5FFF; otherwise the case runs
        // as the one above.
        QTest::newRow("modbus master") << 1 << true << 0x5FFF << 0x5FFF << 0x0011 << 0x6000 << 1;
        // Both lines are out of range, but the user sees one warning for the paste and not one per
        // widget.
        QTest::newRow("system range") << 1 << false << 0xFFFF << 0x0010 << 0x0011 << 0xFFFF << 1;
        // clang-format on
    }
    void pasteAddressesStayAmongTheUserVariables()
    {
        QFETCH(int, autoAddress);
        QFETCH(bool, modbusMaster);
        QFETCH(int, start);
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, next);
        QFETCH(int, warnings);
        TestKind slider("slider");
        openProject(1);
        showLines({pageLine});
        copyList =
            QStringList{standInLine("slider_0", 1, 1, 5, 5, 0x0010), standInLine("slider_1", 1, 1, 5, 5, 0x0011)};
        pasteAutoAddress = autoAddress;
        nextWriteAddress = uint32_t(start);
        window->projectSettingDialog->ui->checkBox_ModbusM->setChecked(modbusMaster);
        ScriptedPrompts prompts;
        window->on_actionWidget_Paste_triggered();
        QCOMPARE(int(TestKind::recordOf(pageLines.at(1)).writeAddr), first);
        QCOMPARE(int(TestKind::recordOf(pageLines.at(2)).writeAddr), second);
        // The counter moves only past addresses that were really given out.
        QCOMPARE(int(nextWriteAddress), next);
        QCOMPARE(prompts.messages.size(), warnings);
        if (warnings) QVERIFY(prompts.messages.first().text.contains("Write address is over the maximum"));
    }

    // A pasted slider or camera takes its own variable, not the copied
    // one's; a second paste the next.
    void pastedWidgetTakesANewAddress_data()
    {
        QTest::addColumn<QString>("line");
        SliderRecord slider;
        slider.objectName = slider.name = "slider_0";
        slider.W = slider.H = 20;
        slider.writeAddr = 0x0010;
        QTest::newRow("slider") << slider_ToCfgLine(slider);
        CameraRecord camera;
        camera.objectName = camera.name = "camera_0";
        camera.W = camera.H = 20;
        camera.writeAddr = 0x0010;
        QTest::newRow("camera") << camera_ToCfgLine(camera);
    }
    void pastedWidgetTakesANewAddress()
    {
        QFETCH(QString, line);
        openProject(1);
        showLines({pageLine});
        copyList = QStringList{line};
        pasteAutoAddress = 1;
        nextWriteAddress = 0x0100;
        ScriptedPrompts prompts;
        const KindFunctions &f = *kindOfName(line)->functions;
        // The clipboard stays filled, so the same line is pasted twice. The first paste gets slot
        // 0 and 0x0100, the second slot 1 and 0x0101.
        for (const int address : {0x0100, 0x0101}) {
            window->on_actionWidget_Paste_triggered();
            f.loadEditRecord(pageLines.last());
            QCOMPARE(int(f.editHead().slot), address - 0x0100);
            // The field's text is decimal, so 0x0100 is compared as "256".
            QCOMPARE(f.editFieldText("writeAddr"), QString::number(address));
            QCOMPARE(int(nextWriteAddress), address + 1);
        }
        QVERIFY(prompts.messages.isEmpty());
    }

    void labelAddressRule_data()
    {
        // clang-format off
        QTest::addColumn<int>("parameterAddr");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("newParameter");
        QTest::addColumn<int>("newWrite");
        QTest::addColumn<int>("next");
        // A parameter address of 0xFFFF means none and stays so. The label takes 20 words for its
        // text: 0x0100 + 20 = 0x0114.
        QTest::newRow("text only") << 0xFFFF << 0x0100 << 0xFFFF << 0x0100 << 0x0114;
        // The parameter block comes first with 14 words, then the 20 words of text: the write
        // address is 0x0100 + 14 = 0x010E and the counter ends at 0x0100 + 34 = 0x0122.
        QTest::newRow("parameter block") << 0x0020 << 0x0100 << 0x0100 << 0x010E << 0x0122;
        // 34 words from 0x6FF0 would run past 0x6FFF. Neither address is changed, and the counter
        // stays: a block is assigned whole or not at all.
        QTest::newRow("block beyond the range") << 0x0020 << 0x6FF0 << 0x0020 << 0x0005 << 0x6FF0;
        // clang-format on
    }
    void labelAddressRule()
    {
        QFETCH(int, parameterAddr);
        QFETCH(int, start);
        QFETCH(int, newParameter);
        QFETCH(int, newWrite);
        QFETCH(int, next);
        openProject(1);
        showLines({pageLine});
        LabelRecord r = label_FromCfgLine(labelLine(0));
        r.parameterAddr = uint16_t(parameterAddr);
        r.writeAddr = 0x0005;
        copyList = QStringList{label_ToCfgLine(r)};
        pasteAutoAddress = 1;
        nextWriteAddress = uint32_t(start);
        ScriptedPrompts prompts;
        window->on_actionWidget_Paste_triggered();
        const LabelRecord made = label_FromCfgLine(pageLines.last());
        QCOMPARE(int(made.parameterAddr), newParameter);
        QCOMPARE(int(made.writeAddr), newWrite);
        QCOMPARE(int(nextWriteAddress), next);
    }

    // The address rules of the kinds that have landed, row by row; -1: none.
    void pasteRulesOfTheKinds_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("words");
        LabelRecord block = label_FromCfgLine(labelLine(0));
        // Any parameter address other than 0xFFFF adds the block's 14 words, which makes 34
        // instead of 20.
        block.parameterAddr = 0x0020;
        QTest::newRow("label") << labelLine(0) << 20;
        QTest::newRow("label with parameter block") << label_ToCfgLine(block) << 34;
        QTest::newRow("button") << buttonLine(0) << -1;
        IconRecord icon;
        icon.objectName = "icon_0";
        QTest::newRow("icon") << icon_ToCfgLine(icon) << 1;
        SliderRecord slider;
        slider.objectName = "slider_0";
        QTest::newRow("slider") << slider_ToCfgLine(slider) << 1;
        CameraRecord camera;
        camera.objectName = "camera_0";
        QTest::newRow("camera") << camera_ToCfgLine(camera) << 1;
        NumberRecord number;
        number.objectName = "number_0";
        QTest::newRow("number short") << number_ToCfgLine(number) << 1;
        // The same record is reused with another type. Each row already holds its own line as
        // text, so a later change does not reach it.
        number.dataType = "int";
        QTest::newRow("number int") << number_ToCfgLine(number) << 2;
        number.dataType = "longlong";
        QTest::newRow("number longlong") << number_ToCfgLine(number) << 4;
        // clang-format on
    }
    void pasteRulesOfTheKinds()
    {
        QFETCH(QString, line);
        QFETCH(int, words);
        const KindFunctions &f = *kindOfName(line)->functions;
        // The two functions belong together: a kind has both or neither. The button has neither,
        // so paste must test for them before calling.
        QCOMPARE(bool(f.pasteAddressWords), words >= 0);
        QCOMPARE(bool(f.assignPasteAddresses), words >= 0);
        if (words < 0) return;
        // pasteAddressWords() takes no argument and works from the kind's edit record, so the line
        // has to be loaded first.
        f.loadEditRecord(line);
        QCOMPARE(f.pasteAddressWords(), words);
    }

    void limitMessagesOfTheRows()
    {
        for (const WidgetKind &kind : widgetKinds()) {
            // This flag decides between the titles "Message" and "Warning" that the test of the
            // full kinds expects.
            QCOMPARE(kind.limitInInfoBox, kind.prefixText() == "video");
            QVERIFY(QString(kind.limitText).endsWith(" id is over the maximum"));
        }
        QCOMPARE(QString(kindByPrefix("bitIcon")->limitText), QString(kindByPrefix("icon")->limitText));
    }

    void dataTypeWords_data()
    {
        // clang-format off
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("words");
        // An unknown type name counts as one word, the same as the short types.
        for (const char *t : {"char", "uchar", "short", "ushort", "no type"}) QTest::newRow(t) << QString(t) << 1;
        for (const char *t : {"int", "uint"}) QTest::newRow(t) << QString(t) << 2;
        for (const char *t : {"longlong", "char_H8", "uchar_H8", "bit0", "bit15"}) QTest::newRow(t) << QString(t) << 4;
        // clang-format on
    }
    void dataTypeWords()
    {
        QFETCH(QString, type);
        QFETCH(int, words);
        // The leading :: is needed because this test slot has the same name and would hide the
        // global function.
        QCOMPARE(::dataTypeWords(type), words);
    }

    void pasteTakesTheTextsOfTheSourcePage()
    {
        openProject(4);
        folder->writeFile("MultiLanguage/Page0001.csv", "label_4,0x0010,20,*Hex:41,*Hex:42\n");
        // Page 3 already has a row for the name the paste will use. label_00 differs from it by
        // one character and must be left alone.
        folder->writeFile("MultiLanguage/Page0003.csv", "label_0,9,9,old\nlabel_00,9,9,keep\n");
        LabelRecord r = label_FromCfgLine(labelLine(4));
        r.multiLanguage = 1;
        copyList = QStringList{label_ToCfgLine(r)};
        copySourcePage = 1;
        for (int page : {2, 3}) {
            // An empty canvas on each target page makes the pasted label label_0 both times.
            resetCanvas(*window);
            currentPageIndex = page;
            showLines({pageLine});
            window->on_actionWidget_Paste_triggered();
            // Pasting on another page does not change where the texts come from, so one copy can
            // be pasted on several pages.
            QCOMPARE(copySourcePage, 1);
        }
        // Page 2 had no table, so the paste creates one. The texts are taken over as they stand,
        // *Hex: values included, and the two columns after the name are left empty.
        QCOMPARE(folder->fileBytes("MultiLanguage/Page0002.csv"), QByteArray("label_0,,,*Hex:41,*Hex:42\r\n"));
        QCOMPARE(folder->fileBytes("MultiLanguage/Page0003.csv"),
                 QByteArray("label_0,,,*Hex:41,*Hex:42\r\nlabel_00,9,9,keep\r\n"));
        // A row without texts, and a widget without languages.
        folder->writeFile("MultiLanguage/Page0001.csv", "label_4,0x0010,20\n");
        resetCanvas(*window);
        currentPageIndex = 2;
        // label_0 is on the page this time, so the paste becomes label_1 and the row written above
        // for label_0 has to stay.
        showLines({pageLine, labelLine(0)});
        window->on_actionWidget_Paste_triggered();
        QCOMPARE(folder->fileBytes("MultiLanguage/Page0002.csv"),
                 QByteArray("label_0,,,*Hex:41,*Hex:42\r\nlabel_1,,\r\n"));
        // This line has no language flag. Its paste takes slot 2, so the one after the next file
        // write takes slot 3 and meets the old label_3 row, which it removes.
        copyList = QStringList{labelLine(4)};
        window->on_actionWidget_Paste_triggered();
        QCOMPARE(label_FromCfgLine(pageLines.last()).objectName, QString("label_2"));
        folder->writeFile("MultiLanguage/Page0002.csv", "label_3,1,1,a\nlabel_30,1,1,b\n");
        window->on_actionWidget_Paste_triggered();
        QCOMPARE(folder->fileBytes("MultiLanguage/Page0002.csv"), QByteArray("label_30,1,1,b\r\n"));
    }

    // --- Clone page ---

    void clonePageAppendsTheShownPage()
    {
        openProject(5);
        folder->writeFile("Picture/keep", "");
        currentPageIndex = 2;
        window->ui->tableView_Page->setCurrentIndex(pageModel->index(2, 0));
        // The saved page differs from the lines shown, so the checks can tell which of the two is
        // cloned.
        folder->writePage("Page0002", {pageLine, "saved"});
        const QByteArray saved = folder->fileBytes("Plugin/Page0002.cfg");
        folder->writeFile("MultiLanguage/Page0002.csv", "label_1,0x10,20,a\n");
        // Leftovers under the number the new page will get: its design, its backups and the whole
        // ring of 50 snapshots. None of them may be taken for the clone's own.
        folder->writeFile("Plugin/Page0005.cfg", "stale");
        folder->writeFile("Plugin/Page0005.cfg.bak", "stale");
        folder->writeFile("Plugin/Page0005.cfg.bak1", "stale");
        for (int n = 1; n <= 50; ++n) folder->writeFile("Plugin/Page0005.cfb" + QString::number(n), "stale");
        // The ring has 50 places and the cursor is on the last, so the next snapshot of page 2 has
        // to wrap round to 1.
        snapshotCursor[2] = 50;
        skipNextSnapshot = 0;
        const QStringList lines{pageLine, labelLine(1), labelLine(7)};
        pageLines = lines;
        LogCapture log;
        window->clonePage();
        QCOMPARE(pageModel->rowCount(), 6);
        QCOMPARE(pageModel->index(5, 0).data().toString(), QString("0005"));
        QCOMPARE(pageModel->index(5, 1).data().toString(), QString("Name2"));
        QCOMPARE(pageList.size(), 6);
        // The clone keeps the name and background of its source and gets the next number, 5, as
        // pages 0 to 4 exist.
        QCOMPARE(pageList.last(), QString("Page0005:RGBColor(0,0,0);Name2;RGBColor(0,0,0);"));
        // The clone holds the lines on the canvas, unsaved changes included. The source's .cfg is
        // not saved along with it; the shown lines go into its snapshot instead.
        QCOMPARE(readProjectTextFile(projectDir + "Plugin/Page0005.cfg"), lines);
        QCOMPARE(folder->fileBytes("Plugin/Page0002.cfg"), saved);
        QCOMPARE(readProjectTextFile(projectDir + "Plugin/Page0002.cfb1"), lines);
        QCOMPARE(int(snapshotCursor[2]), 1);
        QVERIFY(!QFile::exists(projectDir + "Plugin/Page0005.cfg.bak"));
        QVERIFY(!QFile::exists(projectDir + "Plugin/Page0005.cfg.bak1"));
        // What the load's list rebuild recorded is the clone's, not the stale design.
        for (int n = 1; n <= 50; ++n) {
            const QString name = "Plugin/Page0005.cfb" + QString::number(n);
            QVERIFY2(!QFile::exists(projectDir + name) || folder->fileBytes(name) != "stale", qPrintable(name));
        }
        QCOMPARE(folder->fileBytes("MultiLanguage/Page0005.csv"), QByteArray("label_1,0x10,20,a\r\n"));
        QCOMPARE(log.lines.last(), QString("Clone Page_View_ID: 5"));
        // The clone is opened at once, so page record, widget list, labels, start page list and
        // table selection all have to show page 5.
        QCOMPARE(currentPageIndex, 5);
        QCOMPARE(currentPageRecord.pageEntryNumber, 5);
        QCOMPARE(int(snapshotCursor[5]), 0);
        QCOMPARE(skipNextSnapshot, 0);
        QCOMPARE(widgetModel->index(0, 1).data().toString(), QString("Page0005"));
        QVERIFY(labelWidgets[7]);
        const QComboBox *startPages = window->projectSettingDialog->ui->comboBox_SPage;
        QCOMPARE(startPages->itemText(startPages->count() - 1), QString("Page0005"));
        QCOMPARE(window->ui->tableView_Page->currentIndex(), pageModel->index(5, 1));
    }

    void clonePageWithoutTableOrPicture()
    {
        openProject(2, "missing.png");
        // The source page has no language table, so one left under the new page's number must be
        // removed, or the clone would show foreign texts.
        folder->writeFile("MultiLanguage/Page0002.csv", "label_9,1,1,stale\n");
        pageLines = QStringList{pageLine};
        LogCapture log;
        window->clonePage();
        // A missing background picture is logged but does not stop the clone.
        QVERIFY(log.lines.contains("Open fail:" + projectDir + "Picture/missing.png"));
        QVERIFY(!QFile::exists(projectDir + "MultiLanguage/Page0002.csv"));
        QCOMPARE(pageList.last(), QString("Page0002:missing.png;Name0;RGBColor(0,0,0);"));
        QCOMPARE(currentPageIndex, 2);
    }

    void clonePageRefusesFiveDigitNumbers()
    {
        openProject(1);
        // Only the row count matters: the next number would be 10000, which does not fit the four
        // digits of a page name.
        pageModel->setRowCount(10000);
        ScriptedPrompts prompts;
        window->clonePage();
        QVERIFY(prompts.messages.first().text.contains("Page id is over the maximum"));
        QCOMPARE(pageList.size(), 1);
        // The refusal comes before any change: no list entry is added and no snapshot of the
        // current page is taken.
        QCOMPARE(int(snapshotCursor[0]), 0);
    }

    // --- Page preview ---

    void previewOutsideThePageList()
    {
        openProject(2);
        // The zoom is changed to show that the substitute image for a bad index keeps its 10 x 10
        // pixels. -1 and 2 lie just outside the two pages.
        zoomFactor = zoomAfterSteps(3);
        LogCapture log;
        for (int index : {-1, 2}) {
            const QImage image = window->renderPageImage(index);
            QCOMPARE(image.size(), QSize(10, 10));
            QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
            QVERIFY(onlyColour(image, QColor(0, 0, 0)));
        }
        QVERIFY(log.lines.isEmpty());
    }

    void previewSizeAtTheZoom_data()
    {
        // clang-format off
        QTest::addColumn<QString>("background");
        QTest::addColumn<QSize>("size");
        // Two steps down give a zoom of 0.6, so 800 x 480 becomes 480 x 288.
        QTest::newRow("colour page") << "RGBColor(10,20,30)" << QSize(480, 288);
        // The picture's own width counts, not the design's: 799 x 0.6 = 479.4, which gives 479
        // pixels.
        QTest::newRow("799 wide picture") << "back.png" << QSize(479, 288);
        // clang-format on
    }
    void previewSizeAtTheZoom()
    {
        QFETCH(QString, background);
        QFETCH(QSize, size);
        openProject(1, background);
        QImage picture(799, 480, QImage::Format_RGB32);
        picture.fill(QColor(10, 20, 30));
        // QImage::save() does not create folders, so Picture has to exist first.
        QDir(projectDir).mkpath("Picture");
        QVERIFY(picture.save(projectDir + "Picture/back.png"));
        zoomFactor = zoomAfterSteps(-2);
        const QImage image = window->renderPageImage(0);
        QCOMPARE(image.size(), size);
        QVERIFY(onlyColour(image, QColor(10, 20, 30)));
    }

    void previewReadsTheFileTheCursorNames_data()
    {
        // clang-format off
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QColor>("colour");
        // Cursor 0 means that no snapshot is current, so the .cfg file is read. 51 lies beyond the
        // ring of 50 and falls back to the same file.
        QTest::newRow("saved file") << 0 << QColor(0x00, 0x00, 0xFF);
        QTest::newRow("snapshot 12") << 12 << QColor(0x00, 0xFF, 0x00);
        QTest::newRow("beyond the ring") << 51 << QColor(0x00, 0x00, 0xFF);
        // clang-format on
    }
    void previewReadsTheFileTheCursorNames()
    {
        QFETCH(int, cursor);
        QFETCH(QColor, colour);
        TestKind button("button");
        openProject(1);
        folder->writePage("Page0000", {pageLine, standInLine("button_0", 10, 10, 20, 20, 1, 0x00FF00)});
        // writePage() writes the .cfg name, so the green version is renamed to snapshot 12 before
        // the blue one is written as the saved file. The colour then tells which file was read.
        QFile::rename(projectDir + "Plugin/Page0000.cfg", projectDir + "Plugin/Page0000.cfb12");
        folder->writePage("Page0000", {pageLine, standInLine("button_0", 10, 10, 20, 20, 1, 0x0000FF)});
        snapshotCursor[0] = uint8_t(cursor);
        const QImage image = window->renderPageImage(0);
        QCOMPARE(image.pixelColor(15, 15), colour);
        QCOMPARE(image.pixelColor(5, 5), QColor(0, 0, 0));
    }

    void previewDrawsLaterWidgetsOverEarlierOnes()
    {
        TestKind button("button");
        openProject(2);
        // A label without its font file is transparent; keypads are not drawn.
        folder->writePage("Page0000",
                          {pageLine, standInLine("button_1", 10, 10, 40, 40, 1, 0xFF0000), labelLine(0, 20, 20, 10, 10),
                           "keypad_0:60,60,30,30;", standInLine("button_2", 100, 100, 20, 20, 1, 0x00FF00)});
        folder->writePage("Page0001", {pageLine, standInLine("button_2", 100, 100, 20, 20, 1, 0x00FF00)});
        // The selection table knows slots, not pages. Both pages have a button_2 at the same
        // place, so the frame must depend on which page is current.
        TestKind::row().selected[2] = 1;
        currentPageIndex = 0;
        const QMap<QString, QByteArray> before = folderFiles(projectDir);
        const QImage image = window->renderPageImage(0);
        QCOMPARE(image.pixelColor(12, 12), QColor(0xFF, 0, 0));
        // The label's transparent picture replaces what lies below it and is not blended with it,
        // so the red of button_1 is gone at this point.
        QCOMPARE(image.pixelColor(25, 25).alpha(), 0);
        QCOMPARE(image.pixelColor(70, 70), QColor(0, 0, 0));
        // The canvas's selection frames the widget of its own page only.
        QCOMPARE(image.pixelColor(101, 101), QColor(255, 180, 0));
        // The same widget on page 1 shows its own green here, since page 1 is not on the canvas.
        QCOMPARE(window->renderPageImage(1).pixelColor(101, 101), QColor(0, 0xFF, 0));
        // Rendering a preview changes no project file and, as the next check shows, does not load
        // the page into the editor.
        QCOMPARE(folderFiles(projectDir), before);
        QCOMPARE(pageLines, QStringList());
    }

    // Curves, timers and a QR code of size 0 are left out of the page
    // preview: the page's colour shows where the canvas shows their pictures.
    void previewLeavesOutCurvesAndTimers_data()
    {
        QTest::addColumn<QString>("line");
        const auto placed = [](WidgetCommon &r, const QString &name, const QRect &at) {
            r.objectName = r.name = name;
            r.X = int16_t(at.x());
            r.Y = int16_t(at.y());
            r.W = int16_t(at.width());
            r.H = int16_t(at.height());
        };
        CurveRecord curve;
        placed(curve, "curve_0", QRect(10, 10, 100, 50));
        curve.y_ReferenceLine = 25;
        // Proves that the curve does have a picture, so a black preview can come only from leaving
        // it out. The timer and the QR code are checked in the same way.
        QVERIFY(!curve_Paint(curve).isNull());
        QTest::newRow("curve") << curve_ToCfgLine(curve);
        UitimerRecord timer;
        placed(timer, "uitimer_0", QRect(200, 200, 60, 30));
        timer.firstIcon = "0001_d0.png";
        timer.lastIcon = "0011_colon.png";
        QVERIFY(!uitimer_Paint(timer).isNull());
        QTest::newRow("timer") << uitimer_ToCfgLine(timer);
        QrcodeRecord qr;
        placed(qr, "qrcode_0", QRect(300, 100, 50, 50));
        // Size 0 is what makes the preview skip the code; the same content painted at 50 x 50
        // gives a picture.
        qr.size50Pixels = 0;
        qr.content = "http://a";
        QVERIFY(!qrcode_Paint(qr.content, 50, 50).isNull());
        QTest::newRow("QR code of size 0") << qrcode_ToCfgLine(qr);
    }
    void previewLeavesOutCurvesAndTimers()
    {
        QFETCH(QString, line);
        openProject(1);
        folder->writePage("Page0000", {pageLine, line});
        QVERIFY(onlyColour(window->renderPageImage(0), QColor(0, 0, 0)));
    }

    void previewReadsProtectedPageFiles()
    {
        TestKind button("button");
        openProject(1);
        supplierKey = 0x12345678;
        // Written with writePageFile() under the changed key, which is still set when the preview
        // reads the page back. init() restores the default key for the next test.
        QVERIFY(writePageFile(projectDir + "Plugin/Page0000.cfg",
                              {pageLine, standInLine("button_0", 10, 10, 20, 20, 1, 0x0000FF)}));
        QCOMPARE(window->renderPageImage(0).pixelColor(15, 15), QColor(0, 0, 0xFF));
    }
};

// Supplies main() with the application object that the window needs. The class is declared in a
// .cpp file, so moc's output has to be included below it.
QTEST_MAIN(TestWidgetCopies)
#include "tst_widgetcopies.moc"
