/*
 * Checks the tables that turn property keys into English and Chinese labels, and the encoding and
 * alignment name lists, against expected values written out here. Two globals steer the lookups:
 * edition decides which table an accessor returns, languageIndex which label of a pair is read. A
 * test therefore sets edition first and fetches its table afterwards, while languageIndex may
 * change between two lookups in the same table. Both are put back to the newer edition and English
 * around each test. Some tests walk over all kinds to check general rules, others take their cases
 * from a data function of the same name.
 */
#include "catalog/propertylabels.h"
#include "foundation/edition.h"
#include "foundation/valuenames.h"
#include "mainwindow/editorstate.h"
#include "widgets/kinds.h"

#include <QtTest>

// Lets an Edition be stored as a column of test data. It has to stand at global scope and before
// the first use of the type in a column.
Q_DECLARE_METATYPE(Edition)

namespace {

// The spelling is the lookup key and case counts: "Clock" finds a table, "clock" an empty one. A
// kind left out here is also left out of every check that loops over this list.
const QStringList allKinds{
    "label",  "number",   "pngNumber", "textroll", "qrcode", "autoVar", "button",  "keypad",
    "kbkey",  "enkeyB",   "cnkeyB",    "batVar",   "slmenu", "icon",    "bitIcon", "gif",
    "needle", "progress", "rProgress", "curve",    "Clock",  "RTC",     "uitimer", "camera",
    "video",  "wav",      "slider",    "rtouch",   "varAdj", "popbox",  "encoder",
};

// Every table the editor reads, per edition: kinds, control modes, page, headers.
QList<QPair<QString, const PropertyLabelTable *>> everyTable()
{
    // Holds pointers, not copies. The tables of kinds and control modes are picked by the edition
    // set at the time of the call, so call this again after changing it. The page and the three
    // header tables are the same objects in both editions.
    QList<QPair<QString, const PropertyLabelTable *>> tables;
    for (const QString &k : allKinds) tables.append({k, &propertyLabelsOfKind(k)});
    for (int m = 1; m <= 4; ++m) tables.append({QString("controlMode%1").arg(m), &controlModePropertyLabels(m)});
    tables.append({"page", &pagePropertyLabels});
    tables.append({"paraTableHeader", &paraTableHeaderLabels});
    tables.append({"widgetListHeader", &widgetListHeaderLabels});
    tables.append({"pageListHeader", &pageListHeaderLabels});
    return tables;
}

// Finds a table by the names used in the test data. The three header tables are not known here;
// their names would be taken for kinds and give an empty table.
const PropertyLabelTable &tableNamed(const QString &name)
{
    // "controlMode" has 11 letters, so "controlMode3" leaves "3" and asks for mode 3.
    if (name.startsWith("controlMode")) return controlModePropertyLabels(name.mid(11).toInt());
    if (name == "page") return pagePropertyLabels;
    return propertyLabelsOfKind(name);
}

} // namespace

class TestPropertyLabels : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row, so a test may change both
    // globals and leave them so, even when a failed check makes it return early.
    void init()
    {
        edition = Edition::Plantor;
        languageIndex = 0;
    }
    // Puts the globals back after the test too, so nothing that follows sees the last test's
    // edition or language.
    void cleanup() { init(); }

    // An entry is a row of the list, a key a distinct name in it. The two counts differ only for
    // "label", 25 entries with 24 keys, where one key stands in the list twice.
    void entryCounts_data()
    {
        // clang-format off
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("olderEntries");
        QTest::addColumn<int>("olderKeys");
        // The order is entries and keys of the newer edition, then the same for the older one.
        // "rtouch" goes from 33 to 29 because four entries are dropped, and "label" from 25 to 23.
        // Adding or removing a label row means changing the numbers here.
        const struct { const char *name; int n, k, on, ok; } rows[] = {
            {"label", 25, 24, 23, 22}, {"number", 23, 23, 22, 22}, {"pngNumber", 19, 19, 18, 18},
            {"textroll", 23, 23, 23, 23}, {"qrcode", 12, 12, 12, 12}, {"autoVar", 23, 23, 23, 23},
            {"button", 15, 15, 14, 14}, {"keypad", 29, 29, 29, 29}, {"kbkey", 9, 9, 9, 9},
            {"enkeyB", 25, 25, 25, 25}, {"cnkeyB", 15, 15, 15, 15}, {"batVar", 16, 16, 15, 15},
            {"slmenu", 18, 18, 18, 18}, {"icon", 18, 18, 17, 17}, {"bitIcon", 14, 14, 13, 13},
            {"gif", 24, 24, 23, 23}, {"needle", 37, 37, 37, 37}, {"progress", 17, 17, 17, 17},
            {"rProgress", 27, 27, 26, 26}, {"curve", 17, 17, 17, 17}, {"Clock", 22, 22, 22, 22},
            {"RTC", 12, 12, 11, 11}, {"uitimer", 23, 23, 23, 23}, {"camera", 18, 18, 18, 18},
            {"video", 13, 13, 13, 13}, {"wav", 9, 9, 9, 9}, {"slider", 22, 22, 22, 22},
            {"rtouch", 33, 33, 29, 29}, {"varAdj", 20, 20, 20, 20}, {"popbox", 19, 19, 19, 19},
            {"encoder", 9, 9, 9, 9},
            {"controlMode1", 7, 7, 7, 7}, {"controlMode2", 11, 11, 11, 11},
            {"controlMode3", 8, 8, 8, 8}, {"controlMode4", 17, 17, 17, 17},
            {"page", 19, 19, 19, 19},
        };
        // The table's name is also the name of the data row, so a single table can be run from the
        // command line.
        for (const auto &r : rows) QTest::newRow(r.name) << QString(r.name) << r.n << r.k << r.on << r.ok;
        // clang-format on
    }

    void entryCounts()
    {
        QFETCH(QString, table);
        QFETCH(int, entries);
        QFETCH(int, keys);
        QFETCH(int, olderEntries);
        QFETCH(int, olderKeys);
        QCOMPARE(tableNamed(table).listSize(), entries);
        QCOMPARE(tableNamed(table).size(), keys);
        // init has set the newer edition, so the checks above covered that one. The table is
        // fetched again below because the accessor may now return a different object.
        edition = Edition::Tervain;
        QCOMPARE(tableNamed(table).listSize(), olderEntries);
        QCOMPARE(tableNamed(table).size(), olderKeys);
    }

    // Each list of a kind or control mode starts with the two column titles, as ordinary entries
    // and in this order. The page table has no such entries.
    void everyListBeginsWithParameterAndData()
    {
        for (Edition e : {Edition::Plantor, Edition::Tervain}) {
            edition = e;
            QStringList names = allKinds;
            for (int m = 1; m <= 4; ++m) names << QString("controlMode%1").arg(m);
            for (const QString &name : names) {
                const PropertyLabelTable &t = tableNamed(name);
                // Checked before the first two keys are compared, so that a list that is too short
                // is reported with its table's name.
                QVERIFY2(t.listKeys().size() >= 2, qPrintable(name));
                QCOMPARE(t.listKeys().mid(0, 2), (QStringList{"Parameter", "Data"}));
                QCOMPARE(t.pair("Parameter"), (QStringList{"Parameter", "参数"}));
                QCOMPARE(t.pair("Data"), (QStringList{"Data", "数据"}));
            }
        }
        // The page table is named directly, so the edition left by the loop makes no difference.
        QVERIFY(!pagePropertyLabels.contains("Parameter"));
    }

    // Blanks are where typing slips show: a label either has no leading blank
    // or exactly four, never a trailing one, and the English and Chinese label
    // of a row are indented alike (one known exception).
    void blanksAreConsistent()
    {
        for (Edition e : {Edition::Plantor, Edition::Tervain}) {
            edition = e;
            // Built inside the loop, after the edition is set, so that the older tables are really
            // the ones examined.
            for (const auto &t : everyTable()) {
                for (const QString &key : t.second->listKeys()) {
                    const QStringList labels = t.second->pair(key);
                    // Guards the at(0) and at(1) below, which need two labels.
                    QCOMPARE(labels.size(), 2);
                    QVERIFY2(!key.startsWith(' ') && !key.endsWith(' '), qPrintable(t.first + " " + key));
                    for (const QString &l : labels) {
                        const QString where = t.first + " " + key + " [" + l + "]";
                        QVERIFY2(!l.endsWith(' '), qPrintable(where));
                        // A label of nothing but blanks has already failed the check for a
                        // trailing one, so a label that starts with four blanks has a fifth
                        // character and at(4) is within it. An empty label passes both checks;
                        // onlyOneEmptyLabel deals with those.
                        if (l.startsWith(' ')) QVERIFY2(l.startsWith("    ") && l.at(4) != ' ', qPrintable(where));
                    }
                    const bool enIndented = labels.at(0).startsWith(' ');
                    const bool cnIndented = labels.at(1).startsWith(' ');
                    // Here the English label is indented, "    _length", and the Chinese one is
                    // not. The row is skipped only after its labels have each been checked by
                    // themselves.
                    if (t.first == "number" && key == "unitSymbol_length") continue;
                    QVERIFY2(enIndented == cnIndented, qPrintable(t.first + " " + key));
                }
            }
        }
    }

    // Looks through the tables of the newer edition, the one init sets. All finds are gathered
    // before comparing, so a failure shows every empty label at once.
    void onlyOneEmptyLabel()
    {
        QStringList empties;
        for (const auto &t : everyTable())
            for (const QString &key : t.second->listKeys())
                for (const QString &l : t.second->pair(key))
                    if (l.isEmpty()) empties << t.first + "/" + key;
        // A key is added once for each empty label, so this single entry also says that only one
        // of the two languages is empty there: the Chinese one, as the rows below show.
        QCOMPARE(empties, QStringList{"controlMode2/Disable"});
    }

    // Quirks and a sample of rows per table, as the label lists give them.
    void rows_data()
    {
        // clang-format off
        QTest::addColumn<Edition>("ed");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        // Short names for the newer (N) and the older (O) edition, to keep the rows on one line.
        const Edition N = Edition::Plantor, O = Edition::Tervain;
        // A key is not always its label: "multi-language" shows as "multiLanguage". Keys that
        // differ only in case are separate rows, as "WriteAddr" and "writeAddr" of "gif" with
        // different Chinese labels. Some keys appear for both editions because the Chinese text
        // changed: "byteLength" of "number" has "(byte)" after it only in the newer one.
        const struct { Edition ed; const char *table, *key, *en, *cn; } rows[] = {
            {N, "label", "encoding", "encoding", "字库编码"},
            {N, "label", "multi-language", "multiLanguage", "多国语言"},
            {N, "label", "background_Color", "    _color", "    _颜色"},
            {N, "label", "wordLength", "wordLength", "数据长度(Word)"},
            {N, "label", "Constant_Num", "Constant_Num", "固定变量编号"},
            {O, "label", "multi-language_Setting", "    _Setting", "    _设置"},
            {N, "number", "unitSymbol_length", "    _length", "单位字符长度"},
            {N, "number", "byteLength", "byteLength", "数据长度(byte)"},
            {O, "number", "byteLength", "byteLength", "数据长度"},
            {O, "number", "leadingZero", "leadingZero", "前置补零"},
            {N, "pngNumber", "lastIcon", "lastIcon", "末张图片"},
            {O, "pngNumber", "byteLength", "byteLength", "数据长度"},
            {N, "textroll", "interval", "interval(10ms)", "间隔(10ms)"},
            {N, "textroll", "multi-language", "multiLanguage", "多国语言"},
            {N, "textroll", "trailingSpace", "trailingSpace", "字符串首尾间隔"},
            {N, "qrcode", "size(50pixels)", "size(50pixels)", "尺寸x50px"},
            {O, "qrcode", "byteLength", "byteLength", "数据长度"},
            {N, "autoVar", "dataType", "    dataType", "    _数据类型"},
            {N, "autoVar", "interval(10ms)", "interval(10ms)", "步进间隔(10ms)"},
            {N, "autoVar", "presetAddr_value", "    _value", "    _初始化值"},
            {N, "button", "hostControl_triggerValue", "    _triggerValue", "    _键码触发值"},
            {N, "button", "returnValue", "returnValue", "串口返回值"},
            {N, "keypad", "input_X", "input_X", "数字输入框X坐标"},
            {N, "keypad", "fontWidth", "fontWidth", "数字字体宽度"},
            {O, "keypad", "byteLength", "byteLength", "数据长度"},
            {N, "kbkey", "pressPage", "pressPage", "按下页面"},
            {N, "enkeyB", "wordLength", "wordLength", "数据长度(word)"},
            {O, "enkeyB", "wordLength", "wordLength", "数据长度"},
            {N, "enkeyB", "keyboard_Y", "keyboard_Y", "键盘弹出Y坐标"},
            {N, "cnkeyB", "wordLength", "wordLength", "数据长度(word)"},
            {O, "cnkeyB", "wordLength", "wordLength", "数据长度"},
            {N, "cnkeyB", "inputMode", "inputMode", "输入模式"},
            {N, "batVar", "writeAddr", "writeAddr", "操作变量地址"},
            {N, "batVar", "writeAddr_value", "    _value", "    _赋值"},
            {N, "slmenu", "L1", "L1", "L1"},
            {N, "slmenu", "direction", "direction", "滑动方向"},
            {N, "icon", "overlap", "overlap", "叠加使能"},
            {N, "icon", "overlay", "overlay", "叠加"},
            {N, "icon", "maxDisplayID", "maxDisplayID", "末张图片映射值"},
            {N, "bitIcon", "offStateIcon", "offStateIcon", "关状态图标"},
            {N, "gif", "WriteAddr", "writeAddr", "变量地址"},
            {N, "gif", "writeAddr", "writeAddr", "操作变量地址"},
            {N, "gif", "Enable", "Enable", "Enable"},
            {O, "gif", "byteLength", "byteLength", "数据长度"},
            {N, "needle", "showNumber_promptNum_X", "    _promptNum_X", "    _数字X坐标"},
            {N, "needle", "needle_C2", "needle_C2", "左半部指针颜色"},
            {N, "needle", "step", "step", "旋转步进(度)"},
            {N, "progress", "direction", "direction", "进度条模式"},
            {N, "rProgress", "writeAddr", "writeAddr", "控制地址"},
            {N, "rProgress", "alignment", "alignment", "数字对齐方式"},
            {N, "rProgress", "promptNum_X", "promptNum_X", "数字X坐标"},
            {N, "curve", "y_ReferenceLine_referenceValue", "    _referenceValue", "    _referenceValue"},
            {N, "curve", "x_Spacing(Pixels)", "x_Spacing(Pixels)", "描点间隔(Pixels)"},
            {N, "Clock", "secondHand_S", "secondHand_S", "秒针短端长度"},
            {N, "Clock", "centerIcon", "centerIcon", "时钟中心图标"},
            {N, "RTC", "displayFormat", "displayFormat", "显示形式"},
            {N, "uitimer", "presetAddr_value", "    _value", "    _停止时间"},
            {N, "uitimer", "countAddr_value", "    _value", "    _当前计时值"},
            {O, "uitimer", "byteLength", "byteLength", "数据长度"},
            {N, "camera", "hue", "hue", "色调"},
            {N, "video", "mode", "mode'", "播放模式"},
            {N, "wav", "repeat", "repeat", "循环使能"},
            {N, "slider", "bar_X", "bar_X", "滑条前景图X坐标"},
            {N, "rtouch", "touch", "Touch Ctrl", "触控功能"},
            {N, "rtouch", "promptNum_x", "promptNum_x", "数字显示X坐标"},
            {N, "rtouch", "slide_R", "slide_R", "slide_R"},
            {O, "rtouch", "digitDisplayMode", "digitDisplayMode", "数字显示模式"},
            {N, "varAdj", "cyclicalCounting", "cyclicalCounting", "是否循环"},
            {N, "popbox", "backgroundPage", "backgroundPage", "弹窗弹出背景页"},
            {N, "popbox", "clearLastPopupBox", "clearLastPopupBox", "清空弹窗内容"},
            {N, "encoder", "item", "item", "项目"},
            {N, "controlMode1", "writeAddr-", "writeAddr-", "操作变量地址"},
            {N, "controlMode2", "Disable", "Disable", ""},
            {O, "controlMode2", "gradation", "gradation", "变量变化模式"},
            {N, "controlMode3", "adjStep", "adjStep", "步进"},
            {N, "controlMode4", "doubleClickTimeGap(50ms)", "doubleClickTimeGap(50ms)", "双击触发的有效时间(50ms)"},
            {N, "controlMode4", "longPress_Addr_value", "    _value", "    _赋值"},
            {N, "page", "slideArea T-Y", "    _slideArea T-Y", "    _滑动区域顶端"},
            {O, "page", "bottomPage_returnValue", "    _returnValue", "    _返回值"},
        };
        for (const auto &r : rows) {
            // The edition is part of the row's name, as in "newer/number/byteLength", since the
            // same table and key can occur once per edition.
            const QString tag = QString("%1/%2/%3").arg(r.ed == N ? "newer" : "older", r.table, r.key);
            // The literals hold UTF-8 text, so they are converted explicitly.
            QTest::newRow(qPrintable(tag)) << r.ed << QString(r.table) << QString::fromUtf8(r.key)
                                           << QString::fromUtf8(r.en) << QString::fromUtf8(r.cn);
        }
        // clang-format on
    }

    void rows()
    {
        QFETCH(Edition, ed);
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        edition = ed;
        const PropertyLabelTable &t = tableNamed(table);
        // Needed because a missing key is answered with the key itself. For a row such as "repeat"
        // of "wav", whose English label equals its key, the comparison below would pass without
        // the row being there.
        QVERIFY(t.contains(key));
        languageIndex = 0;
        QCOMPARE(t.label(key), english);
        // The table is not fetched again: the language is read at each lookup, not when the table
        // is chosen.
        languageIndex = 1;
        QCOMPARE(t.label(key), chinese);
    }

    // Mostly near misses of keys that do exist: "rtouch" has "promptNum_x" with a small x, and
    // mode 1 has "writeAddr-" with a dash. The older edition's rows are keys that only the newer
    // lists have.
    void keysAbsentWhereTheListsSaySo_data()
    {
        // clang-format off
        QTest::addColumn<Edition>("ed");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        const Edition N = Edition::Plantor, O = Edition::Tervain;
        QTest::newRow("rtouch promptNum_X") << N << "rtouch" << "promptNum_X";
        QTest::newRow("rtouch promptNum_Y") << N << "rtouch" << "promptNum_Y";
        QTest::newRow("mode1 writeAddr") << N << "controlMode1" << "writeAddr";
        QTest::newRow("older label Constant_Num") << O << "label" << "Constant_Num";
        QTest::newRow("older label overlay") << O << "label" << "overlay";
        QTest::newRow("older rtouch touch") << O << "rtouch" << "touch";
        QTest::newRow("older rtouch Enable") << O << "rtouch" << "Enable";
        QTest::newRow("older icon overlay") << O << "icon" << "overlay";
        QTest::newRow("key case counts") << N << "label" << "Encoding";
        // clang-format on
    }

    void keysAbsentWhereTheListsSaySo()
    {
        QFETCH(Edition, ed);
        QFETCH(QString, table);
        QFETCH(QString, key);
        edition = ed;
        // Asks contains, because label would answer a missing key with the key and so look like a
        // find.
        QVERIFY(!tableNamed(table).contains(key));
    }

    void olderListsKeepTheNewerOrder()
    {
        // The older lists are the newer ones less some entries.
        for (const QString &kind : allKinds) {
            edition = Edition::Plantor;
            // The keys are copied out before the edition changes, so the two lists can be compared
            // side by side.
            const QStringList newer = propertyLabelsOfKind(kind).listKeys();
            edition = Edition::Tervain;
            QStringList older = propertyLabelsOfKind(kind).listKeys();
            QStringList remaining = newer;
            // Goes from the end so that removing an entry does not shift those still to be
            // visited. What is left is the newer order with only the older keys. A key found only
            // in the older list is missing from it, so that makes the comparison fail too.
            for (int i = remaining.size() - 1; i >= 0; --i)
                if (!older.contains(remaining.at(i))) remaining.removeAt(i);
            QVERIFY2(remaining == older, qPrintable(kind));
        }
    }

    // Each older list is the newer one less the dropped keys, with only the
    // listed Chinese labels changed; every other row carries the same labels.
    void olderListDifferences_data()
    {
        // clang-format off
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<QString>("changedKey");
        QTest::addColumn<QString>("olderChinese");
        // Stands for "no label changed". It is a default-made string, so it is empty and matches
        // no real key in the comparison below.
        const QString none;
        // The dropped keys agree with the counts in entryCounts: "label" loses two of its 25
        // entries, "rtouch" four of its 33.
        QTest::newRow("label") << "label" << QStringList{"Constant_Num", "overlay"} << none << none;
        QTest::newRow("number") << "number" << QStringList{"overlay"} << "byteLength" << "数据长度";
        QTest::newRow("pngNumber") << "pngNumber" << QStringList{"overlay"} << "byteLength" << "数据长度";
        QTest::newRow("qrcode") << "qrcode" << QStringList{} << "byteLength" << "数据长度";
        QTest::newRow("button") << "button" << QStringList{"overlay"} << none << none;
        QTest::newRow("keypad") << "keypad" << QStringList{} << "byteLength" << "数据长度";
        QTest::newRow("enkeyB") << "enkeyB" << QStringList{} << "wordLength" << "数据长度";
        QTest::newRow("cnkeyB") << "cnkeyB" << QStringList{} << "wordLength" << "数据长度";
        QTest::newRow("batVar") << "batVar" << QStringList{"overlay"} << none << none;
        QTest::newRow("icon") << "icon" << QStringList{"overlay"} << none << none;
        QTest::newRow("bitIcon") << "bitIcon" << QStringList{"overlay"} << none << none;
        QTest::newRow("gif") << "gif" << QStringList{"overlay"} << "byteLength" << "数据长度";
        QTest::newRow("rProgress") << "rProgress" << QStringList{"overlay"} << none << none;
        QTest::newRow("RTC") << "RTC" << QStringList{"overlay"} << none << none;
        QTest::newRow("uitimer") << "uitimer" << QStringList{} << "byteLength" << "数据长度";
        QTest::newRow("rtouch") << "rtouch" << QStringList{"touch", "overlay", "Disable", "Enable"} << none << none;
        // These fifteen kinds have no differences, and the test then expects both editions to
        // share one table. With the sixteen above, all 31 kinds are covered.
        for (const char *k : {"textroll", "autoVar", "kbkey", "slmenu", "needle", "progress", "curve", "Clock",
                                 "camera", "video", "wav", "slider", "varAdj", "popbox", "encoder"})
            QTest::newRow(k) << QString(k) << QStringList{} << none << none;
        // clang-format on
    }

    void olderListDifferences()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, dropped);
        QFETCH(QString, changedKey);
        QFETCH(QString, olderChinese);
        edition = Edition::Plantor;
        // The reference stays bound to the newer table when the edition changes two lines down, so
        // both tables are at hand together.
        const PropertyLabelTable &newer = propertyLabelsOfKind(kind);
        edition = Edition::Tervain;
        const PropertyLabelTable &older = propertyLabelsOfKind(kind);
        // Compares addresses: a kind without differences must use the very same object, not an
        // equal copy that could drift apart later.
        if (dropped.isEmpty() && changedKey.isEmpty()) QCOMPARE(&older, &newer);
        QStringList expectedKeys = newer.listKeys();
        // Removes every occurrence, as a key may stand in a list more than once.
        for (const QString &k : dropped) expectedKeys.removeAll(k);
        QCOMPARE(older.listKeys(), expectedKeys);
        for (const QString &k : expectedKeys) {
            QStringList expected = newer.pair(k);
            if (k == changedKey) {
                // Makes sure the row in the data describes a real change. If both editions had the
                // same text, the entry would be out of date and the comparison below would still
                // pass.
                QVERIFY(expected.at(1) != olderChinese);
                expected[1] = olderChinese;
            }
            QVERIFY2(older.pair(k) == expected, qPrintable(kind + " " + k));
        }
    }

    // Goes through tables of different sorts in turn, to show that they all follow the one global.
    void lookupFollowsLanguageIndex()
    {
        languageIndex = 0;
        QCOMPARE(labelPropertyLabels.label("fontID"), QString("fontID"));
        QCOMPARE(paraTableHeaderLabels.label("Parameter"), QString("Parameter"));
        languageIndex = 1;
        QCOMPARE(labelPropertyLabels.label("fontID"), QString("字库ID"));
        QCOMPARE(paraTableHeaderLabels.label("Parameter"), QString("参数"));
        QCOMPARE(widgetListHeaderLabels.label("Widget"), QString("控件"));
        QCOMPARE(pageListHeaderLabels.label("Page"), QString("页码"));
        QCOMPARE(pageListHeaderLabels.label("Name"), QString("名称"));
        // A language given as an argument wins over the global, which is still 1 here.
        QCOMPARE(labelPropertyLabels.label("fontID", 0), QString("fontID"));
    }

    // The key is returned unchanged in both languages, so an unknown property shows up under its
    // own name instead of as a blank row. An empty key gives an empty label.
    void missingKeyGivesTheKey()
    {
        for (int lang : {0, 1}) {
            languageIndex = lang;
            QCOMPARE(videoPropertyLabels.label("noSuchKey"), QString("noSuchKey"));
            QCOMPARE(videoPropertyLabels.label(QString()), QString());
        }
    }

    // Takes values just outside 0 and 1 and both ends of int. Either of the two labels is
    // accepted: which one is used for such an index is left open, but it must not be an empty or
    // foreign text.
    void indexOutsideRangeIsSafe()
    {
        for (int lang : {-1, 2, 99, INT_MAX, INT_MIN}) {
            languageIndex = lang;
            const QString l = labelPropertyLabels.label("fontID");
            QVERIFY(l == "fontID" || l == "字库ID");
        }
    }

    // Compares addresses, so it proves which object is returned and not merely that the contents
    // match. "label" has a table of its own for the older edition, while "Clock" and control mode
    // 2 have one for both.
    void accessorPicksByEdition()
    {
        QCOMPARE(&propertyLabelsOfKind("label"), &labelPropertyLabels);
        QCOMPARE(&propertyLabelsOfKind("Clock"), &ClockPropertyLabels);
        edition = Edition::Tervain;
        QCOMPARE(&propertyLabelsOfKind("label"), &labelPropertyLabelsOlder);
        QCOMPARE(&propertyLabelsOfKind("Clock"), &ClockPropertyLabels);
        QCOMPARE(&controlModePropertyLabels(2), &controlMode2PropertyLabels);
    }

    // Tries a wrong case, names that only begin like a kind, and an empty name. The result is a
    // usable empty table that still answers with the key, so a caller has no special case to
    // handle.
    void accessorUnknownGivesEmptyTable()
    {
        for (const QString &p : {QString("clock"), QString("label_Show"), QString("label_3"), QString()}) {
            QCOMPARE(propertyLabelsOfKind(p).size(), 0);
            QCOMPARE(propertyLabelsOfKind(p).label("name"), QString("name"));
        }
        // One below the range of modes, one above it and a negative number.
        QCOMPARE(controlModePropertyLabels(0).size(), 0);
        QCOMPARE(controlModePropertyLabels(5).size(), 0);
        QCOMPARE(controlModePropertyLabels(-1).size(), 0);
    }

    void encodingNamesByEdition()
    {
        // The position is the value, so the unused ones are kept as empty names: "Custom" is 9
        // only because 5, 7 and 8 hold a place. "Unicode" at 3 and "unicode" at 6 are separate
        // entries.
        const QStringList newer{"GB2312", "GBK", "BIG5", "Unicode", "Ascii", "", "unicode", "", "", "Custom"};
        QCOMPARE(encodingNames(), newer);
        QCOMPARE(encodingNameCount(), 10);
        QCOMPARE(encodingName(9), QString("Custom"));
        QCOMPARE(encodingName(10), QString());
        QCOMPARE(encodingName(-1), QString());
        edition = Edition::Tervain;
        // The older edition has just the first seven, 0 to 6, so 6 still gives "unicode" and 9
        // gives an empty name instead of "Custom".
        QCOMPARE(encodingNames(), newer.mid(0, 7));
        QCOMPARE(encodingName(6), QString("unicode"));
        QCOMPARE(encodingName(9), QString());
    }

    void alignmentNamesList()
    {
        // Nine names for the values 0 to 8, the same in both editions. A value on either side of
        // that range gives an empty name.
        const QStringList names{"Left",    "Middle", "Right",    "T-Left", "T-Middle",
                                "T-Right", "B-Left", "B-Middle", "B-Right"};
        QCOMPARE(alignmentNames(), names);
        edition = Edition::Tervain;
        QCOMPARE(alignmentNames(), names);
        QCOMPARE(alignmentName(8), QString("B-Right"));
        QCOMPARE(alignmentName(9), QString());
        QCOMPARE(alignmentName(-1), QString());
    }
};

// No application object is made, as these tests use only tables and globals. A test that needed an
// event loop or a widget would need another macro.
QTEST_APPLESS_MAIN(TestPropertyLabels)
#include "tst_propertylabels.moc"
