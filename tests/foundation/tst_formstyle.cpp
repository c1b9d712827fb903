// Every combo box of the editor's forms shows the highlighted (current or
// hovered) entry of its drop-down list readable: painted as the style paints
// it, the entry holds text in a colour far from the entry's background.

#include "foundation/edition.h"
#include "foundation/formstyle.h"
#include "mainwindow/mainwindow.h"
#include "params/dialoglist.h"
#include "project/dialogprojectsetting.h"
#include "resources/dialogmaterialaddr.h"
#include "resources/dialogtime.h"
#include "support/editorfirstrun.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QListView>
#include <QtTest>

#include <functional>
#include <memory>

using FormMaker = std::function<QWidget *()>;
Q_DECLARE_METATYPE(Edition)
Q_DECLARE_METATYPE(FormMaker)

namespace {

int colourDistance(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
}

// How far the entry's text stands out: the largest change its text makes
// to any pixel of the entry painted without it.
int textContrast(const QImage &withText, const QImage &without)
{
    int farthest = 0;
    for (int y = 0; y < qMin(withText.height(), without.height()); ++y)
        for (int x = 0; x < qMin(withText.width(), without.width()); ++x)
            farthest = qMax(farthest, colourDistance(withText.pixel(x, y), without.pixel(x, y)));
    return farthest;
}

// The first entry the list shows: the current one, else the first not hidden.
int shownRow(QComboBox *box)
{
    if (box->currentIndex() >= 0) return box->currentIndex();
    auto *list = qobject_cast<QListView *>(box->view());
    for (int row = 0; row < box->count(); ++row)
        if (!list || !list->isRowHidden(row)) return row;
    return -1;
}

// The entry painted highlighted in the open list, as the pointer leaves it.
QImage highlightedEntry(QComboBox *box, int row)
{
    box->setEnabled(true); // a disabled box is only shown, never opened
    box->showPopup();
    QAbstractItemView *view = box->view();
    const QModelIndex index = view->model()->index(row, box->modelColumn(), view->rootIndex());
    view->setCurrentIndex(index);
    view->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    const QImage image = view->viewport()->grab(view->visualRect(index)).toImage();
    box->hidePopup();
    return image;
}

} // namespace

class TestFormStyle : public QObject {
    Q_OBJECT

private slots:
    void init() { startEditorAfresh(); }
    void cleanup() { startEditorAfresh(); }

    void sharedRulesFollowTheFormsOwn()
    {
        QWidget form;
        setFormStyleSheet(&form, "QFrame { color: red; }");
        QVERIFY(form.styleSheet().startsWith("QFrame { color: red; }"));
        QVERIFY(form.styleSheet().endsWith(sharedFormStyleRules()));
    }

    // New forms with combo boxes join this table.
    void highlightedEntryIsReadable_data()
    {
        // clang-format off
        QTest::addColumn<Edition>("chosen");
        QTest::addColumn<FormMaker>("make");
        QTest::addColumn<int>("boxCount");
        const FormMaker settings = [] { return new DialogProjectSetting; };
        const FormMaker window = [] { return new MainWindow; };
        const FormMaker timestamp = [] { return new DialogTime; };
        const FormMaker materialAddresses = [] { return new Dialogmaterialaddr; };
        const FormMaker controlModes = [] { return new DialogList; };
        QTest::newRow("settings form") << Edition::Plantor << settings << 9;
        QTest::newRow("settings form, older edition") << Edition::Tervain << settings << 9;
        QTest::newRow("main window") << Edition::Plantor << window << 0;
        QTest::newRow("main window, older edition") << Edition::Tervain << window << 0;
        QTest::newRow("file time stamp") << Edition::Plantor << timestamp << 0;
        QTest::newRow("update addresses") << Edition::Plantor << materialAddresses << 0;
        QTest::newRow("control-mode list") << Edition::Plantor << controlModes << 1;
        // clang-format on
    }
    void highlightedEntryIsReadable()
    {
        QFETCH(Edition, chosen);
        QFETCH(FormMaker, make);
        QFETCH(int, boxCount);
        edition = chosen;
        std::unique_ptr<QWidget> form(make());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const auto boxes = form->findChildren<QComboBox *>();
        QCOMPARE(boxes.size(), boxCount);
        for (QComboBox *box : boxes) {
            const int row = shownRow(box);
            if (row < 0) continue;
            const QString text = box->itemText(row);
            const QImage entry = highlightedEntry(box, row);
            box->setItemText(row, QString());
            const QImage blank = highlightedEntry(box, row);
            box->setItemText(row, text);
            QVERIFY2(!entry.isNull() && entry.size() == blank.size(), qPrintable(box->objectName()));
            QVERIFY2(textContrast(entry, blank) >= 200, qPrintable(box->objectName() + ": " + text));
        }
    }
};

QTEST_MAIN(TestFormStyle)
#include "tst_formstyle.moc"
