/*
 * Checks how menus are answered when a ScriptedPrompts object stands in for the user. While that
 * object is alive, prompts() reaches it, so each test creates it before calling execMenu. Answers
 * are queued in menuAnswers, and the menus offered are recorded in menusShown.
 */
#include "foundation/prompts.h"
#include "support/scriptedprompts.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

class TestPrompts : public QObject {
    Q_OBJECT
private slots:
    // A menu item is chosen by the data it carries; its visible text may
    // carry a theme's "&" or a translation.
    void menuAnsweredByData_data()
    {
        // clang-format off
        QTest::addColumn<QVariant>("answer");
        // Any value of 0 or more means the Disable item is expected; it is not used as an index.
        QTest::addColumn<int>("chosen"); // -1: dismissed
        QTest::newRow("data") << QVariant(2) << 1;
        QTest::newRow("text only") << QVariant("&Disable") << -1;
        QTest::newRow("no such item") << QVariant(7) << -1;
        // clang-format on
    }
    void menuAnsweredByData()
    {
        QFETCH(QVariant, answer);
        QFETCH(int, chosen);
        ScriptedPrompts scripted;
        scripted.menuAnswers << answer;
        QMenu menu;
        QAction *enable = addMenuItem(menu, "&Enable", 1);
        menu.addSeparator();
        QAction *disable = addMenuItem(menu, "&Disable", 2);
        QCOMPARE(enable->data(), QVariant(1));
        QAction *picked = prompts().execMenu(menu, QPoint());
        QCOMPARE(picked, chosen < 0 ? nullptr : disable);
        // The separator is not recorded, and the texts keep their "&".
        QCOMPARE(scripted.menusShown, QVector<QStringList>{QStringList({"&Enable", "&Disable"})});
        // The answer is used up even when it matches no item.
        QVERIFY(scripted.menuAnswers.isEmpty());
    }

    void emptyQueueDismisses()
    {
        ScriptedPrompts scripted;
        QMenu menu;
        addMenuItem(menu, "Left", 0);
        QCOMPARE(prompts().execMenu(menu, QPoint()), nullptr);
        QCOMPARE(scripted.menusShown.size(), 1);
    }
};

// QMenu is a widget, so these tests need a full application object.
QTEST_MAIN(TestPrompts)
#include "tst_prompts.moc"
