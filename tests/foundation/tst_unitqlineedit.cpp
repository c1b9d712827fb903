/*
 * Checks a line edit that shows a unit in a flat button at its right end. Setting the unit gives
 * the button its text and a fixed width and reserves a text margin of the same size plus 2, so
 * typed text stops before the unit. The tests read the button, the layout and the margins back.
 */
#include "foundation/unitqlineedit.h"

#include <QFontMetrics>
#include <QLayout>
#include <QPushButton>
#include <QtTest>

class TestUnitQLineEdit : public QObject {
    Q_OBJECT

private slots:
    void construction()
    {
        QWidget parent;
        auto *edit = new UnitQLineEdit(&parent);
        QCOMPARE(edit->parentWidget(), &parent);
        QCOMPARE(edit->unit(), QString());
        QCOMPARE(edit->textMargins(), QMargins());
        QVERIFY(edit->unitButton->isFlat());
        QCOMPARE(edit->unitButton->styleSheet(), QStringLiteral("border-style:solid;color: rgba(0, 0, 0, 1);"));
        QCOMPARE(edit->unitButton->parentWidget(), edit);
        QVERIFY(edit->layout());
        // The 2 pixels at the right are the same 2 that are added to the text margin once a unit
        // is set.
        QCOMPARE(edit->layout()->contentsMargins(), QMargins(0, 0, 2, 0));
        QCOMPARE(edit->layout()->spacing(), 0);
        // A stretch first, so the button sits at the right end.
        QCOMPARE(edit->layout()->count(), 2);
        QVERIFY(edit->layout()->itemAt(0)->spacerItem());
        QCOMPARE(edit->layout()->itemAt(1)->widget(), edit->unitButton);
    }

    void unitSetsWidthAndMargin()
    {
        UnitQLineEdit edit;
        edit.setUnit("k");
        const int w = QFontMetrics(edit.font()).horizontalAdvance("k");
        QCOMPARE(edit.unit(), QStringLiteral("k"));
        QCOMPARE(edit.unitButton->text(), QStringLiteral("k"));
        // Equal minimum and maximum fix the width to that of the text in the edit's font.
        QCOMPARE(edit.unitButton->minimumWidth(), w);
        QCOMPARE(edit.unitButton->maximumWidth(), w);
        QCOMPARE(edit.textMargins(), QMargins(0, 0, w + 2, 0));
    }

    void emptyAndSameUnitAreIgnored()
    {
        UnitQLineEdit fresh;
        // An empty unit returns early, so not even the 2 extra pixels are reserved.
        fresh.setUnit(QString());
        QCOMPARE(fresh.textMargins(), QMargins());
        QCOMPARE(fresh.unit(), QString());

        UnitQLineEdit edit;
        edit.setUnit("k");
        const QMargins before = edit.textMargins();
        edit.setUnit(QString());
        QCOMPARE(edit.unit(), QStringLiteral("k"));
        QFont big = edit.font();
        // Three times the size, so measuring again would surely change the margins.
        big.setPointSize(big.pointSize() * 3);
        edit.setFont(big);
        edit.setUnit("k"); // same text: not measured again
        QCOMPARE(edit.textMargins(), before);
        // A new text is measured in the current font, which the button takes over as well.
        edit.setUnit("KB");
        const int w = QFontMetrics(big).horizontalAdvance("KB");
        QCOMPARE(edit.unitButton->maximumWidth(), w);
        QCOMPARE(edit.textMargins(), QMargins(0, 0, w + 2, 0));
        QCOMPARE(edit.unitButton->font(), big);
    }

    void clickingTheUnitDoesNothing()
    {
        UnitQLineEdit edit;
        edit.setText("128");
        edit.setUnit("k");
        edit.resize(120, 30);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QTest::mouseClick(edit.unitButton, Qt::LeftButton);
        QCOMPARE(edit.text(), QStringLiteral("128"));
        QCOMPARE(edit.unit(), QStringLiteral("k"));
        // The button sits at the right end, 2 pixels in.
        QCOMPARE(edit.unitButton->geometry().right(), edit.width() - 1 - 2);
    }
};

QTEST_MAIN(TestUnitQLineEdit)
#include "tst_unitqlineedit.moc"
