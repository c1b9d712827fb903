// A list's first column kept to its texts: after a fill row by row, after
// inserts, edits and removals and after a font change; every text is laid
// out when it comes, not again at every later row.
#include "foundation/celltips.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QtTest>

namespace {

// Counts the layouts of the first column's texts.
class CountingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    mutable int firstColumnHints = 0;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() == 0) ++firstColumnHints;
        return QStyledItemDelegate::sizeHint(option, index);
    }
};

QString shortText(int row)
{
    return QStringLiteral("w_%1").arg(row);
}

const QString wideText = QStringLiteral("a_wider_first_column_text");

enum Fill { AppendRows, SetItems };

} // namespace

class TestCellTips : public QObject {
    Q_OBJECT

    std::unique_ptr<QTableView> view;
    QStandardItemModel *model = nullptr;
    CountingDelegate *delegate = nullptr;

    // The width the column's texts and header need, measured whole.
    int needed() const
    {
        const QAbstractItemView *cells = view.get();
        return qMax(cells->sizeHintForColumn(0), view->horizontalHeader()->sectionSizeHint(0));
    }

    // Rows as the widget list (appended) or the page list (set cell by cell)
    // puts them in; the row at wide gets the wide text.
    void fill(Fill how, int rows, int wide)
    {
        model->clear();
        model->setColumnCount(2);
        model->setHeaderData(0, Qt::Horizontal, QStringLiteral("Widget"));
        model->setHeaderData(1, Qt::Horizontal, QStringLiteral("Name"));
        for (int row = 0; row < rows; ++row) {
            const QString text = row == wide ? wideText : shortText(row);
            if (how == AppendRows) {
                model->appendRow({new QStandardItem(text), new QStandardItem(QStringLiteral("name"))});
            } else {
                model->setItem(row, 0, new QStandardItem(text));
                model->setItem(row, 1, new QStandardItem(QStringLiteral("name")));
            }
        }
        // The lists set their own widths after a fill.
        view->setColumnWidth(0, 20);
        view->setColumnWidth(1, 50);
        QCoreApplication::processEvents();
    }

    void verifyFits()
    {
        QCOMPARE(view->columnWidth(0), needed());
        for (int row = 0; row < model->rowCount(); ++row)
            QVERIFY2(cellTextFits(view.get(), model->index(row, 0)), qPrintable(model->item(row, 0)->text()));
        // The names take the rest of the list's width.
        const QHeaderView *header = view->horizontalHeader();
        QCOMPARE(header->sectionPosition(1) + header->sectionSize(1), view->viewport()->width());
    }

private slots:
    void init()
    {
        view.reset(new QTableView);
        model = new QStandardItemModel(0, 2, view.get());
        view->setModel(model);
        delegate = new CountingDelegate(view.get());
        view->setItemDelegate(delegate);
        view->resize(600, 300);
        keepColumnFitted(view.get(), 0);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }
    void cleanup() { view.reset(); }

    void fillFits_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("wide");
        QTest::newRow("appended, wide first") << int(AppendRows) << 40 << 0;
        QTest::newRow("appended, wide last") << int(AppendRows) << 40 << 39;
        QTest::newRow("set cell by cell, wide in the middle") << int(SetItems) << 40 << 17;
        QTest::newRow("no wide text: the header") << int(AppendRows) << 3 << -1;
        QTest::newRow("no rows") << int(SetItems) << 0 << -1;
    }
    void fillFits()
    {
        QFETCH(int, how);
        QFETCH(int, rows);
        QFETCH(int, wide);
        fill(Fill(how), rows, wide);
        verifyFits();
        QVERIFY(view->columnWidth(0) > 20);
    }

    // A text that needs more, inserted or edited in, widens the column.
    void insertsAndEditsWiden()
    {
        fill(AppendRows, 30, -1);
        const int narrow = view->columnWidth(0);
        model->insertRow(12, {new QStandardItem(wideText), new QStandardItem(QStringLiteral("name"))});
        QVERIFY(view->columnWidth(0) > narrow);
        verifyFits();

        const QString wider = wideText + QStringLiteral("_and_more");
        model->item(3, 0)->setText(wider);
        verifyFits();
        QVERIFY(cellTextFits(view.get(), model->index(3, 0)));
    }

    // Once the widest text has gone, the column may be set narrower again,
    // down to what the texts left need.
    void removalsAndShorterTexts_data()
    {
        QTest::addColumn<bool>("remove");
        QTest::newRow("row removed") << true;
        QTest::newRow("text shortened") << false;
    }
    void removalsAndShorterTexts()
    {
        QFETCH(bool, remove);
        fill(AppendRows, 30, 9);
        const int wide = view->columnWidth(0);
        if (remove) model->removeRow(9);
        else model->item(9, 0)->setText(QStringLiteral("w"));
        view->setColumnWidth(0, 20);
        QVERIFY(view->columnWidth(0) < wide);
        verifyFits();
    }

    void largerFontWidens()
    {
        fill(SetItems, 20, 5);
        const int before = view->columnWidth(0);
        QFont font = view->font();
        font.setPixelSize(font.pixelSize() > 0 ? 2 * font.pixelSize() : 26);
        view->setFont(font);
        QVERIFY(view->columnWidth(0) > before);
        view->setColumnWidth(0, 20);
        verifyFits();
    }

    // A fill row by row lays out each text a bounded number of times, not
    // once at every later row.
    void eachTextLaidOutWhenItComes_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("appended") << int(AppendRows);
        QTest::newRow("set cell by cell") << int(SetItems);
    }
    void eachTextLaidOutWhenItComes()
    {
        QFETCH(int, how);
        const int rows = 400;
        delegate->firstColumnHints = 0;
        fill(Fill(how), rows, rows / 2);
        QVERIFY2(delegate->firstColumnHints <= 4 * rows, qPrintable(QString::number(delegate->firstColumnHints)));
        verifyFits();
    }
};

QTEST_MAIN(TestCellTips)
#include "tst_celltips.moc"
