#pragma once
// The one table of the 31 widget kinds. Every operation that goes over kinds
// (create, paste, clone, select, move, show parameters, apply, compile, export,
// load, preview, delete) finds the kind of a widget name here instead of in a
// chain of prefix tests, and reaches the kind only through its row: the
// prefix, the tables, the messages, the twelve roles with the canvas's, and
// the canvas rules (how the canvas shows the kind, as data).
//
// A kind is one unit: it defines its row (const WidgetKind <prefix>Kind) and
// its functions there; kinds.cpp holds only the ordered list of rows. Adding a
// kind is that unit and one entry in the list.
//
// Kinds are found by the case-sensitive test whether a name begins with the
// prefix. No prefix begins another or "Page", so the order of the rows never
// changes the answer; it is kept as the editor's main test order. The canvas
// label "label_Show" begins with "label": callers that classify canvas labels
// exclude it first.

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class PropertyLabelTable;
class QImage;
class QStandardItemModel;
class QVariant;
class QWidget;
class RecordWriter;

// The head every widget record begins with (struct <Kind>Record :
// WidgetCommon), so that moving, resizing, aligning, locking, cloning and
// pasting work on any kind through the registry without kind code.
struct WidgetCommon {
    uint16_t slot = 0;    // the number in objectName (65535 when it has none)
    int16_t X = 0, Y = 0; // top-left corner, design pixels
    int16_t W = 0, H = 0; // size, design pixels
    QString objectName;   // prefix "_" slot: the canvas label's object name and the line's head
    QString name;         // the designer's own name of the widget
    uint16_t lock = 1;    // 1 unlocked, 2 locked
};

// How the canvas shows a kind. The selection highlight, the click on a
// single selected widget and the preview of the current widget each decide
// by these rules, so the canvas code names no kind.
enum class PreviewRule : uint8_t {
    None,        // no preview in that operation
    IfCondition, // the kind's preview when its condition holds (no condition: always)
    Always,      // the kind's preview, its condition not asked
    Scratch,     // a copy of canvasScratchImage when it is wider than 32 pixels
};
// Where a selected, locked widget takes lockedWidgetStyle.
enum class LockedLook : uint8_t {
    FrameOnly,           // never: the preview's frame shows the lock
    StyleWithoutPreview, // when the operation draws no preview
    StyleAlways,         // as well as the framed preview
};
struct CanvasRules {
    PreviewRule inSelection;    // refreshSelectionHighlight
    LockedLook selectionLocked; // refreshSelectionHighlight
    PreviewRule inClick;        // clickWidget
    PreviewRule inCurrent;      // renderWidgetPreview
    LockedLook currentLocked;   // renderWidgetPreview
    bool currentFramed;         // renderWidgetPreview frames its picture
    bool currentLogsCancel;     // renderWidgetPreview clears the label first and logs "Cancel: " after
    bool cornerSelects;         // the rubber band takes it by its top-left corner, strictly inside
    const char *restoreLog;     // restoreAllWidgets logs it before each line of the kind (null: nothing)
    // The lock commands (setLockState) take inCurrent for the current widget
    // and inSelection for a multi-selection, or Always there with this set.
    bool lockSelectionAlways = false;
};

// The rule sets most kinds share.
// Painted from the record every time (label, number, textroll).
constexpr CanvasRules paintedCanvas{PreviewRule::Always,
                                    LockedLook::FrameOnly,
                                    PreviewRule::Always,
                                    PreviewRule::Always,
                                    LockedLook::StyleWithoutPreview,
                                    true,
                                    false,
                                    false,
                                    nullptr};
// A preview while its picture or content is set.
constexpr CanvasRules picturedCanvas{PreviewRule::IfCondition,
                                     LockedLook::StyleWithoutPreview,
                                     PreviewRule::IfCondition,
                                     PreviewRule::IfCondition,
                                     LockedLook::StyleWithoutPreview,
                                     true,
                                     false,
                                     false,
                                     nullptr};
// No preview on the canvas at all.
constexpr CanvasRules picturelessCanvas{PreviewRule::None,
                                        LockedLook::StyleWithoutPreview,
                                        PreviewRule::None,
                                        PreviewRule::None,
                                        LockedLook::StyleWithoutPreview,
                                        true,
                                        false,
                                        false,
                                        nullptr};

// How a resize on the canvas carries into the kind's record and preview
// (applyWidgetResize). Canvas geometry: X, Y, W, H from the label; sized by
// the picture: W, H from a picture wider than 0, which the label then shows.
enum class ResizeRule : uint8_t {
    Plain,              // canvas geometry
    PaintRaisesHeight,  // canvas geometry, Paint shown, H from the shown height
    PaintKeepsSize,     // canvas geometry, Paint shown, W and H as dragged
    Sized,              // sized by the picture while the condition holds, else canvas geometry
    WidthThenSized,     // W from the label, then sized by the picture, while the condition holds
    LabelSizeThenSized, // W, H from the label while sizeField is empty, then sized by the picture
    SizedWithField,     // while the condition holds: W, H from the picture while sizeField is set, else from the label
    LabelSizeUnframed,  // W, H from the label, then from Paint, shown without the selection frame
};
// The resize's picture.
enum class ResizeSource : uint8_t {
    Paint,       // the kind's Paint of the editing record
    IconPicture, // the Icon-folder picture named by the condition field
    Scratch,     // a copy of canvasScratchImage
};
struct ResizeRules {
    ResizeRule rule = ResizeRule::Plain;
    ResizeSource source = ResizeSource::Paint;
    // The condition: the field (a property-label key) is not empty; with
    // otherField, both are (or either is, with eitherField). Null: always.
    const char *field = nullptr;
    const char *otherField = nullptr;
    bool eitherField = false;
    // The older edition's condition where it differs (null: the same).
    const char *olderField = nullptr;
    const char *sizeField = nullptr; // see LabelSizeThenSized, SizedWithField
    // Logged after the picture was taken: "%name" and "%slot" replaced.
    const char *log = nullptr;
};

// What the compile reads of a widget line of the kinds that pair
// (buildFacts): the common rectangle, the pairingLink and the few fields the
// page builders decide by.
struct BuildFacts {
    QString name; // objectName: the line's head
    int16_t X = 0, Y = 0, W = 0, H = 0;
    uint16_t pairingLink = 0xFFFF;
    bool hostCondition = true;   // may act as a host (a host picture where the kind has one)
    uint8_t staticText = 0;      // static-text flag where the kind has one
    uint16_t constantNumber = 0; // static-text number where the kind has one
};

// Where the compile puts a kind's records. The page section walks its passes
// 2..9 in order; the pre-pass its host steps 1..7.
enum class BuildPart : uint8_t { None, Display, Touch };
enum class ViceRule : uint8_t {
    None,           // never in the vice section
    Plain,          // a record when linked
    StaticTextTest, // linked, and static-text flag 0, or 1 while Constant_text.csv exists
    SiblingRule,    // linked, and no same-link sibling decides against it
    Reserialised,   // linked; the line through its reader and writer first
};
struct KindBuild {
    uint8_t pagePass = 0; // 2..9; 0: not in the page section
    BuildPart part = BuildPart::None;
    // Pairing host step 1..7 (0: never a host). Steps 1..5 claim the
    // display widgets they hold; hosts of steps 6 and 7 are claimable and
    // decided by the sibling test of their page pass.
    uint8_t hostStep = 0;
    bool pairable = false; // a display widget the pre-pass pairs with a host
    ViceRule vice = ViceRule::None;

    bool claimableHost() const { return hostStep >= 6; }
};

// What the build's font check reads of a widget line.
struct FontUse {
    QList<int> ids;          // font ids the widget names, in field order; -1: a font text without an id
    int constantNumber = -1; // a static text's row number in Constant_text.csv; -1: no static text
};
// What the build's language-text region reads of a widget line.
struct LanguageTextUse {
    bool multiLanguage = false; // its texts are rows of the page's language table
    uint16_t slot = 0xFFFF;
    uint16_t writeAddr = 0;
    uint16_t wordLength = 0; // the variable's capacity in words
    uint8_t fontID = 0;
};
// Which messages the icon check writes for a kind's pictures.
enum class IconMessageRow : uint8_t {
    Plain,   // only the conflict message
    Icon,    // the icon kind's range rule and messages
    Rtc,     // RTC, uitimer
    Range,   // pngNumber, rProgress, rtouch
    Needle,  // the needle's own texts
    BitIcon, // the first single field is required
};
// What the build's icon check reads of a widget line: the picture names in
// the check's field order and the format code the widget wants them in.
struct PictureUse {
    QStringList singles;   // single picture fields, in order
    bool hasRange = false; // a run firstIcon..lastIcon follows the singles
    QString firstIcon, lastIcon;
    int formatCode = 16; // 16: the encoder chooses
    IconMessageRow messages = IconMessageRow::Plain;
};

// --- Next free write address ---
// A variable range a widget's line uses, as the next free write address
// counts it: its first word (0xFFFF: none) and its length in words.
struct AddressSpan {
    uint16_t address = 0xFFFF;
    uint32_t words = 0;
};
using AddressSpans = QList<AddressSpan>;

// --- Exports ---
// One row of the serial command list: the arguments of one call of
// MainWindow::buildSerialCommandRow (exports/serialcommand.h).
struct SerialCommandCall {
    QString page;       // "Page" and the page's position
    QString name;       // the widget's name
    QString widgetName; // its objectName
    QString value;      // a decimal number or list (valueKind 1), else a text
    QString addr;       // four hex digits without "0x"
    int valueKind = 1;
    int typeIndex = 1; // data-type index, or text mode
};
using SerialCommandCalls = QList<SerialCommandCall>;

// The variable-control conversion's lists of a widget: address/value pairs
// in slot order, and the rule that numbers them (exports/varcontrol.h).
struct AddressValuePair {
    uint16_t address = 0xFFFF;
    uint16_t value = 0;
};
using AddressValuePairs = QList<AddressValuePair>;
enum class VarControlListRule : uint8_t {
    TwoPairsOrMore, // one list, numbered when it holds two pairs or more (uitimer, gif)
    OnePairOrMore,  // one list, numbered when it holds a pair (batVar)
    EveryList,      // every list numbered, empty ones too; the line after them all (encoder)
};
struct VarControlLists {
    VarControlListRule rule = VarControlListRule::TwoPairsOrMore;
    QList<AddressValuePairs> lists;
};

// The twelve roles of a kind in their registry form, one fixed signature each.
// A kind's unit builds this from its typed role functions with KindRoles
// (widgets/kindkit.h); a null member is a role the kind does not have.
// <kind>EditRecord is the kind's editing record: the widget last created,
// selected (its line loaded) or edited.
struct KindFunctions {
    // FreeSlot: lowest free slot, -1 when every slot is taken.
    int (*freeSlot)() = nullptr;
    // New: a canvas label below parent from newWidgetRect (canvas pixels) and
    // the editing record filled with the new widget; 1, or 0 when no slot is
    // free (then nothing changes). arg is the kind's creation choice (the
    // label's static-text flag); other kinds ignore it.
    int (*newWidget)(QWidget *parent, const QVariant &arg) = nullptr;
    // ToCfgLine of a copy of the editing record.
    QString (*editRecordLine)() = nullptr;
    // FromCfgLine of the line into the editing record.
    void (*loadEditRecord)(const QString &line) = nullptr;
    // FromCfgLine of the line into a record of its own: its common head.
    WidgetCommon (*lineHead)(const QString &line) = nullptr;
    // FromCfgLine into a record of its own, change applied to its head, then
    // ToCfgLine: the rewritten line. The editing record is not touched.
    QString (*rewriteLine)(const QString &line, const std::function<void(WidgetCommon &)> &change) = nullptr;
    // FlashRecord, VicePageRecord: the record of the line written into out;
    // the record's length in bytes. Range problems go to compileErrorLog.
    int (*flashRecord)(RecordWriter &out, const QString &line) = nullptr;
    int (*vicePageRecord)(RecordWriter &out, const QString &line) = nullptr;
    // FromParaTable: the editing record read back from the table's column 1;
    // the canvas label moved. Kinds that commit themselves use lines.
    void (*fromParaTable)(QStandardItemModel &model, QStringList &lines) = nullptr;
    // How the read-back ends: true when FromParaTable itself commits the line
    // into lines and fills the table again (the kinds whose read-back takes
    // the page lines); false leaves both to the apply dispatcher.
    bool readBackCommits = false;
    // CommitLine: the editing record's line put in place of the widget's line
    // in lines, or appended (putWidgetLine).
    void (*commitLine)(const QString &name, QStringList &lines) = nullptr;
    // FillParaTable of a copy of the editing record into paraModel.
    void (*fillParaTable)() = nullptr;
    // Restore: a canvas label below parent for the line; "" when it was
    // made, else the kind's error text with the slot (nothing was made).
    QString (*restore)(const QString &line, QWidget *parent) = nullptr;
    // VarControlLine of the line's record: its row of the variable-control
    // export, while variableControlListNumber names the widget's list. Null:
    // the line is copied as it stands.
    QString (*varControlLine)(const QString &line) = nullptr;
    // Paint: the preview of the editing record at design scale (a null or
    // empty image when there is nothing to draw). A kind's preview may adjust
    // the record it draws (the label raises H to its text).
    QImage (*paint)() = nullptr;
    // The common head of the editing record (its lock state is set through it).
    WidgetCommon &(*editHead)() = nullptr;

    // The canvas's preview of the line's record under rule (design scale),
    // after the page walks' adjustment of that record; the editing record is
    // not touched. True when the rule draws a preview and its condition
    // holds; the picture (null when the painter drew nothing) in image.
    bool (*linePreview)(const QString &line, PreviewRule rule, QImage *image) = nullptr;
    // The same of the editing record itself: what the preview changes in it stays.
    bool (*editPreview)(PreviewRule rule, QImage *image) = nullptr;
    // The lock commands' preview of the line's record under rule, as
    // linePreview's but with the lock adjustment first (kept in the record);
    // then lock stored in the record unless it is 0: the rewritten line, the
    // picture in image and *previewed true when the rule drew one.
    QString (*lockLine)(const QString &line, PreviewRule rule, uint16_t lock, QImage *image, bool *previewed) = nullptr;
    // The same of the editing record, without the walk adjustment (a slide
    // menu takes its axis from its direction); the lock is set through editHead.
    bool (*editLockPreview)(PreviewRule rule, QImage *image) = nullptr;
    // The line's record refreshed from the project's tables (a static text
    // from the static text table): the rewritten line, or a null text when
    // nothing changed. Null: the kind has no such refresh.
    QString (*refreshedLine)(const QString &line) = nullptr;
    // The same refresh of the editing record.
    void (*refreshEditRecord)() = nullptr;
    // The editing record's font size and encoding from its font file, where
    // the kind shows the file's; a font id without a file changes nothing.
    void (*editFontFromFile)() = nullptr;
    // The text of the editing record's field with that property-label key
    // (a number in its line form); empty when the kind has no such field.
    QString (*editFieldText)(const char *key) = nullptr;
    // The kinds that pair, beside the twelve: pure line roles that never
    // touch the editing record. BuildFacts of the line; the line through the
    // kind's reader and writer with its pairingLink set to link.
    BuildFacts (*buildFacts)(const QString &line) = nullptr;
    QString (*withPairingLink)(const QString &line, uint16_t link) = nullptr;
    // Build inputs (not among the twelve): the fonts and the pictures a
    // line's widget uses. Null for kinds that name none.
    FontUse (*fontUse)(const QString &line) = nullptr;
    PictureUse (*pictureUse)(const QString &line) = nullptr;

    // --- Texts by language ---
    // What the language-text region reads of a line; null for kinds that
    // keep no texts per language.
    LanguageTextUse (*languageTextUse)(const QString &line) = nullptr;
    // The line's text in the default language (its defaultText), and the
    // line with that text replaced; both null for kinds without it.
    struct DefaultTextRole {
        QString (*read)(const QString &line) = nullptr;
        QString (*replace)(const QString &line, const QString &text) = nullptr;
    };
    DefaultTextRole defaultText;

    // --- The placeholder picture of a page walk ---
    // The caption of the line's placeholder picture (the video's clip name),
    // drawn at the line's size into canvasScratchImage before its Restore;
    // empty: the blank 20 x 20 picture. Null: the kind shows no placeholder.
    QString (*placeholderText)(const QString &line) = nullptr;

    // --- Copy, paste and clone; the page preview ---
    // The editing record's multi-language flag (1: its texts are rows of the
    // page's language table). Null: the kind keeps no language rows.
    int (*editMultiLanguage)() = nullptr;
    // The paste's address rule on the editing record: the words its address
    // fields take from a first address, and those fields set from first.
    // Null: the kind's addresses are kept whatever the paste asks.
    int (*pasteAddressWords)() = nullptr;
    void (*assignPasteAddresses)(uint16_t first) = nullptr;
    // The line's picture in a page preview (design scale, drawn at X, Y);
    // null when the preview leaves the widget out. Null role: never drawn.
    QImage (*pagePreview)(const QString &line) = nullptr;

    // Next free write address (not among the twelve): the ranges the line's
    // widget claims, in the kind's counting order; a parameter address spans
    // at least the words its block touches. Null: the kind claims none.
    AddressSpans (*addressSpans)(const QString &line) = nullptr;

    // --- Exports ---
    // The serial command list's rows of the line's widget, in order; none
    // for a kind without a variable of its own. Null: no rows.
    SerialCommandCalls (*serialCommandRows)(int pagePosition, const QString &line) = nullptr;
    // The variable-control conversion reads the line through the kind's
    // reader and writer first ("read, written back, read again").
    bool varControlRereads = false;
    // The lists the conversion moves out of the line into the page's table.
    // Null: the kind has none.
    VarControlLists (*varControlLists)(const QString &line) = nullptr;

    // --- Apply dispatcher ---
    // The apply's preview of the editing record under rule, as editPreview
    // (what the preview changes in the record stays); *placeholder set when
    // the picture stands in for a file that cannot be read.
    bool (*applyPreview)(PreviewRule rule, QImage *image, bool *placeholder) = nullptr;
    // The editing record's text field with that property-label key takes
    // text; false when the kind has no such text field.
    bool (*setEditFieldText)(const char *key, const QString &text) = nullptr;
};

// --- Apply dispatcher --------------------------------------------------
// How the parameter table's apply (applyParaTableEdit) carries the table back
// into a kind: its branch as data, so the dispatcher names no kind.
// The preview's frame after an apply.
enum class ApplyFrame : uint8_t {
    Selected,  // the frame of a selected widget, whatever the lock state
    LockState, // the editing record's lock state as the frame mode
    None,      // no frame
};
// What the canvas label shows when the apply's preview condition fails.
enum class ApplyText : uint8_t {
    None,       // what it showed before
    Name,       // the record's name text
    ObjectName, // the widget name
};
// Who writes the widget's line into the page lines and fills the table again.
enum class ApplyLines : uint8_t {
    Dispatcher,          // the dispatcher commits and refills after the redraw
    KindThenCommitAgain, // FromParaTable did both; the dispatcher commits once more
    KindOnly,            // FromParaTable did both; nothing more
    KindThenDispatcher,  // FromParaTable did both before the preview; the dispatcher commits and refills again
    TwoPasses,           // FromParaTable; the preview's size into its rows; FromParaTable again; a refill
};
struct ApplyRules {
    // When the apply redraws: None never, IfCondition while the kind's
    // condition holds, Always.
    PreviewRule preview = PreviewRule::None;
    // W and H become the preview's size (not a placeholder's: a picture that
    // cannot be read keeps them).
    bool setsSize = false;
    ApplyFrame frame = ApplyFrame::Selected;
    ApplyText textWithoutPreview = ApplyText::None;
    ApplyLines lines = ApplyLines::Dispatcher;
    // The pre-read: column 1 of preReadRow into the editing record's text
    // field preReadKey before FromParaTable, logged as preReadLog + text when
    // preReadLog is set. -1: none.
    int preReadRow = -1;
    const char *preReadKey = nullptr;
    const char *preReadLog = nullptr;
    // TwoPasses: the rows that take the preview's W and H.
    int widthRow = -1;
    int heightRow = -1;
};

struct WidgetKind {
    const char *prefix;                    // "label", "Clock", ... as the names spell it
    int capacity;                          // slots of the two tables below
    QPointer<QLabel> *widgets;             // <kind>Widgets (widgets/slottables.h)
    uint8_t *selected;                     // <kind>Selected
    const char *kindWord;                  // the palette's word for a new widget ("Label")
    int addressWords;                      // words a new widget takes from the next free address
    const char *limitText;                 // shown when a clone or paste finds no free slot
    const char *restoreErrorText;          // Restore's text before the slot; "" makes Restore refuse silently
    int fieldBound;                        // the line reader's field bound in bytes (project/widgetline.h)
    bool touch;                            // touch kind (the others are display kinds)
    const PropertyLabelTable *labels;      // <kind>PropertyLabels
    const PropertyLabelTable *olderLabels; // the older edition's, where it differs (else the same)
    const KindFunctions *functions;        // null until the kind's roles land
    CanvasRules canvas;                    // how the canvas shows it
    KindBuild build = {};                  // where the compile puts the kind's records
    ResizeRules resize = {};               // how a resize on the canvas carries into the record

    ApplyRules apply = {}; // how the parameter table's apply carries into the record
    // The limit text goes untranslated into the "Message" box (showBlueInfo)
    // instead of a translated "Warning" box.
    bool limitInInfoBox = false;

    QString prefixText() const { return QString::fromLatin1(prefix); }
    // The label table of the running edition.
    const PropertyLabelTable &propertyLabels() const;
};

constexpr int widgetKindCount = 31;

// The rows in the main test order.
class WidgetKindList {
public:
    class iterator {
    public:
        explicit iterator(const WidgetKind *const *p) : at(p) {}
        const WidgetKind &operator*() const { return **at; }
        const WidgetKind *operator->() const { return *at; }
        iterator &operator++()
        {
            ++at;
            return *this;
        }
        bool operator!=(const iterator &other) const { return at != other.at; }
        bool operator==(const iterator &other) const { return at == other.at; }

    private:
        const WidgetKind *const *at;
    };

    explicit WidgetKindList(const WidgetKind *const *rows) : first(rows) {}
    iterator begin() const { return iterator(first); }
    iterator end() const { return iterator(first + widgetKindCount); }
    const WidgetKind &operator[](int i) const { return *first[i]; }

private:
    const WidgetKind *const *first;
};
WidgetKindList widgetKinds();

// The kind whose prefix the text (a widget name or a page line) begins with;
// null for a page line, an empty or a misspelled name.
const WidgetKind *kindOfName(const QString &nameOrLine);
// The kind with exactly this prefix; null when there is none.
const WidgetKind *kindByPrefix(const QString &prefix);
// The kind with exactly this palette word; null when there is none.
const WidgetKind *kindByWord(const QString &kindWord);
// True when the name begins (case-sensitively) with "Page" or a kind prefix.
bool isWidgetOrPageName(const QString &name);
// The property-label table of a kind prefix for the running edition; an empty
// table for anything else.
const PropertyLabelTable &propertyLabelsOfKind(const QString &prefix);

// Puts row in the place of the list entry with the same prefix and returns
// the entry it replaced (null when no entry has that prefix; then nothing
// changes). For stand-in kinds of tests; the caller puts the old row back.
const WidgetKind *replaceKindRow(const WidgetKind *row);
