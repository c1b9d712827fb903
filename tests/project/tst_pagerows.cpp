/*
 * Checks the table that shows a page's properties: fillPageParaTable turns a PageRecord into 19
 * rows with a label in column 0 and a value in column 1. The record is passed in, but label
 * language and column widths come from the globals languageIndex, paraKeyColumnWidth and
 * paraDataColumnWidth, which init sets before each test. If a view is given, its edit triggers and
 * column widths are set as well; with a null view only the model is filled.
 */
#include "catalog/propertylabels.h"
#include "mainwindow/editorstate.h"
#include "project/pagerecord.h"
#include "project/pagerows.h"
#include "project/projectstate.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

namespace {

// Returns the texts of one column from top to bottom. QStandardItemModel::item gives null for a
// cell that was never set, so each row must have an item in this column.
QStringList column(const QStandardItemModel &model, int c)
{
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r) texts << model.item(r, c)->text();
    return texts;
}

} // namespace

class TestPageRows : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // chineseLabels leaves the language at 1, so it has to go back to 0 here or a later test
        // would see Chinese labels.
        languageIndex = 0;
        currentPageRecord = PageRecord();
        paraKeyColumnWidth = 130;
        paraDataColumnWidth = 250;
    }

    // Follows a new page from reset to table: the size, colour and name set beforehand survive
    // resetPageRecord, and the neighbours, return values and switches show its defaults.
    void freshPage()
    {
        currentPageRecord.pageColorText = "RGBColor(0,0,0)";
        currentPageRecord.pageName = "Start";
        currentPageRecord.W = 800;
        currentPageRecord.H = 480;
        resetPageRecord();
        QStandardItemModel model(0, 2);
        QTableView view;
        view.setModel(&model);
        // Editing is turned off first, so the later check proves that the fill itself switches the
        // view to editing by double click.
        view.setEditTriggers(QAbstractItemView::NoEditTriggers);
        fillPageParaTable(&model, &view, currentPageRecord);

        QCOMPARE(model.rowCount(), 19);
        QCOMPARE(column(model, 0), QStringList({"name", "X", "Y", "W", "H", "pageImage", "pageColor", "leftPage",
                                                "    _returnValue", "rightPage", "    _returnValue", "topPage",
                                                "    _returnValue", "bottomPage", "    _returnValue", "slideEffect",
                                                "    _slideArea T-Y", "    _slideArea B-Y", "reportToHost"}));
        // Numbers appear as plain decimals, but return values as 0x and four hex digits, as in the
        // page line.
        QCOMPARE(column(model, 1),
                 QStringList({"Start", "0", "0", "800", "480", "", "RGBColor(0,0,0)", "", "0x0000", "", "0x0000", "",
                              "0x0000", "", "0x0000", "Disable", "0", "0", "Disable"}));
        QCOMPARE(view.editTriggers(), QAbstractItemView::EditTriggers(QAbstractItemView::DoubleClicked));
        QCOMPARE(view.columnWidth(0), 130);
        QCOMPARE(view.columnWidth(1), 250);
    }

    // Each row gets a value of its own, so a swapped pair would show. Return values are padded to
    // four digits, 0x12 becoming 0x0012, and a negative band edge keeps its sign.
    void valuesInRowOrder()
    {
        PageRecord r;
        r.pageName = "Main";
        r.X = 1;
        r.Y = 2;
        r.W = 3;
        r.H = 4;
        r.pageImageName = "bg.png";
        r.pageColorText = "RGBColor(1,2,3)";
        r.leftPage = "Page0001";
        r.leftPage_returnValue = 0x00AB;
        r.rightPage = "Page0002";
        r.rightPage_returnValue = 0x12;
        r.topPage = "Page0003";
        r.topPage_returnValue = 0xFFFF;
        r.bottomPage = "Page0004";
        r.bottomPage_returnValue = 0x1000;
        r.slideEffect = "Enable";
        r.slideAreaTopY = -3;
        r.slideAreaBottomY = 272;
        r.reportToHost = "Enable";
        QStandardItemModel model(0, 2);
        fillPageParaTable(&model, nullptr, r);
        QCOMPARE(column(model, 1),
                 QStringList({"Main", "1", "2", "3", "4", "bg.png", "RGBColor(1,2,3)", "Page0001", "0x00AB", "Page0002",
                              "0x0012", "Page0003", "0xFFFF", "Page0004", "0x1000", "Enable", "-3", "272", "Enable"}));
        // Ties the row constants to the real order: the image is in row 5, the colour in row 6 and
        // the report switch in row 18, counted from 0. Code that finds a row by its constant
        // breaks if rows move without them.
        QCOMPARE(model.item(pageRowImage, 1)->text(), QString("bg.png"));
        QCOMPARE(model.item(pageRowColor, 1)->text(), QString("RGBColor(1,2,3)"));
        QCOMPARE(model.item(pageRowReportToHost, 0)->text(), QString("reportToHost"));
    }

    // Filling must replace what the model holds, be it a foreign row or the rows of an earlier
    // fill. Appending would give 20 rows on the first pass.
    void refillKeepsNineteenRows()
    {
        QStandardItemModel model(0, 2);
        model.appendRow({new QStandardItem("widget row"), new QStandardItem("x")});
        QTableView view;
        view.setModel(&model);
        for (int i = 0; i < 3; ++i) {
            // Set to 10 on each pass, so the widths checked below must come from that pass and not
            // from an earlier one.
            view.setColumnWidth(0, 10);
            view.setColumnWidth(1, 10);
            fillPageParaTable(&model, &view, currentPageRecord);
            QCOMPARE(model.rowCount(), 19);
            QCOMPARE(model.columnCount(), 2);
            QCOMPARE(view.columnWidth(0), paraKeyColumnWidth);
            QCOMPARE(view.columnWidth(1), paraDataColumnWidth);
        }
        QCOMPARE(model.item(0, 0)->text(), QString("name"));
    }

    // Changing the language may change the labels but not the values or the number of rows.
    void chineseLabels()
    {
        PageRecord r;
        r.pageName = "Start";
        r.slideEffect = "Disable";
        QStandardItemModel model(0, 2);
        fillPageParaTable(&model, nullptr, r);
        const QStringList english = column(model, 0);
        const QStringList values = column(model, 1);
        languageIndex = 1;
        fillPageParaTable(&model, nullptr, r);
        QCOMPARE(model.rowCount(), 19);
        QCOMPARE(column(model, 1), values);
        // These are the lookup keys, not the shown texts: each return value has a key of its own,
        // such as leftPage_returnValue, while the table shows the same indented label for all
        // four.
        const QStringList keys{"name",
                               "X",
                               "Y",
                               "W",
                               "H",
                               "pageImage",
                               "pageColor",
                               "leftPage",
                               "leftPage_returnValue",
                               "rightPage",
                               "rightPage_returnValue",
                               "topPage",
                               "topPage_returnValue",
                               "bottomPage",
                               "bottomPage_returnValue",
                               "slideEffect",
                               "slideArea T-Y",
                               "slideArea B-Y",
                               "reportToHost"};
        QStringList chinese;
        for (const QString &k : keys) chinese << pagePropertyLabels.label(k, 1);
        QCOMPARE(column(model, 0), chinese);
        QVERIFY(column(model, 0) != english);
        // The list above comes from the same label table as the model may use, so a wrong entry
        // could match itself. Two labels written out here pin the real texts.
        QCOMPARE(model.item(0, 0)->text(), QString::fromUtf8("页面名称"));
        QCOMPARE(model.item(pageRowLeftReturnValue, 0)->text(), QString::fromUtf8("    _返回值"));
    }
};

// QTableView is a widget and needs a QApplication, which this main creates when the widgets module
// is in use.
QTEST_MAIN(TestPageRows)
#include "tst_pagerows.moc"
