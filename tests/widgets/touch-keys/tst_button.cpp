/*
 * Checks the button widget kind through each form its data takes: the configuration line, the
 * ButtonRecord parsed from it, the flash bytes, the parameter table and the label on the canvas.
 * Most cases start from one reference line, change a few of its fields and compare what comes out
 * at the other end. The functions under test share global state, namely the edit record, the slot
 * table, the zoom, the rotation and the current page, so init puts it back to known values before
 * each case and each data row. Expected values are written out as literal text, bytes or sizes,
 * which makes any change of format fail here.
 */
#include "catalog/propertylabels.h"
#include "exports/variablelists.h"
#include "flashbuild/buildstate.h"
#include "flashbuild/flashrecord.h"
#include "foundation/edition.h"
#include "foundation/foundationstate.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/paracells.h"
#include "support/scriptedprompts.h"
#include "widgets/slottables.h"
#include "widgets/touch-keys/button.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The fourteen fields after the colon are X, Y, W, H, return value, unpressed icon, pressed icon,
// page, name, report to host, host control, trigger value, pairing link and lock. Empty icon and
// page fields mean none, and 0xFFFF is the link of an unpaired button.
const QString newButtonLine = "button_0:10,20,100,40,0x0020,,,,button_0,Disable,Disable,0x0000,0xFFFF,1;";

// Builds the record for one line and checks the returned byte count against the bytes really
// written. On a mismatch it returns a text in place of the record, so the caller's comparison
// fails without a check of its own here.
QByteArray flashOf(const QString &line)
{
    QByteArray record;
    RecordWriter out(record, 64);
    const int count = button_FlashRecord(out, line);
    return count == record.size() ? record : QByteArray("count differs");
}

// The line of the new button with fields (1-based line order) replaced.
QString lineWith(const QMap<int, QString> &fields)
{
    // Cuts off the head up to the colon and the closing semicolon, leaving fourteen
    // comma-separated parts. Key 13 then replaces parts[12], the pairing link. Keys must stay
    // within 1 to 14, since the list is never extended.
    QString body = newButtonLine.mid(newButtonLine.indexOf(':') + 1);
    body.chop(1);
    QStringList parts = body.split(',');
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) parts[it.key() - 1] = it.value();
    return "button_0:" + parts.join(',') + ";";
}

} // namespace

// Qt Test runs the private slots as test functions, and a slot ending in _data supplies the rows
// for the slot of the same name. The members hold what the globals point to, so they must live
// until cleanup.
class TestButton : public QObject {
    Q_OBJECT

    std::unique_ptr<QLabel> canvas;
    // The project folder of one case, with its Icon subfolder; the files in it vanish when the
    // pointer is reset.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QStandardItemModel> model;

    // Writes a plain picture of a known size under Icon. Only the size matters to the cases, which
    // compare it with the size the button ends up with.
    void savePicture(const QString &name, int w, int h)
    {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(dir->path() + "/Icon/" + name));
    }
    // Gives null for an empty slot, so check the result before reading from it.
    QLabel *label(int slot) { return buttonWidgets[slot].data(); }

private slots:
    void init()
    {
        // Everything up to the page size feeds the geometry or the texts under test. A value left
        // over from an earlier case, such as rotation 2 or language 1, would change the expected
        // bytes or labels.
        edition = Edition::Plantor;
        languageIndex = 0;
        zoomFactor = 1.0f;
        screenRotation = 0;
        rotatePanelWidth = 800;
        rotatePanelHeight = 480;
        // The page is 800 by 480, the same as the panel, and these are the limits the clamping
        // rows count on.
        currentPageRecord = PageRecord();
        currentPageRecord.W = 800;
        currentPageRecord.H = 480;
        buttonEditRecord = ButtonRecord();
        // New buttons take the lowest free slot, so the table must start empty for a case to get
        // button_0 in slot 0.
        for (auto &slot : buttonWidgets) slot = nullptr;
        canvas.reset(new QLabel);
        dir.reset(new QTemporaryDir);
        QDir().mkpath(dir->path() + "/Icon");
        // Ends with a slash because paths are formed by plain joining, as in projectDir +
        // "Icon/...".
        projectDir = dir->path() + "/";
        model.reset(new QStandardItemModel);
        paraModel = model.get();
    }
    void cleanup()
    {
        // The global is cleared before the model is destroyed, so it never points to a deleted
        // model.
        paraModel = nullptr;
        model.reset();
        canvas.reset();
        zoomFactor = 1.0f;
    }

    void newButtonLineAndRecord()
    {
        // button_New takes its place and size from this global and returns 1 when it has made the
        // button.
        newWidgetRect = QRect(10, 20, 100, 40);
        QCOMPARE(button_New(canvas.get()), 1);
        QCOMPARE(button_ToCfgLine(buttonEditRecord), newButtonLine);
        // Numbers are stored low byte first. After three leading bytes come X 10 (0A 00) and Y 20
        // (14 00), then the last column and row inside the button: 10 + 100 - 1 = 109 (6D 00) and
        // 20 + 40 - 1 = 59 (3B 00). The return value 0x0020 follows, then FF FF for each of the
        // two icons, the page and the link.
        QCOMPARE(hexOf(flashOf(newButtonLine)),
                 QString("01 80 12 0A 00 14 00 6D 00 3B 00 20 00 FF FF FF FF FF FF FF FF"));
        QVERIFY(label(0));
        QCOMPARE(label(0)->text(), QString("button_0"));
        QCOMPARE(label(0)->geometry(), QRect(10, 20, 100, 40));
    }

    void registryRow()
    {
        // Other code reaches the button's functions through this registry row, so the pointers are
        // checked before any of them is called.
        const WidgetKind *kind = kindByPrefix("button");
        QVERIFY(kind);
        QVERIFY(kind->functions);
        QVERIFY(kind->functions->flashRecord);
        QVERIFY(kind->functions->preview);
        // The variable-control conversion writes the line again from its record.
        QVERIFY(kind->functions->varControlLine);
        QCOMPARE(kind->functions->varControlLine(newButtonLine), newButtonLine);
        QCOMPARE(kind->capacity, 128);
    }

    // What the build's pairing pass reads and writes of a button line.
    void pairingRoles()
    {
        const KindFunctions &f = *kindByPrefix("button")->functions;
        QVERIFY(f.buildFacts && f.withPairingLink);
        // Adds an unpressed icon and a link to the plain line. The same call on the unchanged line
        // must give no host condition.
        const BuildFacts facts = f.buildFacts(lineWith({{6, "0001_a.png"}, {13, "0x0004"}}));
        QCOMPARE(facts.name, QString("button_0"));
        QCOMPARE(QRect(facts.X, facts.Y, facts.W, facts.H), QRect(10, 20, 100, 40));
        QCOMPARE(facts.pairingLink, uint16_t(4));
        QVERIFY(facts.hostCondition);
        QVERIFY(!f.buildFacts(newButtonLine).hostCondition);
        // Only field 13 may change, written as 0x and four digits; every other field has to come
        // back as it was.
        QCOMPARE(f.withPairingLink(newButtonLine, 3), lineWith({{13, "0x0003"}}));
    }

    void flashRecord_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        // Position of the first compared byte, counted from 0 in the whole record. Each row checks
        // just the bytes its changed field should affect.
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("bytes");
        // The plain record has 80 in byte 1 and reporting adds 40, giving C0. The spelling must
        // match exactly: "enable" in the next row leaves the byte at 80.
        QTest::newRow("reports") << lineWith({{10, "Enable"}}) << 1 << "C0";
        QTest::newRow("reports, lower case") << lineWith({{10, "enable"}}) << 1 << "80";
        // With host control on, FF FF replaces X and the trigger value 0x0012 replaces Y, while
        // the right and bottom edges stay 109 and 59.
        QTest::newRow("host control") << lineWith({{11, "Enable"}, {12, "0x0012"}}) << 3 << "FF FF 12 00 6D 00 3B 00";
        // Any switch text other than Enable counts as off here, so the trigger value is ignored
        // and X and Y are stored as usual.
        QTest::newRow("host control off") << lineWith({{11, "Disabled"}, {12, "0x0012"}}) << 3 << "0A 00 14 00";
        QTest::newRow("return value") << lineWith({{5, "0xABCD"}}) << 11 << "CD AB";
        // The icon number comes from four leading digits: 0012 is 12, stored as 0C 00. Two digits,
        // or none, as in the next two rows, give FF FF, the same as no icon.
        QTest::newRow("icon 0012") << lineWith({{6, "0012_ok.png"}}) << 13 << "0C 00";
        QTest::newRow("icon 12_") << lineWith({{6, "12_ok.png"}}) << 13 << "FF FF";
        QTest::newRow("icon without digits") << lineWith({{7, "ok.png"}}) << 15 << "FF FF";
        QTest::newRow("pressed 0007") << lineWith({{7, "0007_on.png"}}) << 15 << "07 00";
        QTest::newRow("page 5") << lineWith({{8, "Page0005"}}) << 17 << "05 00";
        QTest::newRow("no page") << lineWith({{8, ""}}) << 17 << "FF FF";
        QTest::newRow("pairing") << lineWith({{13, "0x0003"}}) << 19 << "03 00";
        // clang-format on
    }
    void flashRecord()
    {
        QFETCH(QString, line);
        QFETCH(int, offset);
        QFETCH(QString, bytes);
        const QByteArray record = flashOf(line);
        QCOMPARE(record.size(), buttonFlashBytes);
        // Each byte takes two hex digits and a space, with no space after the last. "0A 00 14 00"
        // has 11 characters, and (11 + 1) / 3 = 4 bytes.
        const int count = (bytes.size() + 1) / 3;
        QCOMPARE(hexOf(record.mid(offset, count)), bytes);
    }

    void rotatedFlashRecord()
    {
        // Half a turn moves the corner to 800 - 10 - 100 = 690 (B2 02) and 480 - 20 - 40 = 420 (A4
        // 01). The far edges follow as 690 + 99 = 789 (15 03) and 420 + 39 = 459 (CB 01).
        screenRotation = 2; // (PW - x - w, PH - y - h)
        QCOMPARE(hexOf(flashOf(newButtonLine).mid(3, 8)), QString("B2 02 A4 01 15 03 CB 01"));
    }

    void reader_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("value");
        QTest::newRow("pairing 0x0003") << lineWith({{13, "0x0003"}}) << "pairing"
                                        << "3";
        // The link stops at 32767 for a value such as 0x8000, yet 0xFFFF is kept as 65535 because
        // it means no link. Empty text and text without 0x also read as no link.
        QTest::newRow("pairing 0x8000") << lineWith({{13, "0x8000"}}) << "pairing"
                                        << "32767";
        QTest::newRow("pairing 0xFFFF") << lineWith({{13, "0xFFFF"}}) << "pairing"
                                        << "65535";
        QTest::newRow("pairing empty") << lineWith({{13, ""}}) << "pairing"
                                       << "65535";
        QTest::newRow("pairing without x") << lineWith({{13, "123"}}) << "pairing"
                                           << "65535";
        // A line that ends after host control still reads: the fields present are kept, and the
        // absent ones get trigger 0, no link and lock 1.
        QTest::newRow("short: trigger") << "button_2:1,2,3,4,0x0020,a,b,c,n,Enable,Enable;"
                                        << "trigger"
                                        << "0";
        QTest::newRow("short: pairing") << "button_2:1,2,3,4,0x0020,a,b,c,n,Enable,Enable;"
                                        << "pairing"
                                        << "65535";
        QTest::newRow("short: lock") << "button_2:1,2,3,4,0x0020,a,b,c,n,Enable,Enable;"
                                     << "lock"
                                     << "1";
        QTest::newRow("short: switch") << "button_2:1,2,3,4,0x0020,a,b,c,n,Enable,Enable;"
                                       << "hostControl"
                                       << "Enable";
        // The sign is dropped and the digits kept, so a negative X reads as its positive value.
        QTest::newRow("minus lost") << lineWith({{1, "-12"}}) << "X"
                                    << "12";
        QTest::newRow("quoted page") << lineWith({{8, "\"Page0002\""}}) << "pageGoto"
                                     << "Page0002";
        // An empty name falls back to the object name in front of the colon.
        QTest::newRow("empty name") << lineWith({{9, ""}}) << "name"
                                    << "button_0";
        QTest::newRow("lower enable") << lineWith({{10, "enable"}}) << "reportToHost"
                                      << "Disable";
        QTest::newRow("return without x") << lineWith({{5, "12"}}) << "returnValue"
                                          << "0";
        // Lock 0 reads as 1, the value a new button has, while 2 is kept.
        QTest::newRow("lock 0") << lineWith({{14, "0"}}) << "lock"
                                << "1";
        QTest::newRow("lock 2") << lineWith({{14, "2"}}) << "lock"
                                << "2";
        // Without digits after the underscore the slot becomes 65535, a number beyond the table
        // that button_Restore then reports as an error.
        QTest::newRow("no digits") << "button_x:1,2,3,4;"
                                   << "slot"
                                   << "65535";
        // clang-format on
    }
    void reader()
    {
        QFETCH(QString, line);
        QFETCH(QString, member);
        QFETCH(QString, value);
        const ButtonRecord r = button_FromCfgLine(line);
        // Every member is turned into text so that one value column serves numbers and strings
        // alike. A misspelt member name yields empty text, which no row expects, so it fails.
        const QMap<QString, QString> values{{"pairing", QString::number(r.pairingLink)},
                                            {"trigger", QString::number(r.hostControl_triggerValue)},
                                            {"lock", QString::number(r.lock)},
                                            {"hostControl", r.hostControl},
                                            {"reportToHost", r.reportToHost},
                                            {"X", QString::number(r.X)},
                                            {"pageGoto", r.pageGoto},
                                            {"name", r.name},
                                            {"returnValue", QString::number(r.returnValue)},
                                            {"slot", QString::number(r.slot)}};
        QCOMPARE(values.value(member), value);
    }

    void lineRoundTrip()
    {
        // No field holds the new button's value, so one that is lost or reset to its default on
        // the way shows up in the comparison.
        const QString line = "button_17:5,6,70,80,0xBEEF,0001_a.png,0002_b.png,Page0003,Start,Enable,Enable,0x0042,"
                             "0x0007,2;";
        QCOMPARE(button_ToCfgLine(button_FromCfgLine(line)), line);
    }

    void freeSlots()
    {
        // Leaves a gap at slot 2 below the used slot 3: the search must return the lowest free
        // slot, not the one after the highest used.
        for (int slot : {0, 1, 3}) buttonWidgets[slot] = new QLabel(canvas.get());
        QCOMPARE(button_FreeSlot(), 2);
        for (int slot = 0; slot < buttonCapacity; ++slot)
            if (!buttonWidgets[slot]) buttonWidgets[slot] = new QLabel(canvas.get());
        QCOMPARE(button_FreeSlot(), -1);
        // Counted after the table is full, so that a label created by the refused button_New below
        // would show.
        const int children = canvas->children().size();
        buttonEditRecord.name = "kept";
        newWidgetRect = QRect(0, 0, 30, 30);
        QCOMPARE(button_New(canvas.get()), 0);
        QCOMPARE(canvas->children().size(), children);
        // A refused call returns 0 and must leave the edit record alone, otherwise the button
        // being edited would be lost.
        QCOMPARE(buttonEditRecord.name, QString("kept"));
    }

    void restoreErrors_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("error");
        QTest::newRow("no digits") << "button_x:1,2,3,4;"
                                   << "Error button index:65535";
        // The slots run from 0 to 127, so 128 is the first number refused. Empty text, as in the
        // row after it, means the restore succeeded.
        QTest::newRow("slot 128") << "button_128:1,2,3,4;"
                                  << "Error button index:128";
        QTest::newRow("slot 127") << "button_127:1,2,3,4;"
                                  << "";
        // clang-format on
    }
    void restoreErrors()
    {
        QFETCH(QString, line);
        QFETCH(QString, error);
        QCOMPARE(button_Restore(line, canvas.get()), error);
    }

    void table()
    {
        button_FillParaTable(button_FromCfgLine(lineWith({{6, "0001_a.png"}, {12, "0x0012"}})));
        // Twelve rows for fourteen fields: the pairing link and the lock have no row.
        QCOMPARE(paraModel->rowCount(), 12);
        QCOMPARE(columnTexts(*paraModel, 0),
                 (QStringList{"name", "X", "Y", "W", "H", "returnValue", "unpressedIcon", "pressedIcon", "pageGoto",
                              "reportToHost", "hostControl", "    _triggerValue"}));
        QCOMPARE(columnTexts(*paraModel, 1), (QStringList{"button_0", "10", "20", "100", "40", "0x0020", "0001_a.png",
                                                          "", "", "Disable", "Disable", "0x0012"}));
        QCOMPARE(paraModel->horizontalHeaderItem(0)->text(), QString("Parameter"));
        languageIndex = 1;
        button_FillParaTable(buttonEditRecord);
        // Row 11 is the trigger value; its label must follow the language chosen at the time of
        // the fill.
        QCOMPARE(paraModel->item(11, 0)->text(), QString::fromUtf8("    _键码触发值"));
    }

    void readBack()
    {
        // Starts with a link of 5 to show that reading the table back resets it: the expected line
        // ends with 0xFFFF, not 0x0005.
        buttonEditRecord = button_FromCfgLine(lineWith({{13, "0x0005"}}));
        button_FillParaTable(buttonEditRecord);
        setParaCell(0, "Go");
        setParaCell(8, "Page0004");
        setParaCell(9, "Enable");
        button_FromParaTable(*paraModel);
        QCOMPARE(button_ToCfgLine(buttonEditRecord),
                 QString("button_0:10,20,100,40,0x0020,,,Page0004,Go,Enable,Disable,0x0000,0xFFFF,1;"));
    }

    void lockedReadBack()
    {
        // Lock 2 holds the button in place. The typed position and size, 1 to 4, are ignored,
        // while the remaining eight cells are taken over.
        buttonEditRecord = button_FromCfgLine(lineWith({{14, "2"}}));
        button_FillParaTable(buttonEditRecord);
        const QStringList cells{"Named",      "1",          "2",        "3",      "4",      "0x0021",
                                "0001_u.png", "0002_p.png", "Page0001", "Enable", "Enable", "0x0009"};
        for (int row = 0; row < cells.size(); ++row) setParaCell(row, cells.at(row));
        button_FromParaTable(*paraModel);
        const ButtonRecord &r = buttonEditRecord;
        QCOMPARE(QRect(r.X, r.Y, r.W, r.H), QRect(10, 20, 100, 40));
        QCOMPARE(button_ToCfgLine(r), QString("button_0:10,20,100,40,0x0021,0001_u.png,0002_p.png,Page0001,Named,"
                                              "Enable,Enable,0x0009,0xFFFF,2;"));
    }

    void readBackClampsAndPlaces_data()
    {
        // clang-format off
        QTest::addColumn<float>("zoom");
        QTest::addColumn<QRect>("typed");
        QTest::addColumn<QRect>("design");
        QTest::addColumn<QRect>("onCanvas");
        // 50 + 900 does not fit a page 800 wide, so the width is cut to 800 and X moves to 0.
        QTest::newRow("too wide") << 1.0f << QRect(50, 0, 900, 40) << QRect(0, 0, 800, 40) << QRect(0, 0, 800, 40);
        // The record keeps design units and only the label is scaled. Fractions are cut off: 33 *
        // 1.5 = 49.5 gives 49, and 21 * 1.5 = 31.5 gives 31.
        QTest::newRow("zoom 1.5") << 1.5f << QRect(10, 10, 33, 21) << QRect(10, 10, 33, 21) << QRect(15, 15, 49, 31);
        // The height fits, so only the position gives way: 480 - 20 = 460.
        QTest::newRow("past the bottom") << 1.0f << QRect(0, 470, 10, 20) << QRect(0, 460, 10, 20)
                                         << QRect(0, 460, 10, 20);
        // clang-format on
    }
    void readBackClampsAndPlaces()
    {
        QFETCH(float, zoom);
        QFETCH(QRect, typed);
        QFETCH(QRect, design);
        QFETCH(QRect, onCanvas);
        zoomFactor = zoom;
        // Puts a label in slot 0 first, since the read-back is also expected to move the button on
        // the canvas.
        QCOMPARE(button_Restore(newButtonLine, canvas.get()), QString());
        buttonEditRecord = button_FromCfgLine(newButtonLine);
        button_FillParaTable(buttonEditRecord);
        setParaCell(1, QString::number(typed.x()));
        setParaCell(2, QString::number(typed.y()));
        setParaCell(3, QString::number(typed.width()));
        setParaCell(4, QString::number(typed.height()));
        button_FromParaTable(*paraModel);
        const ButtonRecord &r = buttonEditRecord;
        QCOMPARE(QRect(r.X, r.Y, r.W, r.H), design);
        QCOMPARE(label(0)->geometry(), onCanvas);
    }

    void commitReplacesOnlyItsLine()
    {
        buttonEditRecord = button_FromCfgLine(lineWith({{9, "mine"}}));
        buttonEditRecord.objectName = "button_1";
        // button_10 begins with the text button_1 and comes first, so a search by bare prefix
        // would overwrite the wrong line.
        QStringList lines{"Page:x;", "button_10:1;", "button_1:old;"};
        button_CommitLine("button_1", lines);
        QCOMPARE(lines.at(1), QString("button_10:1;"));
        QVERIFY(lines.at(2).startsWith("button_1:10,20,"));
        // With no line of that name present, the commit appends one instead of dropping the edit.
        QStringList none{"Page:x;"};
        button_CommitLine("button_1", none);
        QCOMPARE(none.size(), 2);
    }

    void restorePictures_data()
    {
        // clang-format off
        QTest::addColumn<QString>("icon");
        QTest::addColumn<float>("zoom");
        QTest::addColumn<QSize>("labelSize");
        QTest::addColumn<bool>("pixmap");
        QTest::newRow("picture at zoom 2") << "0012_ok.png" << 2.0f << QSize(160, 60) << true;
        // The file on disk is 0012_ok.png; the name is found regardless of upper or lower case.
        QTest::newRow("other case") << "0012_OK.PNG" << 1.0f << QSize(80, 30) << true;
        QTest::newRow("unreadable") << "0013_bad.png" << 1.0f << QSize(20, 20) << true;
        QTest::newRow("missing") << "0014_none.png" << 1.0f << QSize(20, 20) << true;
        QTest::newRow("outside the project") << "../x.png" << 1.0f << QSize(100, 40) << false;
        QTest::newRow("no picture") << "" << 1.0f << QSize(100, 40) << false;
        // clang-format on
    }
    void restorePictures()
    {
        QFETCH(QString, icon);
        QFETCH(float, zoom);
        QFETCH(QSize, labelSize);
        QFETCH(bool, pixmap);
        savePicture("0012_ok.png", 80, 30);
        QFile bad(dir->path() + "/Icon/0013_bad.png");
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a picture");
        bad.close();
        // Lands beside the Icon folder, so the file does exist; the "../x.png" row therefore gets
        // no picture because of its path, not because nothing is there.
        savePicture("../x.png", 50, 50);
        zoomFactor = zoom;
        const QString line = lineWith({{6, icon}});
        QCOMPARE(button_Restore(line, canvas.get()), QString());
        QVERIFY(label(0));
        // Rows with a pixmap list the final size, already zoomed: 80 by 30 at zoom 2 is 160 by 60.
        // Rows without one list the design size, which is scaled here.
        QCOMPARE(label(0)->size(), labelSize * (pixmap ? 1.0 : zoom));
        QCOMPARE(!label(0)->pixmap(Qt::ReturnByValue).isNull(), pixmap);
        if (!pixmap) QCOMPARE(label(0)->text(), QString("button_0"));
        QCOMPARE(label(0)->objectName(), QString("button_0"));
    }

    // On apply the picture gives its size, also to a locked button.
    void paintTakesThePictureSize_data()
    {
        // clang-format off
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("lock");
        QTest::addColumn<QSize>("size");
        QTest::newRow("picture") << "0012_ok.png" << 1 << QSize(80, 30);
        QTest::newRow("locked") << "0012_ok.png" << 2 << QSize(80, 30);
        QTest::newRow("missing") << "0099_gone.png" << 1 << QSize(20, 20);
        // A name that leaves Icon is treated like no picture: the line's 100 by 40 stays, where a
        // missing file inside Icon would give 20 by 20.
        QTest::newRow("outside the project") << "../0012_ok.png" << 1 << QSize(100, 40);
        QTest::newRow("none") << "" << 1 << QSize(100, 40);
        // clang-format on
    }
    void paintTakesThePictureSize()
    {
        QFETCH(QString, icon);
        QFETCH(int, lock);
        QFETCH(QSize, size);
        savePicture("0012_ok.png", 80, 30);
        buttonEditRecord = button_FromCfgLine(lineWith({{6, icon}, {14, QString::number(lock)}}));
        // The preview works on the edit record and also writes the picture's width and height into
        // it, so the record must be loaded before the call and compared after it.
        const QImage picture = kindByPrefix("button")->functions->preview(PreviewAsk{PreviewRule::Always}).image;
        QCOMPARE(picture.isNull(), icon.isEmpty() || icon.startsWith(".."));
        QCOMPARE(QSize(buttonEditRecord.W, buttonEditRecord.H), size);
    }

    void variableListRow()
    {
        QStringList display, touch;
        // The leading 3 of the row is the number passed in. The page's own line adds no row, and a
        // button goes to the touch list only.
        appendVariableListRows(3, {"Page:x;", lineWith({{5, "0x00A0"}, {8, "Page0002"}, {9, "Start"}})}, display,
                               touch);
        QCOMPARE(touch, QStringList{"3,button_0,Start, , ,0x00A0,Page0002\n"});
        QVERIFY(display.isEmpty());
        // Rows are appended, so the list is emptied before the second call. Without a page the
        // last column is empty.
        touch.clear();
        appendVariableListRows(0, {newButtonLine}, display, touch);
        QCOMPARE(touch, QStringList{"0,button_0,button_0, , ,0x0020,\n"});
    }
};

QTEST_MAIN(TestButton)
#include "tst_button.moc"
