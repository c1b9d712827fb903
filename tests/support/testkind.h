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
// Copy and paste: its paste rule gives writeAddr one word, and under "label"
// and "textroll" it keeps language rows (the record's flag). Its limit
// message is that of the kind it stands for.

#include "widgets/kindkit.h"

#include <QString>

struct TestKindRecord : WidgetCommon {
    QString caption;
    uint16_t writeAddr = 0xFFFF;
    uint32_t colour = 0;
    // Not in the line: the language flag of the stand-in for label and
    // textroll, which alone have the role.
    uint8_t multiLanguage = 0;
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
    // The row's resize rules in place of those of the kind it stands for
    // (the caption's key is "defaultText").
    static void setResizeRules(const ResizeRules &rules);
    // What the kind's table refresh and font lookup do (null: nothing, no
    // change, no font file read); reset by every TestKind.
    static bool (*refreshFromTables)(TestKindRecord &record);
    static bool (*fontFromFile)(TestKindRecord &record);
    // What the preview changes in its record before it draws, as the label
    // raises its H (null: nothing); reset by every TestKind.
    static void (*previewAdjust)(TestKindRecord &record);

    // --- Next free write address ---
    // The kind's address ranges (null: the one range writeAddr +
    // testKindAddressWords); reset by every TestKind.
    static AddressSpans (*addressSpans)(const TestKindRecord &record);
    // A line whose caption lists the ranges ("0x0010+20 0x0030+12"), and the
    // hook that reads them back from the caption.
    static QString lineWithSpans(const QString &name, const AddressSpans &spans);
    static AddressSpans spansOfCaption(const TestKindRecord &record);

    // --- Apply dispatcher ---
    // The row's apply rules in place of those of the kind it stands for.
    static void setApplyRules(const ApplyRules &rules);

    // --- Widget adjustment dialog ---
    // The row's adjustment rows (none while not set; reset by every TestKind).
    template <int N>
    static void setAdjustments(const AdjustmentRow (&rows)[N])
    {
        setAdjustments(rows, N);
    }
    static void setAdjustments(const AdjustmentRow *rows, int count);

private:
    const WidgetKind *previous;
};

// A build stand-in for any kind's row: while alive, the row of prefix stands
// in the list as a copy of the kind's own row (its KindBuild kept) with the
// stand-in's roles. Its line is objectName:X,Y,W,H,link,picture,flag,lock;
// (picture: the host picture, flag: the static-text flag). Its flash record
// is `length` bytes: u16 type, u16 0xFFFF, length byte length - 5, X, Y, W, H
// (u16 each), zeros, the link in its last two bytes; its vice record the
// same with the link moved to the front.
struct BuildStandInRecord : WidgetCommon {
    uint16_t pairingLink = 0xFFFF;
    QString picture;
    uint8_t flag = 0;
};

class BuildStandIn {
public:
    // records false: the row keeps null flash and vice roles.
    BuildStandIn(const QString &prefix, uint16_t type, int length, bool records = true);
    ~BuildStandIn();
    BuildStandIn(const BuildStandIn &) = delete;
    BuildStandIn &operator=(const BuildStandIn &) = delete;

    static QString lineOf(const QString &name, int x, int y, int w, int h, uint16_t link = 0xFFFF,
                          const QString &picture = QString(), int flag = 0, int lock = 1);
    static BuildStandInRecord recordOf(const QString &line);
    static constexpr int minimumLength = 15;

private:
    WidgetKind row;
    QByteArray prefixBytes;
    const WidgetKind *previous;
};
