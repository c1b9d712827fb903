/*
 * Checks the table of widget kinds from the outside: how a kind is looked up, what its row holds,
 * and where the row sends it in the compile. The lookups by prefix, by word and by full widget
 * name must lead to the same row, and the walks over widgetKinds() check rules that hold across
 * the whole table. Expected values are written out by hand, so a changed row fails until the
 * matching entry here changes too. The tests keep no members and leave the shared table alone, so
 * they do not depend on each other's order.
 */
#include "catalog/propertylabels.h"
#include "mainwindow/pagelines.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

#include <QtTest>

// Qt Test finds the tests through the private slots. A slot ending in _data fills a table, and the
// slot with the same name minus that ending runs once for each of its rows, so the column names
// and types in the two must agree.
class TestKinds : public QObject {
    Q_OBJECT
private slots:
    void capacities_data()
    {
        // clang-format off
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("capacity");
        // One entry for each of the 31 kinds. A new kind needs an entry here, or the size
        // comparison below fails before any row is added.
        const QList<QPair<const char *, int>> table{
            {"label", 512}, {"number", 512}, {"pngNumber", 512}, {"textroll", 32}, {"qrcode", 16},
            {"autoVar", 64}, {"button", 128}, {"keypad", 128}, {"kbkey", 200}, {"enkeyB", 128},
            {"cnkeyB", 128}, {"batVar", 128}, {"slmenu", 64}, {"icon", 128}, {"bitIcon", 128},
            {"gif", 32}, {"needle", 16}, {"progress", 32}, {"rProgress", 32}, {"curve", 12},
            {"Clock", 8}, {"RTC", 16}, {"uitimer", 8}, {"camera", 4}, {"video", 1}, {"wav", 32},
            {"slider", 32}, {"rtouch", 32}, {"varAdj", 256}, {"popbox", 64}, {"encoder", 8}};
        QCOMPARE(table.size(), widgetKindCount);
        for (const auto &row : table) QTest::newRow(row.first) << QString(row.first) << row.second;
        // clang-format on
    }
    // Looks the kind up by prefix, then again by the name of its last possible widget. Indexes
    // start at 0, so label with capacity 512 is tried as "label_511" and video with capacity 1 as
    // "video_0".
    void capacities()
    {
        QFETCH(QString, prefix);
        QFETCH(int, capacity);
        const WidgetKind *kind = kindByPrefix(prefix);
        // QVERIFY leaves the test on failure, so an unknown prefix never reaches the dereference
        // below.
        QVERIFY(kind);
        QCOMPARE(kind->capacity, capacity);
        // The row's tables are the kind's own, and a name of the kind finds it.
        QCOMPARE(kindOfName(prefix + "_" + QString::number(capacity - 1)), kind);
    }

    // Samples a few rows to show that each is wired to the tables of its own kind and not to a
    // neighbour's.
    void rowsPointAtTheirTables()
    {
        QCOMPARE(kindByPrefix("label")->widgets, labelWidgets);
        QCOMPARE(kindByPrefix("video")->selected, videoSelected);
        QCOMPARE(kindByPrefix("varAdj")->widgets, varAdjWidgets);
        // The word may be spelled differently from the prefix, yet both lookups must return the
        // same row; what is compared is the row's pointer.
        QCOMPARE(kindByWord("UITimer"), kindByPrefix("uitimer"));
        QCOMPARE(kindByPrefix("qrcode")->addressWords, 100);
    }

    // The error wording cannot be derived from the prefix: pngNumber reports "edit" and rProgress
    // reports "RProg". That is why each text is spelled out in full.
    void restoreTextsAndBounds_data()
    {
        // clang-format off
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("bound");
        QTest::newRow("label") << "label" << "Error label index:" << 16384;
        QTest::newRow("textroll") << "textroll" << "Error Textroll index:" << 16384;
        QTest::newRow("encoder") << "encoder" << "Error Encoder index:" << 16384;
        QTest::newRow("pngNumber") << "pngNumber" << "Error edit index:" << 1024;
        QTest::newRow("kbkey") << "kbkey" << "Error KBKey index:" << 1024;
        QTest::newRow("rProgress") << "rProgress" << "Error RProg index:" << 1024;
        QTest::newRow("video") << "video" << "Error Video index:" << 1024;
        QTest::newRow("needle") << "needle" << "" << 1024;
        // clang-format on
    }
    void restoreTextsAndBounds()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, error);
        QFETCH(int, bound);
        const WidgetKind *kind = kindByPrefix(prefix);
        QVERIFY(kind);
        QCOMPARE(QString::fromUtf8(kind->restoreErrorText), error);
        QCOMPARE(kind->fieldBound, bound);
    }

    // Where the compile puts each kind: page pass, part, host step, pairable, vice rule.
    void buildData_data()
    {
        // clang-format off
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("build");
        // Each string packs the five fields in the order buildData() prints them. For bitIcon, "7
        // D 7 P sibling" means page pass 7, display part, host step 7, pairable, vice rule
        // sibling. Page pass and host step are separate orders: icon has the later pass, 8, but
        // the earlier step, 6.
        const QList<QPair<const char *, const char *>> table{
            {"gif", "2 D 1 - -"},           {"button", "3 T 2 - -"},
            {"batVar", "4 T 3 - -"},        {"rProgress", "5 D 4 - -"},
            {"rtouch", "6 T 5 - -"},        {"bitIcon", "7 D 7 P sibling"},
            {"icon", "8 D 6 P sibling"},    {"label", "9 D 0 P static"},
            {"number", "9 D 0 P plain"},    {"RTC", "9 D 0 P reserialised"},
            {"pngNumber", "9 D 0 P plain"}, {"encoder", "9 D 0 - -"},
            {"needle", "9 D 0 - -"},        {"popbox", "9 T 0 - -"},
            {"keypad", "9 T 0 - -"}};
        for (const auto &row : table) QTest::newRow(row.first) << QString(row.first) << QString(row.second);
        // clang-format on
    }
    void buildData()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, build);
        const KindBuild &b = kindByPrefix(prefix)->build;
        // Indexed by the enum's numeric value, so the order must follow the enumerators, and a new
        // enumerator needs an entry here.
        const char *vice[] = {"-", "plain", "static", "sibling", "reserialised"};
        const QString text = QString("%1 %2 %3 %4 %5")
                                 .arg(b.pagePass)
                                 .arg(b.part == BuildPart::Touch     ? "T"
                                      : b.part == BuildPart::Display ? "D"
                                                                     : "-")
                                 .arg(b.hostStep)
                                 .arg(b.pairable ? "P" : "-")
                                 .arg(vice[int(b.vice)]);
        QCOMPARE(text, build);
    }
    // Covers the kinds that buildData_data() leaves out: each needs a page pass from 2 to 9 and a
    // part.
    void everyKindIsCompiled()
    {
        int pairing = 0;
        for (const WidgetKind &kind : widgetKinds()) {
            QVERIFY2(kind.build.pagePass >= 2 && kind.build.pagePass <= 9, kind.prefix);
            QVERIFY2(kind.build.part != BuildPart::None, kind.prefix);
            if (kind.build.hostStep || kind.build.pairable) ++pairing;
        }
        // Seven kinds have a host step (gif, button, batVar, rProgress, rtouch, icon, bitIcon) and
        // four more are pairable with step 0 (label, number, RTC, pngNumber). As those are all
        // listed in buildData_data(), the total shows that no unlisted kind pairs.
        QCOMPARE(pairing, 11);
    }

    // Every row carries its kind's label tables.
    void rowsCarryTheirLabels()
    {
        for (const WidgetKind &kind : widgetKinds()) {
            // Must come before the lookup of "name", which dereferences labels.
            QVERIFY2(kind.labels && kind.olderLabels, kind.prefix);
            QVERIFY2(kind.labels->contains("name"), kind.prefix);
        }
    }

    // Pins the order in which widgetKinds() yields its rows, so moving a row fails even when its
    // content is unchanged.
    void mainOrder()
    {
        const QStringList expected{"label",    "number",    "button",  "icon",   "bitIcon", "gif",      "varAdj",
                                   "slider",   "RTC",       "uitimer", "qrcode", "Clock",   "keypad",   "kbkey",
                                   "textroll", "pngNumber", "wav",     "slmenu", "rtouch",  "progress", "rProgress",
                                   "enkeyB",   "cnkeyB",    "batVar",  "curve",  "popbox",  "encoder",  "camera",
                                   "video",    "autoVar",   "needle"};
        QStringList order;
        for (const WidgetKind &kind : widgetKinds()) order << kind.prefixText();
        QCOMPARE(order, expected);
    }

    // With no prefix beginning another or "Page", a name matches one kind only.
    void noPrefixBeginsAnother()
    {
        // The inner loop meets each pair in both orders, so one startsWith is enough there, while
        // "Page" has to be tried both ways. A prefix inside another is fine, as number in
        // pngNumber; only the beginning counts.
        for (const WidgetKind &a : widgetKinds()) {
            QVERIFY(!a.prefixText().startsWith("Page") && !QString("Page").startsWith(a.prefixText()));
            // A row is told from itself by address, so two rows with equal prefixes still fail.
            for (const WidgetKind &b : widgetKinds())
                if (&a != &b) QVERIFY2(!a.prefixText().startsWith(b.prefixText()), a.prefix);
        }
    }

    // Matching is case-sensitive and looks at the start of the name. What follows need not be a
    // number, as "label_Show" and "Page:Page0001;" show.
    void widgetOrPageName_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("expected");
        QTest::newRow("page") << "Page0003" << true;
        QTest::newRow("page line") << "Page:Page0001;" << true;
        QTest::newRow("textroll") << "textroll_2" << true;
        QTest::newRow("Clock") << "Clock_1" << true;
        QTest::newRow("clock lower case") << "clock_1" << false;
        QTest::newRow("rtouch") << "rtouch_0" << true;
        QTest::newRow("Rtouch") << "Rtouch_0" << false;
        QTest::newRow("RTC") << "RTC_3" << true;
        QTest::newRow("rtc") << "rtc_3" << false;
        QTest::newRow("Label") << "Label_1" << false;
        QTest::newRow("select frame") << "select_frame" << false;
        QTest::newRow("paste area") << "Paste_area" << false;
        QTest::newRow("page lower case") << "page0001" << false;
        QTest::newRow("prefix not at start") << "my_label_1" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("canvas") << "label_Show" << true;
        // clang-format on
    }
    void widgetOrPageName()
    {
        QFETCH(QString, name);
        QFETCH(bool, expected);
        QCOMPARE(isWidgetOrPageName(name), expected);
    }

    // --- Roles complete ---

    // Every kind whose roles have landed has all its row asks for: with a
    // flash record its variable-list rows and its define (unless its row
    // says it has none) and, keeping language rows, what the build reads of
    // them. A failure names the kind and the missing role.
    void rolesComplete()
    {
        // Gathers all incomplete kinds first, so one run reports every gap instead of stopping at
        // the first.
        QStringList incomplete;
        for (const WidgetKind &kind : widgetKinds()) {
            const QStringList missing = missingRoles(kind);
            if (!missing.isEmpty()) incomplete << kind.prefixText() + ": " + missing.join(", ");
        }
        QVERIFY2(incomplete.isEmpty(), qPrintable(incomplete.join("; ")));
    }

    // The test above fails for a row that lacks its export roles.
    void missingRolesAreNamed_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("withoutRows");
        QTest::addColumn<bool>("withoutDefine");
        QTest::addColumn<bool>("withoutLanguage");
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("complete") << "number" << false << false << false << QStringList();
        QTest::newRow("no rows") << "number" << true << false << false << QStringList{"variableListRows"};
        QTest::newRow("no define") << "icon" << false << true << false << QStringList{"headerDefine"};
        QTest::newRow("neither") << "slider" << true << true << false
                                 << QStringList{"variableListRows", "headerDefine"};
        QTest::newRow("no language texts") << "label" << false << false << true << QStringList{"languageTextUse"};
        // button has no headerDefineHead, so losing its define function is not reported as
        // missing.
        QTest::newRow("button: rows only") << "button" << false << true << false << QStringList();
    }
    void missingRolesAreNamed()
    {
        QFETCH(QString, prefix);
        QFETCH(bool, withoutRows);
        QFETCH(bool, withoutDefine);
        QFETCH(bool, withoutLanguage);
        QFETCH(QStringList, missing);
        // Row and functions are both copied, because clearing a role through the original pointer
        // would change the shared table for the other tests.
        WidgetKind row = *kindByPrefix(prefix);
        KindFunctions roles = *row.functions;
        if (withoutRows) roles.variableListRows = nullptr;
        if (withoutDefine) roles.headerDefine = nullptr;
        if (withoutLanguage) roles.languageTextUse = nullptr;
        row.functions = &roles;
        QCOMPARE(missingRoles(row), missing);
        // A kind without a flash record is still to land: nothing is asked yet.
        roles.flashRecord = nullptr;
        // The row still points at the local roles, so the cleared flashRecord takes effect without
        // setting the pointer again.
        QCOMPARE(missingRoles(row), QStringList());
    }

    void rowsThatSayNone()
    {
        QVERIFY(!kindByPrefix("popbox")->hasVariableRows);
        for (const char *prefix :
             {"Clock", "RTC", "uitimer", "camera", "video", "wav", "curve", "button", "popbox", "batVar", "kbkey"})
            QVERIFY2(!kindByPrefix(prefix)->headerDefineHead, prefix);
        int defined = 0;
        for (const WidgetKind &kind : widgetKinds()) defined += kind.headerDefineHead ? 1 : 0;
        // The 11 kinds listed above have no define, which leaves 20 of the 31; the count shows
        // that no other kind lacks one.
        QCOMPARE(defined, 20);
        QVERIFY(keepsLanguageRows("label_3") && keepsLanguageRows("textroll_0"));
        QVERIFY(!keepsLanguageRows("number_0"));
    }
};

// Starts the tests with a QCoreApplication, so nothing here may need a window or other GUI
// classes. The moc include after it is needed because the Q_OBJECT class is declared in a source
// file.
QTEST_GUILESS_MAIN(TestKinds)
#include "tst_kinds.moc"
