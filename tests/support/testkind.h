#pragma once
// A stand-in widget kind built on the kind kit as every kind is: a record
// that begins with the common head, a field table, a few hooks and a row.
// Adding it is this one unit and one entry in the registry's list: while a
// TestKind is alive, its row stands in the list in place of the kind with the
// given prefix, and takes that kind's canvas rules. Its line is
// objectName:X,Y,W,H,*Hex:caption,writeAddr,colour,lock;
// its rows (labels from labelPropertyLabels) X, Y, W, H, defaultText
// (caption), writeAddr and fontColor (colour). Its preview is W x H in its
// colour; the canvas's condition for it is a caption (as a picture name).

#include "widgets/kindkit.h"

#include <QString>

struct TestKindRecord : WidgetCommon {
    QString caption;
    uint16_t writeAddr = 0xFFFF;
    uint32_t colour = 0;
};

constexpr int testKindCapacity = 512;
// Words a new test widget takes from nextWriteAddress.
constexpr int testKindAddressWords = 2;
extern QPointer<QLabel> testKindWidgets[testKindCapacity];
extern TestKindRecord testKindEditRecord;
extern const KindKit<TestKindRecord> testKindKit;
extern const KindFunctions testKindFunctions;

class TestKind {
public:
    // Installs the stand-in row under that prefix.
    explicit TestKind(const QString &prefix);
    ~TestKind();
    TestKind(const TestKind &) = delete;
    TestKind &operator=(const TestKind &) = delete;

    // The editing record of the stand-in kind (shared by every TestKind).
    static TestKindRecord &editRecord;
    static QString lineOf(const TestKindRecord &record);
    // The line of a record with these fields (the others at their defaults).
    static QString lineOf(const QString &name, int x, int y = 0, int w = 0);
    // The line reader: the inverse of lineOf.
    static TestKindRecord recordOf(const QString &line);
    // The row as installed.
    static const WidgetKind &row();
    // What the kind's table refresh, font lookup and walk adjustment do (null: nothing, no
    // change); reset by every TestKind.
    static bool (*refreshFromTables)(TestKindRecord &record);
    static void (*fontFromFile)(TestKindRecord &record);
    // How the page walks adjust their own record before its preview (null: not at all).
    static void (*beforeWalkPreview)(TestKindRecord &record);

private:
    const WidgetKind *previous;
};
