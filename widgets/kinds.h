#pragma once
// The one table of the 31 widget kinds. Every operation that goes over kinds
// (create, paste, clone, select, move, show parameters, apply, compile, export,
// load, preview, delete) finds the kind of a widget name here instead of in a
// chain of prefix tests. A new kind is one row.
//
// Kinds are found by the case-sensitive test whether a name begins with the
// prefix. No prefix begins another or "Page", so the order of the rows never
// changes the answer; it is kept as the editor's main test order. The canvas
// label "label_Show" begins with "label": callers that classify canvas labels
// exclude it first.

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>

// The roles of a kind, in their generic form: they work on the kind's editing
// record <kind>EditRecord, which holds the widget last created, parsed or
// edited. A kind fills in its functions when it lands (one object in the
// kind's own unit, named in its row in kinds.cpp); a null member is a role the
// kind does not have yet. Roles whose callers have not landed join this
// record together with their callers.
struct KindFunctions {
    // <kind>_FreeSlot: lowest free slot, -1 when the table is full.
    int (*freeSlot)() = nullptr;
    // <kind>_ToCfgLine of a copy of the editing record.
    QString (*editRecordLine)() = nullptr;
    // <kind>EditRecord = <kind>_FromCfgLine(line).
    void (*loadEditRecord)(const QString &line) = nullptr;
    // <kind>_CommitLine: the editing record's line put in place of the
    // widget's line in lines, or appended (see putWidgetLine).
    void (*commitLine)(const QString &name, QStringList &lines) = nullptr;
    // Lock state of the editing record: 1 unlocked, 2 locked.
    int (*editRecordLockState)() = nullptr;
    // <kind>_FillParaTable of the editing record.
    void (*fillParaTable)() = nullptr;
    // <kind>_Restore: a canvas label for the line below the canvas label;
    // returns the kind's status text (callers do not read it).
    QString (*restore)(const QString &line, QLabel *canvas) = nullptr;
};

struct WidgetKind {
    const char *prefix;          // "label", "Clock", ... as the names spell it
    int capacity;                // slots of the tables below
    QPointer<QLabel> *widgets;   // <kind>Widgets
    uint8_t *selected;           // <kind>Selected
    const char *kindWord;        // the palette's word for a new widget ("Label")
    int addressWords;            // words a new widget takes from the next free address
    const char *limitText;       // shown when a clone or paste finds no free slot
    bool touch;                  // touch kind (the others are display kinds)
    const KindFunctions *functions; // null until the kind lands

    QString prefixText() const { return QString::fromLatin1(prefix); }
};

constexpr int widgetKindCount = 31;

// The rows in the main test order.
struct WidgetKindList {
    WidgetKind *first;
    WidgetKind *begin() const { return first; }
    WidgetKind *end() const { return first + widgetKindCount; }
    WidgetKind &operator[](int i) const { return first[i]; }
};
WidgetKindList widgetKinds();

// The kind whose prefix the text (a widget name or a page line) begins with;
// null for a page line, an empty or a misspelled name.
const WidgetKind *kindOfName(const QString &nameOrLine);
// The kind with exactly this prefix; null when there is none.
WidgetKind *kindByPrefix(const QString &prefix);
// The kind with exactly this palette word; null when there is none.
const WidgetKind *kindByWord(const QString &kindWord);
