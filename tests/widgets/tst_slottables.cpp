/*
 * Checks how the global slot tables of the canvas widgets are emptied. Each test gets a fresh
 * canvas label and cleared tables, puts labels or selected flags into slots by hand, then clears
 * with resetWidgetSlots(), which leaves the labels alive, or with deleteAllCanvasWidgets(), which
 * deletes those the tables hold. A slot reads null once its label is deleted elsewhere.
 */
#include "widgets/kinds.h"
#include "widgets/slottables.h"

#include <QtTest>

class TestSlotTables : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        canvas.reset(new QLabel);
        canvas->setObjectName("label_Show");
        resetWidgetSlots();
    }
    void cleanup()
    {
        deleteAllCanvasWidgets();
        canvas.reset();
    }

    void resetEmptiesWithoutDeleting()
    {
        QPointer<QLabel> label = new QLabel(canvas.get());
        labelWidgets[511] = label;
        labelSelected[511] = 1;
        videoSelected[0] = 1;
        resetWidgetSlots();
        QVERIFY(label); // still a child of the canvas
        QVERIFY(!labelWidgets[511]);
        QCOMPARE(labelSelected[511], uint8_t(0));
        QCOMPARE(videoSelected[0], uint8_t(0));
    }

    void deleteAllDeletesEveryLabelOnce()
    {
        QList<QPointer<QLabel>> made;
        for (const WidgetKind &kind : widgetKinds()) {
            made << new QLabel(canvas.get());
            kind.widgets[0] = made.last();
            // A kind of capacity 1 has slot 0 as its last: a second label there would overwrite
            // the first, which no table would then hold and delete.
            if (kind.capacity > 1) {
                made << new QLabel(canvas.get());
                kind.widgets[kind.capacity - 1] = made.last();
            }
        }
        // A label held in two slots, and one already gone, are not deleted again.
        buttonWidgets[5] = buttonWidgets[0];
        delete iconWidgets[0].data();
        curveSelected[3] = 1; // stray flag of a free slot
        deleteAllCanvasWidgets();
        for (const QPointer<QLabel> &label : made) QVERIFY(!label);
        QVERIFY(canvas->findChildren<QLabel *>().isEmpty());
        for (const WidgetKind &kind : widgetKinds()) {
            for (int slot = 0; slot < kind.capacity; ++slot) {
                QVERIFY(!kind.widgets[slot]);
                QCOMPARE(kind.selected[slot], uint8_t(0));
            }
        }
    }

    void deleteAllOnEmptyTablesChangesNothing()
    {
        auto *other = new QLabel(canvas.get());
        other->setObjectName("select_frame");
        deleteAllCanvasWidgets();
        // Deletion goes by the tables, not by the canvas's children, so a label in no slot
        // survives.
        QCOMPARE(canvas->findChildren<QLabel *>().size(), 1);
    }

    void labelDeletedWithTheCanvasReadsFree()
    {
        videoWidgets[0] = new QLabel(canvas.get());
        // The canvas deletes its child label; the slot must turn null by itself, or the next call
        // would delete it twice.
        canvas.reset();
        QVERIFY(!videoWidgets[0]);
        deleteAllCanvasWidgets();
    }

private:
    std::unique_ptr<QLabel> canvas;
};

QTEST_MAIN(TestSlotTables)
#include "tst_slottables.moc"
