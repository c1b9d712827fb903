// A line memo past its bound: while a scope lives (a build) it reads each
// line once however many there are, and lets go of them when the scope ends;
// without one it lets go to stay small.
#include "widgets/linememo.h"

#include <QtTest>

namespace {

// More lines than a memo keeps outside a scope, each read twice in turn.
int readsOfTwoRounds(LineMemo<int> &memo)
{
    int reads = 0;
    QStringList lines;
    for (int i = 0; i < 6000; ++i) lines << QStringLiteral("label_%1:%1,0,0;").arg(i);
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < lines.size(); ++i) {
            const int kept = memo.value(lines[i], LineMemoReader{}, [&] {
                ++reads;
                return i;
            });
            if (kept != i) return -1;
        }
    return reads;
}

} // namespace

class TestLineMemo : public QObject {
    Q_OBJECT

private slots:
    void linesPastTheBound_data()
    {
        QTest::addColumn<bool>("scoped");
        QTest::newRow("in a scope") << true;
        QTest::newRow("without") << false;
    }
    void linesPastTheBound()
    {
        QFETCH(bool, scoped);
        LineMemo<int> memo;
        int reads = 0;
        {
            std::unique_ptr<LineMemoScope> scope(scoped ? new LineMemoScope : nullptr);
            QCOMPARE(lineMemosKeepAll(), scoped);
            reads = readsOfTwoRounds(memo);
        }
        QCOMPARE(lineMemosKeepAll(), false);
        if (scoped) QCOMPARE(reads, 6000);
        else QVERIFY2(reads > 6000, qPrintable(QString::number(reads)));
        // The scope gone, what it kept is gone too: the first line is read again.
        int again = 0;
        memo.value(QStringLiteral("label_0:0,0,0;"), LineMemoReader{}, [&] { return ++again; });
        QCOMPARE(again, 1);
    }

    // A scope within a scope: the memo keeps all until the outer one ends.
    void innerScopeKeepsTheOuterOnes()
    {
        LineMemo<int> memo;
        int reads = 0;
        const auto read = [&](int i) {
            memo.value(QStringLiteral("icon_%1:;").arg(i), LineMemoReader{}, [&] { return ++reads; });
        };
        {
            const LineMemoScope outer;
            {
                const LineMemoScope inner;
                for (int i = 0; i < 5000; ++i) read(i);
            }
            QVERIFY(lineMemosKeepAll());
            read(0);
            QCOMPARE(reads, 5000);
        }
        read(0);
        QCOMPARE(reads, 5001);
    }
};

QTEST_MAIN(TestLineMemo)
#include "tst_linememo.moc"
