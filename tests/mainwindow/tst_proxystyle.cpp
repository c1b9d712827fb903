// The proxy style's own hints and the delegate that opens no editor.
#include "mainwindow/readonlydelegate.h"
#include "mainwindow/uproxystyle.h"

#include <QLineEdit>
#include <QMenu>
#include <QStandardItemModel>
#include <QStyleOptionRubberBand>
#include <QTableView>
#include <QtTest>

// Covers UProxyStyle, which answers some hints itself and agrees with its base style on others,
// and ReadOnlyDelegate, which keeps a view from editing one column.
class TestProxyStyle : public QObject {
    Q_OBJECT

private slots:
    void ownHints_data()
    {
        // clang-format off
        QTest::addColumn<int>("hint");
        QTest::addColumn<int>("answer");
        QTest::newRow("middle click absolute (2)") << 2 << 1;
        QTest::newRow("scroll when pointer leaves (3)") << 3 << 0;
        QTest::newRow("menu scrollable (30)") << 30 << 1;
        QTest::newRow("left click absolute (39)") << 39 << 1;
        // clang-format on
    }
    void ownHints()
    {
        QFETCH(int, hint);
        QFETCH(int, answer);
        UProxyStyle style;
        QStyleHintReturnMask data;
        data.region = QRegion(1, 2, 3, 4);
        // Asked first with no option, widget or return data, then with all three: the answer must
        // not depend on them.
        QCOMPARE(style.styleHint(QStyle::StyleHint(hint)), answer);
        QMenu menu;
        QStyleOption option;
        QCOMPARE(style.styleHint(QStyle::StyleHint(hint), &option, &menu, &data), answer);
        // The region set above must come back as it was, so the style's own answers do not write
        // to the return data.
        QCOMPARE(data.region, QRegion(1, 2, 3, 4));
    }

    void otherHintsAreTheBaseStylesWithoutReturnData_data()
    {
        // clang-format off
        QTest::addColumn<int>("hint");
        QTest::newRow("sub-menu delay") << int(QStyle::SH_Menu_SubMenuPopupDelay);
        QTest::newRow("single click activates") << int(QStyle::SH_ItemView_ActivateItemOnSingleClick);
        QTest::newRow("tool tip opacity") << int(QStyle::SH_ToolTipLabel_Opacity);
        QTest::newRow("rubber band mask") << int(QStyle::SH_RubberBand_Mask);
        QTest::newRow("combo box popup") << int(QStyle::SH_ComboBox_Popup);
        // clang-format on
    }
    void otherHintsAreTheBaseStylesWithoutReturnData()
    {
        QFETCH(int, hint);
        UProxyStyle style;
        QStyleOptionRubberBand option;
        option.shape = QRubberBand::Rectangle;
        option.opaque = false;
        option.rect = QRect(0, 0, 60, 40);
        QStyleHintReturnMask mask;
        mask.region = QRegion(1, 2, 3, 4);
        const QStyle::StyleHint h = QStyle::StyleHint(hint);
        // The expected value is asked of the base style without a mask. The option describes a
        // rectangular, non-opaque band, for which a style may fill in a region; the comparison
        // below shows that the caller's mask stays untouched.
        QCOMPARE(style.styleHint(h, &option, nullptr, &mask), style.baseStyle()->styleHint(h, &option, nullptr));
        QCOMPARE(mask.region, QRegion(1, 2, 3, 4));
    }

    void menuUnderTheStyleScrolls()
    {
        UProxyStyle style;
        QMenu menu;
        // setStyle does not take ownership, so the style is declared first and outlives the menu.
        menu.setStyle(&style);
        for (int i = 0; i < 60; ++i) menu.addAction(QString::number(i));
        menu.setFixedHeight(120);
        // Sixty entries cannot fit into 120 pixels, yet only the hint is checked; the menu is not
        // opened.
        QCOMPARE(menu.style()->styleHint(QStyle::SH_Menu_Scrollable, nullptr, &menu), 1);
    }

    void readOnlyDelegateOpensNoEditor()
    {
        QStandardItemModel model(2, 2);
        model.setItem(0, 1, new QStandardItem("kept"));
        QTableView view;
        view.setModel(&model);
        // Every trigger is on, so a key press, a double click or a mere change of the current cell
        // would open an editor if the delegate supplied one.
        view.setEditTriggers(QAbstractItemView::AllEditTriggers);
        ReadOnlyDelegate delegate;
        view.setItemDelegateForColumn(1, &delegate);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QModelIndex index = model.index(0, 1);
        QVERIFY(!delegate.createEditor(view.viewport(), QStyleOptionViewItem(), index));
        // Line edits are counted before and after, so one that the view may already own does not
        // matter.
        const int editorsBefore = view.findChildren<QLineEdit *>().size();
        view.setCurrentIndex(index);
        view.edit(index);
        QTest::keyClick(view.viewport(), Qt::Key_X);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.visualRect(index).center());
        QCOMPARE(view.findChildren<QLineEdit *>().size(), editorsBefore);
        QCOMPARE(model.item(0, 1)->text(), QString("kept"));
        // The plain delegate on the other column still edits.
        view.edit(model.index(0, 0));
        // This also proves that the count notices an editor; without it the equal counts above
        // could mean nothing.
        QCOMPARE(view.findChildren<QLineEdit *>().size(), editorsBefore + 1);
    }
};

QTEST_MAIN(TestProxyStyle)
#include "tst_proxystyle.moc"
