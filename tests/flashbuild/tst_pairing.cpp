#include "flashbuild/buildstate.h"
#include "flashbuild/pagerecords.h"
#include "foundation/common/supplierkey.h"
#include "foundation/fileutil.h"
#include "mainwindow/editorstate.h"
#include "project/container.h"
#include "project/pagefile.h"
#include "project/projectstate.h"
#include "support/cputime.h"
#include "support/projectfolder.h"
#include "support/quietmainwindow.h"
#include "support/scriptedprompts.h"
#include "support/testkind.h"

#include <QDir>
#include <QRandomGenerator>
#include <QStandardItemModel>
#include <QtTest>
#include <memory>
#include <vector>

namespace {

const QString picture = "0001.png";

// The defaults describe a widget that starts unpaired (0xFFFF), has a picture and holds lock 1, so
// a test names only what it varies. An empty pic keeps a button from hosting.
QString w(const QString &name, int x, int y, int width, int height, uint16_t link = 0xFFFF,
          const QString &pic = picture, int lock = 1)
{
    return BuildStandIn::lineOf(name, x, y, width, height, link, pic, 0, lock);
}

// The links of the lines; -1 for a line of no stand-in.
QList<int> linksOf(const QStringList &lines)
{
    QList<int> links;
    // The link is widened to int, so an unpaired widget shows as 65535 and stays distinct from -1.
    // There is one entry per line, in page order.
    for (const QString &line : lines) {
        const WidgetKind *kind = kindOfName(line);
        links << (kind && kind->functions && kind->functions->buildFacts
                      ? int(kind->functions->buildFacts(line).pairingLink)
                      : -1);
    }
    return links;
}

// The host steps as the pre-pass states them, every host walking every
// line: the links it gives, as linksOf shows them.
QList<int> referenceLinks(const QStringList &lines)
{
    // Lines without facts keep their place, so indexes here stay those of the page, but they
    // neither host nor receive a link.
    const int n = lines.size();
    QVector<const WidgetKind *> kinds(n, nullptr);
    QVector<BuildFacts> facts(n);
    QVector<bool> hasFacts(n, false);
    for (int i = 0; i < n; ++i) {
        kinds[i] = kindOfName(lines[i]);
        hasFacts[i] = kinds[i] && kinds[i]->functions && kinds[i]->functions->buildFacts;
        if (hasFacts[i]) facts[i] = kinds[i]->functions->buildFacts(lines[i]);
    }
    // A widget is its kind and name, not its line: two lines with the same name count as one
    // widget.
    auto sameWidget = [&](int a, int b) { return kinds[a] == kinds[b] && facts[a].name == facts[b].name; };
    QVector<int> links(n, 0xFFFF);
    // Filled only by hosts of steps 1 to 5. An entry stops every line of that name from hosting in
    // steps 6 and 7, but those lines can still be given links.
    QVector<int> claimed; // lines whose name is claimed
    auto isClaimed = [&](int i) {
        for (const int c : qAsConst(claimed))
            if (sameWidget(c, i)) return true;
        return false;
    };
    // Moves on only when a host matched something, so a host with nothing inside uses up no
    // number.
    int link = 1;
    // The step order decides the numbers and the winner, because a later host overwrites links
    // given earlier. Within a step the hosts go in page order.
    for (int step = 1; step <= 7; ++step) {
        for (int i = 0; i < n; ++i) {
            if (!hasFacts[i] || kinds[i]->build.hostStep != step || !facts[i].hostCondition) continue;
            const bool claimable = step >= 6;
            if (claimable && isClaimed(i)) continue;
            int matched = 0;
            for (int j = 0; j < n; ++j) {
                if (!hasFacts[j] || !kinds[j]->build.pairable) continue;
                const BuildFacts &h = facts[i], &w = facts[j];
                if (notInsideRect(h.X, h.Y, h.W, h.H, w.X, w.Y, w.W, w.H)) continue;
                // Without this an icon would match its own rectangle and take a link while holding
                // nothing. Since names are compared, another line of the same name is passed over
                // too.
                if (claimable && sameWidget(i, j)) continue;
                links[j] = link;
                ++matched;
                if (!claimable && kinds[j]->build.hostStep >= 6) claimed << j;
            }
            // Set after the walk, so a host's own number replaces one it got from an earlier host.
            // Without a match it keeps what it had.
            if (matched > 0) links[i] = link++;
        }
    }
    QList<int> out;
    for (int i = 0; i < n; ++i) out << (hasFacts[i] ? links[i] : -1);
    return out;
}

} // namespace

class TestPairing : public QObject {
    Q_OBJECT

    std::vector<std::unique_ptr<BuildStandIn>> standIns;
    std::unique_ptr<QuietMainWindow> window;

private slots:
    void initTestCase()
    {
        // The eleven kinds that the tables and the random pages draw on. A prefix not listed, such
        // as the slider in one row, has no facts.
        for (const char *prefix : {"gif", "button", "batVar", "rProgress", "rtouch", "icon", "bitIcon", "label",
                                   "number", "pngNumber", "RTC"})
            standIns.emplace_back(new BuildStandIn(prefix, 1, 20));
        window.reset(new QuietMainWindow);
    }
    void cleanupTestCase()
    {
        window.reset();
        standIns.clear();
    }
    void init()
    {
        // The container tests change the key, and the page-file tests fill the page list and the
        // error log. Without this reset noPages could find rows left by an earlier test.
        supplierKey = effectiveDefaultSupplierKey();
        icTypeIndex = 10;
        compileErrorLog.clear();
        pageModel->setRowCount(0);
    }

    void pairs_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<int>>("links");
        const QString page = "Page:0;";
        // The button claims icon_1, so the icon does not host label_2, although it surrounds it,
        // and the label keeps 1 instead of getting 2.
        QTest::newRow("button holds icon and label") << QStringList{page,
                                                                    w("button_0", 0, 0, 100, 50),
                                                                    w("icon_1", 0, 0, 100, 50),
                                                                    w("label_2", 10, 10, 80, 30),
                                                                    w("gif_3", 200, 0, 50, 50),
                                                                    w("number_4", 300, 0, 20, 20)}
                                                     << QList<int>{-1, 1, 1, 1, 0xFFFF, 0xFFFF};
        // Without a picture the button fails its host condition and claims nothing. So icon_1
        // hosts and takes the first number, 1.
        QTest::newRow("button without picture: the icon hosts") << QStringList{page,
                                                                               w("button_0", 0, 0, 100, 50, 0xFFFF, ""),
                                                                               w("icon_1", 0, 0, 100, 50),
                                                                               w("label_2", 10, 10, 80, 30),
                                                                               w("gif_3", 200, 0, 50, 50),
                                                                               w("number_4", 300, 0, 20, 20)}
                                                                << QList<int>{-1, 0xFFFF, 1, 1, 0xFFFF, 0xFFFF};
        // button_0 gives label_2 link 1, then button_1, later in the same step, overwrites it with
        // 2. button_0 keeps 1 although no other line holds it any more.
        QTest::newRow("nested buttons: the last host wins")
            << QStringList{w("button_0", 0, 0, 100, 100), w("button_1", 0, 0, 50, 50), w("label_2", 10, 10, 20, 20)}
            << QList<int>{1, 2, 2};
        // icon_0 gives 1 to both others. icon_2 then gets its turn as host, finds nothing inside
        // its 10 x 10 and so stays at 1.
        QTest::newRow("icon host keeps the link it was given")
            << QStringList{w("icon_0", 0, 0, 200, 100), w("label_1", 10, 10, 50, 20), w("icon_2", 20, 20, 10, 10)}
            << QList<int>{1, 1, 1};
        // button_0 surrounds only a foreign line, matches nothing and uses no number, so button_2
        // gets 1 and not 2.
        QTest::newRow("a host of other kinds only")
            << QStringList{w("button_0", 0, 0, 50, 50), "slider_1:10,10,5,5;", w("button_2", 100, 0, 50, 50),
                           w("label_3", 110, 10, 5, 5)}
            << QList<int>{0xFFFF, -1, 1, 1};
        // number_2 spans X 50 to 100, exactly up to the host's right edge. label_1 lies well
        // within the host but has no size.
        QTest::newRow("0 x 0 never; right edge on the host's is inside")
            << QStringList{w("gif_0", 0, 0, 100, 100), w("label_1", 10, 10, 0, 0), w("number_2", 50, 0, 50, 10)}
            << QList<int>{1, 0xFFFF, 1};
        QTest::newRow("earlier links are reset")
            << QStringList{w("rtouch_0", 0, 0, 10, 10, 0x0007), w("pngNumber_1", 50, 50, 5, 5, 0x0007)}
            << QList<int>{0xFFFF, 0xFFFF};
        // If rProgress_0 did not claim bitIcon_1, the bitIcon would host RTC_2 in its turn and
        // both would end at 3.
        QTest::newRow("bitIcon claimed by rProgress is no host")
            << QStringList{w("rProgress_0", 0, 0, 100, 100), w("bitIcon_1", 0, 0, 50, 50), w("RTC_2", 5, 5, 5, 5),
                           w("batVar_3", 200, 0, 50, 50), w("label_4", 210, 0, 10, 10)}
            << QList<int>{2, 2, 2, 1, 1}; // batVar is step 3, rProgress step 4
        // Each icon holds the other two, the label and the number. icon_0 gives out 1, icon_1
        // replaces it with 2, and icon_3 gives 3 to all four and takes it itself.
        QTest::newRow("stacked icons: the last one gives every link")
            << QStringList{w("icon_0", 0, 0, 100, 100), w("icon_1", 0, 0, 100, 100), w("label_2", 10, 10, 5, 5),
                           w("icon_3", 0, 0, 100, 100), w("number_4", 20, 20, 5, 5)}
            << QList<int>{3, 3, 3, 3, 3};
        // clang-format on
    }
    void pairs()
    {
        QFETCH(QStringList, lines);
        QFETCH(QList<int>, links);
        const QStringList out = pairPageLines(lines, false);
        // Checked first, so that a lost or added line fails here and not as a shifted list of
        // links.
        QCOMPARE(out.size(), lines.size());
        QCOMPARE(linksOf(out), links);
    }

    // Random crowded pages, stacked and nested rectangles, repeated names,
    // empty and negative sizes, hosts without their picture: the links are
    // the ones every host walking every line gives.
    void randomPagesAsTheStepsSay()
    {
        const char *const prefixes[] = {"gif",     "button", "batVar", "rProgress", "rtouch", "icon",
                                        "bitIcon", "label",  "number", "pngNumber", "RTC"};
        const int places[] = {0, 10, 20, 50};
        const int sizes[] = {0, 5, 10, 40, 50, 100, -5};
        // The seed is fixed, so a failing page comes back on the next run.
        QRandomGenerator random(20240611);
        for (int page = 0; page < 400; ++page) {
            QStringList lines;
            const int count = 1 + random.bounded(24);
            for (int k = 0; k < count; ++k) {
                // Eleven prefixes and four numbers make 44 names for up to 24 lines, so names
                // often repeat and the claim by name is exercised.
                const QString name = QString("%1_%2").arg(prefixes[random.bounded(11)]).arg(random.bounded(4));
                const int w = sizes[random.bounded(7)], h = sizes[random.bounded(7)];
                // Offsets of 0 to 2 put edges just inside or just outside a host's. The incoming
                // links 0 to 2 are stale values that must not show in the result.
                lines << BuildStandIn::lineOf(name, places[random.bounded(4)] + random.bounded(3),
                                              places[random.bounded(4)] + random.bounded(3), w, h,
                                              uint16_t(random.bounded(3)), random.bounded(4) ? picture : QString());
            }
            const QList<int> expected = referenceLinks(lines);
            const QList<int> got = linksOf(pairPageLines(lines, false));
            // QCOMPARE tells only where the lists differ, so the page itself is printed to make
            // the case repeatable by hand.
            if (got != expected) qInfo() << lines;
            QCOMPARE(got, expected);
        }
    }

    // A crowded page of stacked icons over stacked labels pairs in time that
    // grows with the page, not with its square.
    void crowdedPageInLinearTime()
    {
        QStringList lines;
        // Every icon holds all the other icons and all the labels: 8000 hosts over 16000 lines, or
        // 128 million pairs for a plain walk. The last host's number, 8000, must end up on
        // everything.
        for (int i = 0; i < 8000; ++i) lines << w("icon_" + QString::number(i), 0, 0, 800, 480);
        for (int i = 0; i < 8000; ++i) lines << w("label_" + QString::number(i), 10, 10, 60, 20);
        // CPU time of this thread, so other load on the machine does not count. The span includes
        // linksOf reading the result back.
        const qint64 before = threadCpuMs();
        const QList<int> links = linksOf(pairPageLines(lines, false));
        const qint64 spent = threadCpuMs() - before;
        QCOMPARE(links.first(), 8000);
        QCOMPARE(links.at(7999), 8000);
        QCOMPARE(links.last(), 8000);
        // Every host walking every line took tens of seconds here.
        QVERIFY2(spent < 5000, qPrintable(QString::number(spent) + " ms"));
    }

    void chipPositionZeroPairsNothing()
    {
        // The button would hold the label if pairing ran. With the flag set nothing pairs, yet the
        // old link 3 is still cleared to 0xFFFF.
        const QStringList lines{w("button_0", 0, 0, 100, 100, 0x0003), w("label_1", 10, 10, 5, 5, 0x0003)};
        QCOMPARE(linksOf(pairPageLines(lines, true)), (QList<int>{0xFFFF, 0xFFFF}));
    }

    void linesKeepTheirLock()
    {
        const QStringList out = pairPageLines(
            {w("gif_0", 0, 0, 10, 10, 0xFFFF, picture, 2), w("label_1", 0, 0, 5, 5, 0xFFFF, "", 2)}, false);
        // Whole lines are compared: only the link may change, from 0xFFFF to 1. The label shares
        // the host's top left corner, which counts as inside.
        QCOMPARE(out, (QStringList{w("gif_0", 0, 0, 10, 10, 1, picture, 2), w("label_1", 0, 0, 5, 5, 1, "", 2)}));
    }

    void pageFiles()
    {
        ProjectFolder folder;
        projectDir = folder.path();
        const QStringList page{"Page:0;", w("button_0", 0, 0, 50, 50), w("label_1", 5, 5, 5, 5)};
        folder.writePage("Page0000", page);
        folder.writePage("Page0001", page);
        pageModel->setItem(0, 0, new QStandardItem("0000"));
        pageModel->setItem(1, 0, new QStandardItem("0001"));
        pageModel->setItem(2, 0, new QStandardItem("0002")); // no file: nothing is made
        ScriptedPrompts prompts;
        window->pairWidgetsForBuild();
        // Links start again on every page.
        for (const char *name : {"Page0000", "Page0001"}) {
            const QStringList lines = readProjectTextFile(folder.path() + "Plugin/" + name + ".cfg");
            // Had the numbering run on, the second page would show 2.
            QCOMPARE(linksOf(lines), (QList<int>{-1, 1, 1}));
        }
        QVERIFY(!QFile::exists(folder.path() + "Plugin/Page0002.cfg"));
        QVERIFY(prompts.messages.isEmpty());
        QVERIFY(compileErrorLog.isEmpty());
    }

    // A page whose links come out as its file holds them is not written
    // again; one whose links change is.
    void unchangedPageKeepsItsFile_data()
    {
        QTest::addColumn<bool>("keyed");
        QTest::newRow("plain") << false;
        QTest::newRow("container") << true;
    }
    void unchangedPageKeepsItsFile()
    {
        QFETCH(bool, keyed);
        ProjectFolder folder;
        projectDir = folder.path();
        QDir().mkpath(folder.path() + "Plugin");
        // XOR with a nonzero value always gives a key other than the default, which is what makes
        // this row's files containers.
        if (keyed) supplierKey = effectiveDefaultSupplierKey() ^ 0x1234u;
        const QString paired = folder.path() + "Plugin/Page0000.cfg";
        const QString changed = folder.path() + "Plugin/Page0001.cfg";
        // Both files hold the same widgets. This one already carries the 1 that the pass will
        // give, the other still 0xFFFF.
        QVERIFY(writeKeyedProjectLines(paired, {"Page:0;", w("gif_0", 0, 0, 50, 50, 1), w("label_1", 5, 5, 5, 5, 1)}));
        QVERIFY(writeKeyedProjectLines(changed, {"Page:0;", w("gif_0", 0, 0, 50, 50), w("label_1", 5, 5, 5, 5)}));
        // An hour back, so a rewrite shows in the modification time without waiting for the clock
        // to move on.
        const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
        for (const QString &path : {paired, changed}) {
            QFile file(path);
            // setFileTime needs an open file, and ReadWrite keeps the content where WriteOnly
            // alone would truncate it.
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        pageModel->setItem(0, 0, new QStandardItem("0000"));
        pageModel->setItem(1, 0, new QStandardItem("0001"));
        ScriptedPrompts prompts;
        LogCapture log;
        window->pairWidgetsForBuild();
        QCOMPARE(QFileInfo(paired).lastModified(), old);
        QVERIFY(QFileInfo(changed).lastModified() > old);
        QCOMPARE(linksOf(readProjectTextFile(changed)), (QList<int>{-1, 1, 1}));
        // A container's checksum is logged whether or not it was written.
        QCOMPARE(log.lines.filter("Save crc: ").size(), keyed ? 2 : 0);
        QVERIFY(compileErrorLog.isEmpty());
    }

    void keyedProjectStaysContainer()
    {
        ProjectFolder folder;
        projectDir = folder.path();
        QDir().mkpath(folder.path() + "Plugin");
        supplierKey = effectiveDefaultSupplierKey() ^ 0x1234u;
        const QString path = folder.path() + "Plugin/Page0000.cfg";
        QVERIFY(writeKeyedProjectLines(path, {"Page:0;", w("gif_0", 0, 0, 50, 50), w("icon_1", 5, 5, 5, 5)}));
        pageModel->setItem(0, 0, new QStandardItem("0000"));
        ScriptedPrompts prompts;
        window->pairWidgetsForBuild();
        // The rewritten page must still verify as a container under the project's key and not turn
        // into plain text.
        QCOMPARE(checkProjectContainer(supplierKey, path), int(ContainerGood));
        QCOMPARE(linksOf(readProjectTextFile(path)), (QList<int>{-1, 1, 1}));
    }

    void unwritablePageIsReported()
    {
        ProjectFolder folder;
        projectDir = folder.path();
        // A name at the file-name limit leaves no room for the save file's
        // temporary name: the page reads, but cannot be written.
        const QString longNumber(247, '0');
        const QStringList page{"Page:0;", w("button_0", 0, 0, 50, 50), w("label_1", 5, 5, 5, 5)};
        // "Page", 247 digits and ".cfg" make 4 + 247 + 4 = 255 characters, the usual limit for one
        // file name.
        folder.writePage("Page" + longNumber, page);
        folder.writePage("Page0001", page);
        pageModel->setItem(0, 0, new QStandardItem(longNumber));
        pageModel->setItem(1, 0, new QStandardItem("0001"));
        ScriptedPrompts prompts;
        LogCapture log;
        window->pairWidgetsForBuild();
        const QString path = folder.path() + "Plugin/Page" + longNumber + ".cfg";
        // Page0 is the row in the page list, not the number in the file name.
        QCOMPARE(compileErrorLog, "Page0: Fail to write " + path + "\n");
        QVERIFY(log.lines.contains("Page0: Fail to write " + path));
        // The failed write leaves the old content whole, and the pass goes on to the next page,
        // which still gets its links.
        QCOMPARE(readProjectTextFile(path), page);
        QCOMPARE(linksOf(readProjectTextFile(folder.path() + "Plugin/Page0001.cfg")), (QList<int>{-1, 1, 1}));
    }

    void noPages()
    {
        ScriptedPrompts prompts;
        window->pairWidgetsForBuild();
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().title, QString("Warning"));
        QVERIFY(prompts.messages.first().text.contains("There aren't any page to bin!"));
    }
};

QTEST_MAIN(TestPairing)
#include "tst_pairing.moc"
