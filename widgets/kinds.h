#pragma once
// The one table of the 31 widget kinds. Every operation that goes over kinds
// (create, paste, clone, select, move, show parameters, apply, compile, export,
// load, preview, delete) finds the kind of a widget name here and reaches the
// kind only through its row: the prefix, the tables, the messages, the roles
// (KindFunctions) and the rules by which the canvas, the resize, the apply and
// the compile treat it, as data.
//
// A kind is one unit: it defines its row (const WidgetKind <prefix>Kind),
// built with the named setters below, and its functions there; kinds.cpp
// holds only the ordered list of rows. Adding a kind is that unit and one
// entry in the list (docs/kinds.md).
//
// Kinds are found by the case-sensitive test whether a name begins with the
// prefix. No prefix begins another or "Page", so the order of the rows never
// changes the answer; it is kept as the editor's main test order. The canvas
// label "label_Show" begins with "label": callers that classify canvas labels
// exclude it first.

#include "project/widgetline.h"
#include "widgets/adjustment.h"

#include <QImage>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>
#include <functional>

class PropertyLabelTable;
class QStandardItemModel;
class QVariant;
class QWidget;
class RecordWriter;
struct CellEditorSpec;
struct NeedleAnimation;
struct ConstantTextRow;

// A row setter's body: the copy with one member changed.
template <class T, class M, class V>
constexpr T withMember(T copy, M T::*member, V value)
{
    copy.*member = value;
    return copy;
}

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

// --- Previews ---------------------------------------------------------------

// Whether an operation shows a kind's preview.
enum class PreviewRule : uint8_t {
    None,        // no preview in that operation
    IfCondition, // the kind's preview when its condition holds (no condition: always)
    Always,      // the kind's preview, its condition not asked
    Scratch,     // a copy of the canvas's scratch picture when it is wider than 32 pixels
};
// Who asks for a preview; a kind's painter may answer each differently.
enum class PreviewPurpose : uint8_t {
    Canvas,      // the canvas: restore, selection, click, current widget, resize, lock
    Apply,       // the apply dispatcher: a picture that stands in for a missing file says so
    PagePicture, // the page preview image
};
struct PreviewAsk {
    PreviewRule rule = PreviewRule::Always;
    PreviewPurpose purpose = PreviewPurpose::Canvas;
    // The line's record (read for the preview alone); null: the editing
    // record, which keeps what the preview changes in it (the label's H).
    const QString *line = nullptr;
    // Set: the line's record after the preview, written back.
    QString *lineAfter = nullptr;
};
struct Preview {
    bool drawn = false;       // the rule drew: the kind has a preview and its condition held
    QImage image;             // design scale; null when the painter drew nothing
    bool placeholder = false; // the picture stands in for a file that cannot be read
};

// --- Canvas rules -------------------------------------------------------------

// Where a selected, locked widget takes lockedWidgetStyle.
enum class LockedLook : uint8_t {
    FrameOnly,           // never: the preview's frame shows the lock
    StyleWithoutPreview, // when the operation draws no preview
    StyleAlways,         // as well as the framed preview
};
// How the canvas shows a kind. The selection highlight, the click on a single
// selected widget and the preview of the current widget each decide by these
// rules, so the canvas code names no kind. The defaults are those of a kind
// previewed while its picture or content is set (picturedCanvas).
struct CanvasRules {
    PreviewRule inSelection = PreviewRule::IfCondition;           // refreshSelectionHighlight
    LockedLook selectionLocked = LockedLook::StyleWithoutPreview; // refreshSelectionHighlight
    PreviewRule inClick = PreviewRule::IfCondition;               // clickWidget
    PreviewRule inCurrent = PreviewRule::IfCondition;             // renderWidgetPreview
    LockedLook currentLocked = LockedLook::StyleWithoutPreview;   // renderWidgetPreview
    bool currentFramed = true;                                    // renderWidgetPreview frames its picture
    bool currentLogsCancel = false;   // renderWidgetPreview clears the label first and logs "Cancel: " after
    bool cornerSelects = false;       // the rubber band takes it by its top-left corner, strictly inside
    const char *restoreLog = nullptr; // restoreAllWidgets logs it before each line of the kind
    // The lock commands take inCurrent for the current widget and inSelection
    // for a multi-selection, or Always there with this set.
    bool lockSelectionAlways = false;

    constexpr CanvasRules selection(PreviewRule rule, LockedLook locked) const
    {
        return withMember(withMember(*this, &CanvasRules::inSelection, rule), &CanvasRules::selectionLocked, locked);
    }
    constexpr CanvasRules click(PreviewRule rule) const { return withMember(*this, &CanvasRules::inClick, rule); }
    constexpr CanvasRules current(PreviewRule rule, LockedLook locked) const
    {
        return withMember(withMember(*this, &CanvasRules::inCurrent, rule), &CanvasRules::currentLocked, locked);
    }
    constexpr CanvasRules currentUnframed() const { return withMember(*this, &CanvasRules::currentFramed, false); }
    constexpr CanvasRules logsCancel() const { return withMember(*this, &CanvasRules::currentLogsCancel, true); }
    constexpr CanvasRules selectedByCorner() const { return withMember(*this, &CanvasRules::cornerSelects, true); }
    constexpr CanvasRules logsRestore(const char *text) const
    {
        return withMember(*this, &CanvasRules::restoreLog, text);
    }
    constexpr CanvasRules locksSelectionAlways() const
    {
        return withMember(*this, &CanvasRules::lockSelectionAlways, true);
    }
};

// The rule sets most kinds share.
// A preview while its picture or content is set.
constexpr CanvasRules picturedCanvas{};
// Painted from the record every time (label, number, textroll).
constexpr CanvasRules paintedCanvas = CanvasRules()
                                          .selection(PreviewRule::Always, LockedLook::FrameOnly)
                                          .click(PreviewRule::Always)
                                          .current(PreviewRule::Always, LockedLook::StyleWithoutPreview);
// No preview on the canvas at all.
constexpr CanvasRules picturelessCanvas = CanvasRules()
                                              .selection(PreviewRule::None, LockedLook::StyleWithoutPreview)
                                              .click(PreviewRule::None)
                                              .current(PreviewRule::None, LockedLook::StyleWithoutPreview);

// --- Resize rules -------------------------------------------------------------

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
    Paint,       // the kind's preview of the editing record
    IconPicture, // the Icon-folder picture named by the condition field
    Scratch,     // a copy of the canvas's scratch picture
};
struct ResizeRules {
    ResizeRule rule = ResizeRule::Plain;
    ResizeSource source = ResizeSource::Paint;
    // The condition: the field (a property-label key) is not empty; with
    // otherField, both are (or either is, with eitherField). Null: always.
    const char *field = nullptr;
    const char *otherField = nullptr;
    bool eitherField = false;
    const char *olderField = nullptr; // the older edition's condition field where it differs
    const char *sizeField = nullptr;  // see LabelSizeThenSized, SizedWithField
    const char *log = nullptr;        // logged after the picture was taken: "%name" and "%slot" replaced

    constexpr ResizeRules() = default;
    constexpr explicit ResizeRules(ResizeRule how) : rule(how) {}
    constexpr ResizeRules from(ResizeSource s) const { return withMember(*this, &ResizeRules::source, s); }
    constexpr ResizeRules whileSet(const char *key) const { return withMember(*this, &ResizeRules::field, key); }
    constexpr ResizeRules whileBothSet(const char *key, const char *other) const
    {
        return withMember(whileSet(key), &ResizeRules::otherField, other);
    }
    constexpr ResizeRules whileEitherSet(const char *key, const char *other) const
    {
        return withMember(whileBothSet(key, other), &ResizeRules::eitherField, true);
    }
    constexpr ResizeRules olderWhileSet(const char *key) const
    {
        return withMember(*this, &ResizeRules::olderField, key);
    }
    constexpr ResizeRules sizeWhileSet(const char *key) const
    {
        return withMember(*this, &ResizeRules::sizeField, key);
    }
    constexpr ResizeRules logs(const char *text) const { return withMember(*this, &ResizeRules::log, text); }
};

// --- Apply rules --------------------------------------------------------------

// How the parameter table's apply (applyParaTableEdit) carries the table back
// into a kind: FromParaTable, the redraw below, then the kind's CommitLine and
// FillParaTable. The preview's frame after an apply:
enum class ApplyFrame : uint8_t {
    Selected,  // the frame of a selected widget, whatever the lock state
    LockState, // the editing record's lock state as the frame mode
    None,      // no frame
};
// What the canvas label shows when the apply's preview condition fails.
enum class ApplyText : uint8_t {
    None,       // what it showed before
    ObjectName, // the widget name
    Name,       // the record's name
};
struct ApplyRules {
    PreviewRule preview = PreviewRule::None; // None never redraws, IfCondition while the condition holds
    bool setsSize = false;                   // W and H become the preview's size (not a placeholder's)
    ApplyFrame frame = ApplyFrame::Selected;
    ApplyText textWithoutPreview = ApplyText::None;
    // What the preview changed in W and H stays (the number's glyph height);
    // otherwise the typed size comes back after the preview.
    bool paintedSizeStays = false;

    constexpr ApplyRules redraws(PreviewRule rule) const { return withMember(*this, &ApplyRules::preview, rule); }
    constexpr ApplyRules takesPreviewSize() const { return withMember(*this, &ApplyRules::setsSize, true); }
    constexpr ApplyRules framed(ApplyFrame f) const { return withMember(*this, &ApplyRules::frame, f); }
    constexpr ApplyRules keepsPaintedSize() const { return withMember(*this, &ApplyRules::paintedSizeStays, true); }
    constexpr ApplyRules showsWithoutPreview(ApplyText text) const
    {
        return withMember(*this, &ApplyRules::textWithoutPreview, text);
    }
};

// --- The compile ----------------------------------------------------------------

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

    // A display or a touch kind's records in that page pass.
    static constexpr KindBuild display(uint8_t pass) { return KindBuild{pass, BuildPart::Display}; }
    static constexpr KindBuild touch(uint8_t pass) { return KindBuild{pass, BuildPart::Touch}; }
    constexpr KindBuild host(uint8_t step) const { return withMember(*this, &KindBuild::hostStep, step); }
    // Paired with a host by the pre-pass, and in the vice section by rule.
    constexpr KindBuild pairs(ViceRule rule) const
    {
        return withMember(withMember(*this, &KindBuild::pairable, true), &KindBuild::vice, rule);
    }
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

    // A run of pictures after the given singles.
    static PictureUse range(const QString &first, const QString &last, IconMessageRow rule,
                            const QStringList &singles = {}, int format = 16)
    {
        PictureUse use;
        use.singles = singles;
        use.hasRange = true;
        use.firstIcon = first;
        use.lastIcon = last;
        use.formatCode = format;
        use.messages = rule;
        return use;
    }
};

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

// What the C header's define of a widget names: its widget name, its Name
// and the variable address the host reads or writes.
struct HeaderDefine {
    QString widgetName;
    QString name;
    uint16_t address = 0;
};

// --- Roles --------------------------------------------------------------------

// A kind's roles in their registry form, one fixed signature each. A kind's
// unit builds this from its kit and typed functions with KindRoles
// (widgets/kindkit.h); a null member is a role the kind does not have.
// <kind>EditRecord is the kind's editing record: the widget last created,
// selected (its line loaded) or edited.
struct KindFunctions {
    // --- The line and the editing record ---
    // FreeSlot: lowest free slot, -1 when every slot is taken.
    int (*freeSlot)() = nullptr;
    // New: a canvas label below parent from the new-widget rectangle and the
    // editing record filled with the new widget; 1, or 0 when no slot is
    // free (then nothing changes). arg is the palette's creation choice (the
    // label's static-text flag: 0 or 1); kinds without one ignore it.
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
    // The common head of the editing record (its lock state is set through it).
    WidgetCommon &(*editHead)() = nullptr;
    // The text of the editing record's field with that property-label key
    // (a number in decimal); empty when the kind has no such field.
    QString (*editFieldText)(const char *key) = nullptr;
    // CommitLine: the editing record's line in place of the widget's line in
    // lines, or appended.
    void (*commitLine)(const QString &name, QStringList &lines) = nullptr;
    // Restore: a canvas label below parent for the line; "" when it was
    // made, else the kind's error text with the slot (nothing was made).
    QString (*restore)(const QString &line, QWidget *parent) = nullptr;

    // --- The parameter table ---
    // FillParaTable of a copy of the editing record into paraModel.
    void (*fillParaTable)() = nullptr;
    // FromParaTable: the editing record read back from the table's column 1;
    // the canvas label moved. The apply dispatcher commits and refills.
    void (*fromParaTable)(QStandardItemModel &model) = nullptr;
    // The editor a double-click on that row of the editing record's table
    // opens; null for a row that opens nothing (then or while its condition
    // fails: the cell is typed in place).
    const CellEditorSpec *(*cellEditor)(int row) = nullptr;
    // The line's record refreshed from the project's tables (a static text
    // from the static text table): the rewritten line, or a null text when
    // nothing changed; and the same refresh of the editing record.
    QString (*refreshedLine)(const QString &line) = nullptr;
    void (*refreshEditRecord)() = nullptr;
    // Showing the parameters: the editing record's font size and encoding
    // from its font file, where the kind shows the file's.
    void (*editFontFromFile)() = nullptr;

    // --- The preview ---
    // The kind's preview as ask says (Paint of the editing record, or of a
    // line's record); not drawn for a kind without one or a rule that fails.
    Preview (*preview)(const PreviewAsk &ask) = nullptr;

    // --- The compile ---
    // FlashRecord, VicePageRecord: the record of the line written into out;
    // the record's length in bytes. Range problems go to compileErrorLog.
    int (*flashRecord)(RecordWriter &out, const QString &line) = nullptr;
    int (*vicePageRecord)(RecordWriter &out, const QString &line) = nullptr;
    // The kinds that pair: BuildFacts of the line; the line through the
    // kind's reader and writer with its pairingLink set to link.
    BuildFacts (*buildFacts)(const QString &line) = nullptr;
    QString (*withPairingLink)(const QString &line, uint16_t link) = nullptr;
    // The fonts and pictures a line's widget uses; null for kinds that name none.
    FontUse (*fontUse)(const QString &line) = nullptr;
    PictureUse (*pictureUse)(const QString &line) = nullptr;
    // What the language-text region reads of a line (a kind whose row keeps
    // language texts).
    LanguageTextUse (*languageTextUse)(const QString &line) = nullptr;
    // The turned frames the build renders for a line's widget (a picture
    // turned about its pivot, one frame per angle step: the needle
    // animation table of flashbuild/buildstate.h): true with the candidate
    // filled (its frame numbers not yet given); false for none.
    bool (*turnedFrames)(const QString &line, NeedleAnimation *candidate) = nullptr;
    // The line's text in the default language (its defaultText), and the
    // line with that text replaced; both null for kinds without it.
    struct DefaultTextRole {
        QString (*read)(const QString &line) = nullptr;
        QString (*replace)(const QString &line, const QString &text) = nullptr;
    };
    DefaultTextRole defaultText;
    // The row of Constant_text.csv the line's widget holds (a static text
    // with a constant number): true with row filled; null or false for none.
    bool (*constantTextRow)(const QString &line, ConstantTextRow *row) = nullptr;

    // --- Addresses ---
    // The paste's address rule on the editing record: the words its address
    // fields take from a first address, and those fields set from first.
    // Null: the kind's addresses are kept whatever the paste asks.
    int (*pasteAddressWords)() = nullptr;
    void (*assignPasteAddresses)(uint16_t first) = nullptr;
    // Next free write address: the ranges the line's widget claims, in the
    // kind's counting order; a parameter address spans at least the words
    // its block touches. Null: the kind claims none.
    AddressSpans (*addressSpans)(const QString &line) = nullptr;

    // --- Exports ---
    // VarControlLine of the line's record: its row of the variable-control
    // export, while variableControlListNumber names the widget's list. Null:
    // the line is copied as it stands.
    QString (*varControlLine)(const QString &line) = nullptr;
    // <kind>_VariableListRows: the widget's complete rows appended to the one
    // list its kind writes to (DisplayWidget.csv or TouchWidget.csv).
    void (*variableListRows)(int pagePosition, const QString &line, QStringList &displayRows,
                             QStringList &touchRows) = nullptr;
    // The C header's define of the line's widget; false when it gets none (a
    // static text).
    bool (*headerDefine)(const QString &line, HeaderDefine *define) = nullptr;
    // The serial command list's rows of the line's widget, in order; none
    // for a kind without a variable of its own. Null: no rows.
    SerialCommandCalls (*serialCommandRows)(int pagePosition, const QString &line) = nullptr;
    // The variable-control conversion reads the line through the kind's
    // reader and writer first ("read, written back, read again").
    bool varControlRereads = false;
    // The lists the conversion moves out of the line into the page's table.
    // Null: the kind has none.
    VarControlLists (*varControlLists)(const QString &line) = nullptr;
};

// --- The row --------------------------------------------------------------------

struct WidgetKind {
    const char *prefix = nullptr;                    // "label", "Clock", ... as the names spell it
    const char *kindWord = nullptr;                  // the palette's word for a new widget ("Label")
    int capacity = 0;                                // slots of the two tables below
    QPointer<QLabel> *widgets = nullptr;             // <kind>Widgets (widgets/slottables.h)
    uint8_t *selected = nullptr;                     // <kind>Selected
    int addressWords = 0;                            // words a new widget takes from the next free address
    const char *limitText = nullptr;                 // shown when a clone or paste finds no free slot
    bool limitInInfoBox = false;                     // that text untranslated in a "Message" box, not a "Warning"
    const char *restoreErrorText = nullptr;          // Restore's text before the slot; "" makes Restore refuse silently
    int fieldBound = shortFieldBound;                // the line reader's field bound in bytes (project/widgetline.h)
    bool touch = false;                              // touch kind (the others are display kinds)
    const PropertyLabelTable *labels = nullptr;      // <kind>PropertyLabels
    const PropertyLabelTable *olderLabels = nullptr; // the older edition's
    const KindFunctions *functions = nullptr;        // null until the kind's roles land
    CanvasRules canvas;                              // how the canvas shows it
    KindBuild build;                                 // where the compile puts its records
    ResizeRules resize;                              // how a resize on the canvas carries into the record
    ApplyRules apply;                                // how the parameter table's apply carries into the record
    // The C header's define head after "#define  " ("_LABEL_PAGE"); null: the
    // kind gets no define.
    const char *headerDefineHead = nullptr;
    // False for a kind that adds no rows to the variable lists (popbox).
    bool hasVariableRows = true;
    // False for a kind that adds no rows to the serial command list (button).
    bool hasSerialCommandRows = true;
    // Its texts are rows of the page's language table, named by the widget
    // (label, textroll): created, pasted, cloned and deleted with it, and
    // read by the build through the languageTextUse role.
    bool languageRows = false;
    // W and H follow fields of the kind's own (the QR code's square of its
    // size steps): New, the table's read-back and the preview set them,
    // whatever a drawn, typed or kept rectangle says; X and Y are the
    // common ones.
    bool sizeFromFields = false;
    // The parts the widget adjustment dialog places (widgets/adjustment.h).
    const AdjustmentRow *adjustmentRows = nullptr;
    int adjustmentRowCount = 0;

    constexpr WidgetKind() = default;
    constexpr WidgetKind(const char *kindPrefix, const char *paletteWord) : prefix(kindPrefix), kindWord(paletteWord) {}

    // The slot table: capacity canvas labels and their selected flags.
    constexpr WidgetKind slotTable(int slotCount, QPointer<QLabel> *slotLabels, uint8_t *flags) const
    {
        return withMember(
            withMember(withMember(*this, &WidgetKind::capacity, slotCount), &WidgetKind::widgets, slotLabels),
            &WidgetKind::selected, flags);
    }
    constexpr WidgetKind takesAddressWords(int words) const
    {
        return withMember(*this, &WidgetKind::addressWords, words);
    }
    constexpr WidgetKind limitMessage(const char *text) const
    {
        return withMember(*this, &WidgetKind::limitText, text);
    }
    constexpr WidgetKind limitMessageInInfoBox(const char *text) const
    {
        return withMember(limitMessage(text), &WidgetKind::limitInInfoBox, true);
    }
    constexpr WidgetKind restoreError(const char *text) const
    {
        return withMember(*this, &WidgetKind::restoreErrorText, text);
    }
    constexpr WidgetKind readerBound(int bytes) const { return withMember(*this, &WidgetKind::fieldBound, bytes); }
    constexpr WidgetKind touchKind() const { return withMember(*this, &WidgetKind::touch, true); }
    // The label tables of both editions (one table: the same in both).
    constexpr WidgetKind labelTables(const PropertyLabelTable *table, const PropertyLabelTable *older = nullptr) const
    {
        return withMember(withMember(*this, &WidgetKind::labels, table), &WidgetKind::olderLabels,
                          older ? older : table);
    }
    constexpr WidgetKind roles(const KindFunctions *f) const { return withMember(*this, &WidgetKind::functions, f); }
    constexpr WidgetKind canvasRules(const CanvasRules &rules) const
    {
        return withMember(*this, &WidgetKind::canvas, rules);
    }
    constexpr WidgetKind compiled(const KindBuild &rules) const { return withMember(*this, &WidgetKind::build, rules); }
    constexpr WidgetKind resizeRules(const ResizeRules &rules) const
    {
        return withMember(*this, &WidgetKind::resize, rules);
    }
    constexpr WidgetKind applyRules(const ApplyRules &rules) const
    {
        return withMember(*this, &WidgetKind::apply, rules);
    }
    constexpr WidgetKind headerDefine(const char *head) const
    {
        return withMember(*this, &WidgetKind::headerDefineHead, head);
    }
    constexpr WidgetKind withoutVariableRows() const { return withMember(*this, &WidgetKind::hasVariableRows, false); }
    constexpr WidgetKind withoutSerialCommandRows() const
    {
        return withMember(*this, &WidgetKind::hasSerialCommandRows, false);
    }
    constexpr WidgetKind keepsLanguageTexts() const { return withMember(*this, &WidgetKind::languageRows, true); }
    constexpr WidgetKind sizedByFields() const { return withMember(*this, &WidgetKind::sizeFromFields, true); }
    template <int N>
    constexpr WidgetKind adjustments(const AdjustmentRow (&rows)[N]) const
    {
        return withMember(withMember(*this, &WidgetKind::adjustmentRows, &rows[0]), &WidgetKind::adjustmentRowCount, N);
    }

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
// The same, only when the kind's roles have landed (functions set).
const WidgetKind *landedKindOfName(const QString &nameOrLine);
// The kind with exactly this prefix; null when there is none.
const WidgetKind *kindByPrefix(const QString &prefix);
// The kind with exactly this palette word; null when there is none.
const WidgetKind *kindByWord(const QString &kindWord);
// True when the name begins (case-sensitively) with "Page" or a kind prefix.
bool isWidgetOrPageName(const QString &name);
// The property-label table of a kind prefix for the running edition; an empty
// table for anything else.
const PropertyLabelTable &propertyLabelsOfKind(const QString &prefix);
// The rows of Constant_text.csv the widgets among the page lines hold (the
// kinds' constantTextRow role), in the lines' order.
QVector<ConstantTextRow> constantTextRowsOf(const QStringList &lines);
// True when the widget name's kind keeps rows in the page's language table
// (WidgetKind::languageRows).
bool keepsLanguageRows(const QString &widgetName);

// The roles a kind's row declares it must have but lacks, for a kind with a
// flash record: "variableListRows", "headerDefine", "serialCommandRows" and
// "languageTextUse".
// Empty when complete.
QStringList missingRoles(const WidgetKind &kind);

// Puts row in the place of the list entry with the same prefix and returns
// the entry it replaced (null when no entry has that prefix; then nothing
// changes). For stand-in kinds of tests; the caller puts the old row back.
const WidgetKind *replaceKindRow(const WidgetKind *row);
