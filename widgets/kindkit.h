#pragma once
// The kind kit. A widget kind declares its page-file line once, as an ordered
// table of fields (FieldSpec: form, terminator, empty value, table row and
// the row's cell editor), and the kit derives what every kind shares: the
// line writer and reader, FreeSlot, New, CommitLine, Restore, FillParaTable,
// FromParaTable, VarControlLine and the preview (KindKit), and the registry
// form of all roles (KindRoles). What a table cannot say is a hook of the
// kind (KindHooks); the kit names no kind. docs/kinds.md is the checklist of
// a kind's unit; tests/support/testkind.cpp is a complete small example.
//
// The shape of a unit (foo.h / foo.cpp), plus &fooKind in widgets/kinds.cpp:
//   struct FooRecord : WidgetCommon { uint16_t writeAddr = 0xFFFF; ... };   // foo.h
//   extern FooRecord fooEditRecord;
//   extern const KindKit<FooRecord> fooKit;
//   inline QString foo_ToCfgLine(const FooRecord &r) { return fooKit.toCfgLine(r); }   // and the others
//
//   const FieldSpec fooFields[] = {            // foo.cpp, in line order
//       field<&FooRecord::writeAddr>(LineForm::Hex4).row(1, "writeAddr"),
//       field<&FooRecord::fontID>(LineForm::Decimal).row(2, "fontID", Shown::FontFile).opens(CellEditor::Font),
//       ...
//       field<&FooRecord::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
//       field<&FooRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
//   };
//   KindHooks<FooRecord> fooHooks() { KindHooks<FooRecord> h; h.preview = ...; return h; }
//   const KindKit<FooRecord> fooKit(fooKind, fooEditRecord, fooFields, fooHooks());
//   const KindFunctions fooFunctions = KindRoles<fooKit>().flashRecord<foo_FlashRecord>()...functions();
//   const WidgetKind fooKind = WidgetKind("foo", "Foo").slotTable(...)...roles(&fooFunctions);
// Record members keep their defaults where the line does not set them; a
// reader sets every field of the table. A kind that pairs gives its
// pairingLink field the form LineForm::PairingLink and marks its host
// picture, static-text flag and static-text number with .buildFact(...);
// KindRoles then derives buildFacts and withPairingLink.
//
// Every role runs on the GUI thread. Line readers never fail.

#include "foundation/fontbin.h"
#include "foundation/valuenames.h"
#include "project/widgetline.h"
#include "widgets/celleditors.h"
#include "widgets/kindcontext.h"
#include "widgets/kinds.h"
#include "widgets/linememo.h"

#include <QImage>
#include <QRect>
#include <QStandardItemModel>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <array>
#include <limits>
#include <type_traits>
#include <utility>

class PropertyLabelTable;

// --- Field table --------------------------------------------------------

// Which editions have a field (the older one lacks some or reads them otherwise).
enum class FieldEditions : uint8_t { Both, NewerOnly, OlderOnly };

// How a parameter-table row shows its field, and how its text goes back into
// the line.
enum class Shown : uint8_t {
    AsLine,        // the field's text as the line writes it; back unchanged
    DecodedText,   // a HexText field's decoded text; back as "*Hex:" text
    Word,          // words()[number], entry 0 when the number is beyond the list;
                   // back: the index of the exact non-empty word, 0 for any other text
    FontFile,      // the last listed font file of the project whose id is the number
                   // ("" for none); back: the id of the first listed file of that
                   // name, 0 for any other text
    FirstFontFile, // as FontFile, but the first listed file of the id: the one
                   // the preview and the build take
    OfRecord,      // showOf(record): a value other fields decide; back: lineOf(record before
                   // the read-back, shown text)
};

// What the table read-back writes for a field that no row shows.
enum class NoRow : uint8_t {
    Empty,      // an empty field (it reads as its empty value)
    Fixed,      // noRowText
    FromRecord, // the editing record's value in its line form (the lock always is)
    RowCount,   // "1" when the table has at least noRowCount rows, else "0"
};

// A field the compile's BuildFacts take (the pairingLink is the field of
// form LineForm::PairingLink).
enum class BuildFact : uint8_t {
    None,
    HostPicture,    // hostCondition: the text is not empty
    StaticText,     // staticText
    ConstantNumber, // constantNumber
};

// One field of a kind's line: a record member, its line form and terminator,
// its empty value, its editions and its parameter-table row. Built with
// field<&Record::member>(form, end) and the chained setters below.
struct FieldSpec {
    FieldValue (*get)(const WidgetCommon &record) = nullptr;
    void (*set)(WidgetCommon &record, const FieldValue &value) = nullptr; // cut to the member's width
    bool textMember = false;
    // The numbers an integer member holds. A digits-only (Decimal) field of
    // a signed member is clamped to them when read; the others keep the low
    // bits the member holds.
    int64_t lowest = 0;
    int64_t highest = 0;
    LineForm form = LineForm::Text;
    FieldEnd end = FieldEnd::Comma;
    // What the writer puts after the field (the last field's is ";" anyway).
    char separator = ',';
    int64_t emptyNumber = 0;         // see decodeField
    const char *emptyText = nullptr; // UTF-8
    FieldEditions editions = FieldEditions::Both;

    int rowPosition = -1;              // place among the rows (0 first); -1: no row
    const char *key = nullptr;         // key of the row in the kind's property-label table
    const char *labelSuffix = nullptr; // appended to the key's label (rows of one key told apart: "writeAddr0")
    Shown shown = Shown::AsLine;
    const QStringList &(*words)() = nullptr; // Shown::Word
    NoRow noRow = NoRow::Empty;
    const char *noRowText = nullptr;
    BuildFact fact = BuildFact::None;
    // Shown::OfRecord
    QString (*showOf)(const WidgetCommon &record) = nullptr;
    QString (*lineOf)(const WidgetCommon &before, const QString &shownText) = nullptr;
    // Rows that stand only for some records: null, or false hides the row
    // for this record (the rows after it move up).
    bool (*rowCondition)(const WidgetCommon &record) = nullptr;
    int noRowCount = 0; // NoRow::RowCount
    // The table's read-back takes a ":" in the row's text (a web address):
    // a field after the head may hold one, only "," ";" and line breaks
    // would shift the line.
    bool colonsAllowed = false;
    bool commasAllowed = false; // the same for ",", in a field that only ";" ends
    // What a double-click on the field's row opens (widgets/celleditors.h).
    CellEditorSpec editor;

    constexpr FieldSpec emptyIs(int64_t number) const
    {
        FieldSpec f = *this;
        f.emptyNumber = number;
        return f;
    }
    constexpr FieldSpec emptyIs(const char *text) const
    {
        FieldSpec f = *this;
        f.emptyText = text;
        return f;
    }
    // The writer puts separator after the field in place of "," (a line
    // with ";" inside it); the reader's end says what ends it.
    constexpr FieldSpec followedBy(char fieldSeparator) const
    {
        FieldSpec f = *this;
        f.separator = fieldSeparator;
        return f;
    }
    constexpr FieldSpec newerOnly() const
    {
        FieldSpec f = *this;
        f.editions = FieldEditions::NewerOnly;
        return f;
    }
    constexpr FieldSpec olderOnly() const
    {
        FieldSpec f = *this;
        f.editions = FieldEditions::OlderOnly;
        return f;
    }
    // The field's row: position among the rows, key, shown form. A key the
    // kind's label table lacks is the row's label in both languages (the
    // fixed Chinese labels of some rows).
    constexpr FieldSpec row(int position, const char *rowKey, Shown how = Shown::AsLine) const
    {
        FieldSpec f = *this;
        f.rowPosition = position;
        f.key = rowKey;
        f.shown = how;
        return f;
    }
    // The row's label is the key's label followed by suffix.
    constexpr FieldSpec labelled(const char *suffix) const
    {
        FieldSpec f = *this;
        f.labelSuffix = suffix;
        return f;
    }
    constexpr FieldSpec wordRow(int position, const char *rowKey, const QStringList &(*wordList)()) const
    {
        FieldSpec f = row(position, rowKey, Shown::Word);
        f.words = wordList;
        return f;
    }
    // A row whose shown text depends on the whole record (Shown::OfRecord).
    constexpr FieldSpec recordRow(int position, const char *rowKey, QString (*showFn)(const WidgetCommon &),
                                  QString (*lineFn)(const WidgetCommon &, const QString &)) const
    {
        FieldSpec f = row(position, rowKey, Shown::OfRecord);
        f.showOf = showFn;
        f.lineOf = lineFn;
        return f;
    }
    constexpr FieldSpec mayHoldColons() const
    {
        FieldSpec f = *this;
        f.colonsAllowed = true;
        return f;
    }
    // The read-back takes a "," in the row's text too: a field that only
    // ";" ends (FieldEnd::Semicolon) holds a list of its own.
    constexpr FieldSpec mayHoldCommas() const
    {
        FieldSpec f = *this;
        f.commasAllowed = true;
        return f;
    }
    // Without a row, the read-back writes text, or the record's own value.
    constexpr FieldSpec fixedWithoutRow(const char *text) const
    {
        FieldSpec f = *this;
        f.noRow = NoRow::Fixed;
        f.noRowText = text;
        return f;
    }
    constexpr FieldSpec keptWithoutRow() const
    {
        FieldSpec f = *this;
        f.noRow = NoRow::FromRecord;
        return f;
    }
    // The field is one of the compile's BuildFacts.
    constexpr FieldSpec buildFact(BuildFact what) const
    {
        FieldSpec f = *this;
        f.fact = what;
        return f;
    }
    // The row stands only while condition(record) holds (see fieldIsOne).
    constexpr FieldSpec rowWhile(bool (*condition)(const WidgetCommon &)) const
    {
        FieldSpec f = *this;
        f.rowCondition = condition;
        return f;
    }
    // What the row's double-click opens: a chooser (CellEditor::Font,
    // ConstantText, ImageFormat, Page), an option menu, the first count
    // alignments, a colour dialog with its title, a numbered picture of a
    // folder, or the language editor while a condition holds.
    constexpr FieldSpec opens(CellEditor chooser) const { return opens(cellEditor(chooser)); }
    constexpr FieldSpec opens(OptionMenu menu) const { return opens(optionEditor(menu)); }
    constexpr FieldSpec opens(const CellEditorSpec &editor) const
    {
        FieldSpec f = *this;
        f.editor = editor;
        return f;
    }
    // The font chooser that takes only a GBK font (gbkFontEditor).
    constexpr FieldSpec opensGbkFont() const { return opens(gbkFontEditor()); }
    constexpr FieldSpec opensAlignments(int count) const { return opens(alignmentEditor(count)); }
    constexpr FieldSpec opensColour(const char *title) const { return opens(colourEditor(title)); }
    constexpr FieldSpec opensPicture(const char *folder, IconEnd end = IconEnd::None,
                                     const char *otherEndKey = nullptr) const
    {
        return opens(pictureEditor(folder, end, otherEndKey));
    }
    constexpr FieldSpec opensLanguageEditorWhile(bool (*condition)(const WidgetCommon &)) const
    {
        return opens(languageEditor(condition));
    }
    // The widget adjustment dialog: with the request "name" + suffix, or in
    // a mode with the widget's line (see adjustmentEditor).
    constexpr FieldSpec opensAdjustment(const char *suffix) const { return opens(adjustmentEditor(suffix)); }
    constexpr FieldSpec opensAdjustment(int mode, AdjustBackground background = AdjustBackground::Kept,
                                        const char *pageKey = nullptr) const
    {
        return opens(adjustmentEditor(mode, background, pageKey));
    }
    // The control-mode list dialog for the item of this row.
    constexpr FieldSpec opensControlModeList() const { return opens(CellEditor::ControlModeList); }
    // The row's editor opens only while condition(editing record) holds;
    // otherwise the double-click opens nothing (see fieldIsSet).
    constexpr FieldSpec openedWhile(bool (*condition)(const WidgetCommon &)) const
    {
        FieldSpec f = *this;
        f.editor.when = condition;
        return f;
    }
    // While condition(editing record) holds, a double-click on the row opens
    // nothing and the cell cannot be typed into.
    constexpr FieldSpec shutWhile(bool (*condition)(const WidgetCommon &)) const
    {
        FieldSpec f = *this;
        f.editor.shutWhen = condition;
        return f;
    }
    // An option row on which choosing word first empties the Data cell of
    // table row `row` (a choice that rules another row out).
    constexpr FieldSpec choiceEmptiesRow(const char *word, int row) const
    {
        FieldSpec f = *this;
        f.editor.emptyingChoice = word;
        f.editor.emptiedRow = row;
        return f;
    }
    // Without a row, the read-back writes whether the table is that long: a
    // flag that a conditional row stands for (NoRow::RowCount).
    constexpr FieldSpec flagWithoutRow(int rowCount) const
    {
        FieldSpec f = *this;
        f.noRow = NoRow::RowCount;
        f.noRowCount = rowCount;
        return f;
    }
};

namespace kitdetail {
template <class P>
struct MemberPointer;
template <class C, class T>
struct MemberPointer<T C::*> {
    using Class = C;
    using Type = T;
};

template <auto M>
FieldValue getField(const WidgetCommon &record)
{
    using P = MemberPointer<decltype(M)>;
    const auto &r = static_cast<const typename P::Class &>(record);
    FieldValue v;
    if constexpr (std::is_same<typename P::Type, QString>::value) v.text = r.*M;
    else v.number = static_cast<int64_t>(r.*M);
    return v;
}

template <auto M>
void setField(WidgetCommon &record, const FieldValue &value)
{
    using P = MemberPointer<decltype(M)>;
    auto &r = static_cast<typename P::Class &>(record);
    if constexpr (std::is_same<typename P::Type, QString>::value) r.*M = value.text;
    else // the low bits that the member holds
        r.*M = static_cast<typename P::Type>(static_cast<uint64_t>(value.number));
}
template <auto M, int I>
FieldValue getElement(const WidgetCommon &record)
{
    using P = MemberPointer<decltype(M)>;
    FieldValue v;
    v.number = static_cast<int64_t>((static_cast<const typename P::Class &>(record).*M)[I]);
    return v;
}

template <auto M, int I>
void setElement(WidgetCommon &record, const FieldValue &value)
{
    using P = MemberPointer<decltype(M)>;
    auto &element = (static_cast<typename P::Class &>(record).*M)[I];
    element = static_cast<std::decay_t<decltype(element)>>(static_cast<uint64_t>(value.number));
}

// Element I of a list of texts: "" past the list's end; setting it first
// fills the list up to I with empty texts.
template <auto M, int I>
FieldValue getListText(const WidgetCommon &record)
{
    using P = MemberPointer<decltype(M)>;
    FieldValue v;
    v.text = (static_cast<const typename P::Class &>(record).*M).value(I);
    return v;
}

template <auto M, int I>
void setListText(WidgetCommon &record, const FieldValue &value)
{
    using P = MemberPointer<decltype(M)>;
    QStringList &list = static_cast<typename P::Class &>(record).*M;
    while (list.size() <= I) list.append(QString());
    list[I] = value.text;
}

template <class T>
constexpr void holdRange(FieldSpec &f)
{
    f.lowest = static_cast<int64_t>(std::numeric_limits<T>::min());
    f.highest = static_cast<int64_t>(std::numeric_limits<T>::max());
}
} // namespace kitdetail

// The field of record member M (a member of the kind's record or of its
// WidgetCommon head): u8, u16, i16, u32 (or another integer) or QString.
template <auto M>
constexpr FieldSpec field(LineForm form, FieldEnd end = FieldEnd::Comma)
{
    using P = kitdetail::MemberPointer<decltype(M)>;
    static_assert(std::is_base_of<WidgetCommon, typename P::Class>::value, "a record begins with WidgetCommon");
    static_assert(std::is_same<typename P::Type, QString>::value || std::is_integral<typename P::Type>::value,
                  "a field is an integer or a text");
    FieldSpec f;
    f.get = &kitdetail::getField<M>;
    f.set = &kitdetail::setField<M>;
    f.textMember = std::is_same<typename P::Type, QString>::value;
    if constexpr (std::is_integral<typename P::Type>::value) kitdetail::holdRange<typename P::Type>(f);
    f.form = form;
    f.end = end;
    return f;
}

// The field of element I of record member M: an array of integers (a
// kind's list of pairs), or a QStringList (a kind's list of items, which
// may hold more or fewer texts than the line has fields).
template <auto M, int I>
constexpr FieldSpec field(LineForm form, FieldEnd end = FieldEnd::Comma)
{
    using P = kitdetail::MemberPointer<decltype(M)>;
    static_assert(std::is_base_of<WidgetCommon, typename P::Class>::value, "a record begins with WidgetCommon");
    FieldSpec f;
    if constexpr (std::is_same<typename P::Type, QStringList>::value) {
        static_assert(I >= 0, "an element of the list");
        f.get = &kitdetail::getListText<M, I>;
        f.set = &kitdetail::setListText<M, I>;
        f.textMember = true;
    } else {
        static_assert(I >= 0 && I < int(std::tuple_size<typename P::Type>::value), "an element of the array");
        f.get = &kitdetail::getElement<M, I>;
        f.set = &kitdetail::setElement<M, I>;
        kitdetail::holdRange<typename P::Type::value_type>(f);
    }
    f.form = form;
    f.end = end;
    return f;
}

// A row condition (FieldSpec::rowWhile): record member M is 1.
template <auto M>
bool fieldIsOne(const WidgetCommon &record)
{
    return kitdetail::getField<M>(record).number == 1;
}

// A row or editor condition: the text member M is not empty.
template <auto M>
bool fieldIsSet(const WidgetCommon &record)
{
    return !kitdetail::getField<M>(record).text.isEmpty();
}

// "Disable", "Enable": the words of a 0/1 flag shown as a switch (Shown::Word).
const QStringList &enableWords();

namespace kitdetail {
template <auto Addresses, auto Values, size_t... I>
constexpr std::array<FieldSpec, sizeof...(I)> writePairs(int firstRow, FieldEnd end, std::index_sequence<I...>)
{
    constexpr const char *indexes[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // Even entries the addresses (an address that may be absent: empty is
    // 0xFFFF), odd ones their values; pair k in rows firstRow + 2k and + 1.
    return {{(I % 2 == 0
                  ? field<Addresses, int(I / 2)>(LineForm::Address, end)
                        .row(firstRow + int(I), "writeAddr")
                        .labelled(indexes[I / 2])
                  : field<Values, int(I / 2)>(LineForm::Address, end).row(firstRow + int(I), "writeAddr_value"))...}};
}
} // namespace kitdetail

// A run of fields of a table made in parts (joinFieldRuns).
template <size_t N>
constexpr std::array<FieldSpec, N> fieldRun(const FieldSpec (&fields)[N])
{
    std::array<FieldSpec, N> run{};
    for (size_t i = 0; i < N; ++i) run[i] = fields[i];
    return run;
}
// The Count write pairs of a kind that writes variables at the end of a
// run: element k of the address list Addresses and of the value list
// Values, in turn, from row firstRow on, each address labelled with its
// index (writeAddr0 ..); every field ends as end says.
template <auto Addresses, auto Values, int Count>
constexpr std::array<FieldSpec, 2 * Count> writePairFields(int firstRow, FieldEnd end = FieldEnd::Comma)
{
    static_assert(Count > 0 && Count <= 10, "up to ten pairs");
    return kitdetail::writePairs<Addresses, Values>(firstRow, end, std::make_index_sequence<2 * Count>());
}
// The runs as one field table, in order.
template <size_t... N>
constexpr std::array<FieldSpec, (N + ...)> joinFieldRuns(const std::array<FieldSpec, N> &...runs)
{
    std::array<FieldSpec, (N + ...)> all{};
    size_t at = 0;
    const auto append = [&all, &at](const auto &run) {
        for (const FieldSpec &f : run) all[at++] = f;
    };
    (append(runs), ...);
    return all;
}

struct FieldTable {
    const FieldSpec *fields = nullptr;
    int count = 0;
};

// --- Hooks: what a table cannot say ---------------------------------------

template <class R>
struct KindHooks {
    // FromCfgLine: after the fields were read (normalise values, clamp).
    void (*afterRead)(R &record) = nullptr;
    // ToCfgLine: on the copy about to be written.
    void (*beforeWrite)(R &copy) = nullptr;
    // New: the kind's defaults, after the kit set the head (slot, geometry
    // from the new-widget rectangle, objectName = name = the widget name,
    // lock 1); arg is New's argument. A kind with a variable takes
    // takeWriteAddress here.
    void (*newDefaults)(R &record, const QVariant &arg) = nullptr;
    // New and Restore: the canvas label's first text (default objectName).
    QString (*newText)(const R &record) = nullptr;
    // New: the new label shows the preview of the new record at once (and
    // takes its size), where the others wait for the canvas to draw it.
    bool newShowsPreview = false;
    QString (*restoreText)(const R &record) = nullptr;
    // Restore: the restored record's size before it is placed (the line keeps its own).
    void (*restoreSize)(R &record) = nullptr;
    // The kind's one preview at design scale: the Paint role, and what
    // Restore, the canvas, the apply and the page picture show. purpose says
    // who asks; *placeholder (never null) is set when the picture stands in
    // for a file that cannot be read. A preview may adjust the record it is
    // given (the label raises H). Null: the kind has no preview.
    QImage (*preview)(R &record, PreviewPurpose purpose, bool *placeholder) = nullptr;
    // The condition of the preview under PreviewRule::IfCondition, such as a
    // picture name being set. Null: always.
    bool (*previewCondition)(const R &record) = nullptr;
    // The record refreshed from the project's tables (a static text from the
    // static text table): true when it changed. A lookup that finds nothing
    // leaves the record as it was.
    bool (*refreshFromTables)(R &record) = nullptr;
    // Showing the parameters: the font size and encoding from the font file
    // (kit::fontInfoOfId); the kind says what a font id without a file gives.
    // True when a file was read: New then takes the file's values as well,
    // so that the new line holds what the table shows; without a file New
    // keeps the kind's defaults.
    bool (*fontFromFile)(R &record) = nullptr;
    // FromParaTable: the dependent fields, after the page clamp.
    void (*derive)(R &record) = nullptr;
    // The same, told the record as it stood before the table was read.
    void (*deriveFrom)(R &record, const R &before) = nullptr;
    // FromParaTable: the canvas label's text after the read-back (a text
    // the record's values decide, such as a date in its format). Null: the
    // label keeps what it shows.
    QString (*appliedText)(const R &record) = nullptr;
    // VarControlLine: the line with varControlFields (raw field texts such as
    // "0,0") after the table's field varControlAfter; -1: no such row.
    int varControlAfter = -1;
    const char *varControlFields = nullptr;
    // VarControlLine: on the copy about to be written, after beforeWrite
    // (a field the row shows in a form of its own).
    void (*beforeVarControl)(R &copy) = nullptr;
};

// --- The kit's steps, kind-free (used by KindKit) ---------------------------

namespace kit {
// Whether the running edition has the field.
bool inEdition(const FieldSpec &field);
// The line: objectName ":" the fields of the running edition, "," between, ";" last.
QString writeLine(const FieldTable &table, const WidgetCommon &record, int insertAfter = -1,
                  const char *insert = nullptr);
// Every field of the running edition from the line; objectName is the head,
// slot its digits (numberInText) in 16 bits, 65535 without a digit.
void readLine(const FieldTable &table, int fieldBound, WidgetCommon &record, const QString &line);
// Lowest free slot of the kind's table; -1 when it is full.
int freeSlot(const WidgetKind &kind);
// The head of a new widget in slot with the geometry design (design pixels,
// each side saturated to 16 bits).
void startNewRecord(WidgetCommon &record, const WidgetKind &kind, int slot, const QRect &design);
// The canvas label of a widget, entered in the slot table: background filled,
// no frame, the context's normal style, the geometry, the object name,
// shown, deleted on close.
QLabel *createWidgetLabel(const WidgetKind &kind, int slot, QWidget *parent, const QString &text,
                          const QString &objectName, const QRect &canvasRect);
// Restore's check: the name's whole number (not cut to 16 bits) below the
// capacity and its slot free. Else false with the kind's error text and the
// number (65535 for a name without digits) in error.
bool canRestore(const WidgetKind &kind, const WidgetCommon &record, QString *error);
// A design-scale preview scaled by the zoom (each side truncated, aspect
// ignored, smooth) as the label's pixmap, the label fitted to it; nothing
// when the scaled picture is 0 wide.
void showPreview(QLabel *label, const QImage &designImage);
// Indexes of the fields with a row in the running edition, in row order.
QVector<int> rowFields(const FieldTable &table);
// The same, without the rows whose condition (rowWhile) the record fails.
QVector<int> rowFields(const FieldTable &table, const WidgetCommon &record);
// The table filled: two columns headed by the labels of "Parameter" and
// "Data", then per row the label of its key and the shown value.
void fillTable(QStandardItemModel &model, const PropertyLabelTable &labels, const FieldTable &table,
               const WidgetCommon &record, const QVector<int> &rows);
// The line's field texts from column 1 of rows (one per table entry). A row
// text that the line would carry unchanged with ",", ";", ":" (unless the
// field mayHoldColons), a line break or a control character, or any field
// text longer than the bound allows, is refused with unsafeRecordNameMessage()
// and the record's value is kept.
QStringList readBackFields(const QStandardItemModel &model, const FieldTable &table, const WidgetCommon &record,
                           const QVector<int> &rows, int fieldBound);
// head ":" the texts of the running edition's fields, "," between, ";" last.
QString joinFields(const FieldTable &table, const QString &head, const QStringList &fields);
// The editor of table row `row` (rows: the fields shown, in row order) for
// record; null when the row shows no field, opens nothing, or its condition
// fails for record; the CellEditor::Shut editor while its shutWhile holds.
const CellEditorSpec *cellEditorOfRow(const FieldTable &table, const WidgetCommon &record, const QVector<int> &rows,
                                      int row);
// True when the table has a pairingLink field (LineForm::PairingLink).
bool hasPairingLink(const FieldTable &table);
// The record's BuildFacts: its head, its pairingLink and the fields marked
// with a BuildFact (hostCondition true without a HostPicture field).
BuildFacts buildFacts(const FieldTable &table, const WidgetCommon &record);
// The text of the record's field with that row key (a text member as it
// is, a number in decimal); empty when no field has the key.
QString fieldText(const FieldTable &table, const WidgetCommon &record, const char *key);
// Sets the record's pairingLink field.
void setPairingLink(const FieldTable &table, WidgetCommon &record, uint16_t link);
// True when every pairingLink field of the record holds link already.
bool hasPairingLink(const FieldTable &table, const WidgetCommon &record, uint16_t link);
// Read-back of a locked widget (lock 2): the geometry of before comes back.
void keepLockedGeometry(WidgetCommon &record, const WidgetCommon &before);
// W, then X, into the page's width; H, then Y, into its height (signed; a
// negative X or Y stays).
void clampIntoPage(WidgetCommon &record, const QSize &page);
// The size of the page on the canvas (currentPageRecord).
QSize currentPageSize();
// The slot's canvas label to the record's geometry at the zoom (none: nothing).
void placeCanvasLabel(const WidgetKind &kind, const WidgetCommon &record);
// The slot's canvas label shows text in place of what it showed (none: nothing).
void setCanvasLabelText(const WidgetKind &kind, const WidgetCommon &record, const QString &text);
// A record's rectangle in canvas pixels.
QRect canvasRectOf(const WidgetCommon &record);
// The canvas's scratch picture (PreviewRule::Scratch): true with a copy in
// image when it is wider than 32 pixels.
bool scratchPreview(QImage *image);
// The size and encoding of the project's font file with that id: false,
// info untouched, when no file has the id or it cannot be read.
bool fontInfoOfId(int id, FontBinInfo *info);
// The glyph width, height and encoding of the font file of the record's
// font id (member Id) into members Width, Height and Encoding; false, the
// record untouched, when no file of the id was read.
template <auto Id, auto Width, auto Height, auto Encoding, class R>
bool takeFontFile(R &record)
{
    FontBinInfo font;
    if (!fontInfoOfId(int(record.*Id), &font)) return false;
    record.*Width = static_cast<std::decay_t<decltype(record.*Width)>>(font.glyphWidth);
    record.*Height = static_cast<std::decay_t<decltype(record.*Height)>>(font.glyphHeight);
    record.*Encoding = font.encoding;
    return true;
}
// The font of the record's font-file member File (its two leading digits)
// for the glyph sizes: its glyph width into Width and, when given, its
// height into Height; false, the record untouched, when no file of the id
// was read (so the sizes it had stay).
template <auto File, auto Width, auto Height = nullptr, class R>
bool takeFontSize(R &record)
{
    FontBinInfo font;
    if (!fontInfoOfId(leadingTwoDigitNumber(record.*File), &font)) return false;
    record.*Width = static_cast<std::decay_t<decltype(record.*Width)>>(font.glyphWidth);
    if constexpr (!std::is_same<decltype(Height), std::nullptr_t>::value)
        record.*Height = static_cast<std::decay_t<decltype(record.*Height)>>(font.glyphHeight);
    return true;
}
// The fontUse role of a kind whose fonts are font-file members: their ids
// (leadingTwoDigitNumber, -1 for a text without one) in member order.
template <auto File, auto... More>
FontUse fontUseOf(const typename kitdetail::MemberPointer<decltype(File)>::Class &record)
{
    FontUse use;
    use.ids << leadingTwoDigitNumber(record.*File);
    ((use.ids << leadingTwoDigitNumber(record.*More)), ...);
    return use;
}
// The same for a kind whose fonts are font-id members: their ids in member order.
template <auto Id, auto... More>
FontUse fontIdUseOf(const typename kitdetail::MemberPointer<decltype(Id)>::Class &record)
{
    FontUse use;
    use.ids << int(record.*Id);
    ((use.ids << int(record.*More)), ...);
    return use;
}
// The addressSpans role of a kind whose one variable is the Length
// member's words from the Address member.
template <auto Address, auto Length>
AddressSpans addressSpanOf(const typename kitdetail::MemberPointer<decltype(Address)>::Class &record)
{
    return {AddressSpan{record.*Address, record.*Length}};
}
} // namespace kit

// The low 16 bits of nextWriteAddress, which moves on by words.
uint16_t takeWriteAddress(int words);
// Words of a variable of that data type: dataTypeCode with bit 7 cleared,
// 0 or 1 one word, 2 two, any other code four.
int dataTypeWords(const QString &dataType);
// The picture of an Icon-folder file at design scale: null for an empty name
// and for one that is not a bare file name (it would reach outside the
// folder); the 20 x 20 placeholder for a file that is missing or cannot be
// read, with *placeholder set then.
QImage iconPicture(const QString &fileName, bool *placeholder = nullptr);
// The picture of that file in projectFolder + "Icon/" without placeholder:
// an empty image for a name that is empty or not bare, a missing file and one
// that cannot be read.
QImage iconFilePicture(const QString &projectFolder, const QString &fileName);
// A transparent premultiplied ARGB picture for a preview, each side cut to
// at most previewSideLimit; null when a side is 0 or less.
QImage blankPreview(int width, int height);
// A widget's background from projectFolder + "Icon/" drawn at (0, 0) on a
// transparent picture of its size; a transparent width x height one when the
// file cannot be read (null when a side is 0 or less).
QImage iconBackgroundPicture(const QString &projectFolder, const QString &fileName, int width, int height);
// A picture a record names by a field of its own: null for an empty name;
// any other name that is not a readable file of the Icon folder (a name that
// is not bare among them: nothing outside the folder is read) gives the
// 20 x 20 placeholder, with *placeholder set then.
QImage namedIconPicture(const QString &fileName, bool *placeholder = nullptr);
// The size of an Icon-folder file as Qt's loader reads it; (0, 0) for an
// empty, refused, missing or unreadable name.
QSize iconFileSize(const QString &fileName);
// The left edge of a picture width wide placed from, centred on or ending at
// anchorX for the alignment "Left", "Middle" or "Right" (any other word as
// "Left").
int alignedLeft(int anchorX, int width, const QString &alignment);

namespace kit {
// A preview condition: every text member named is set.
template <auto M, auto... More>
bool textsSet(const typename kitdetail::MemberPointer<decltype(M)>::Class &record)
{
    return !(record.*M).isEmpty() && (!(record.*More).isEmpty() && ...);
}
// The preview of a kind that shows the Icon-folder picture its text member
// M names (namedIconPicture).
template <auto M>
QImage namedPicturePreview(typename kitdetail::MemberPointer<decltype(M)>::Class &record, PreviewPurpose,
                           bool *placeholder)
{
    return namedIconPicture(record.*M, placeholder);
}
} // namespace kit

// --- A kind's kit -----------------------------------------------------------

template <class R>
class KindKit {
public:
    using Record = R;

    template <int N>
    constexpr KindKit(const WidgetKind &kindRow, R &edit, const FieldSpec (&fields)[N],
                      const KindHooks<R> &kindHooks = KindHooks<R>())
        : row(kindRow), editRecord(edit), table{fields, N}, hooks(kindHooks)
    {
    }
    // A table joined from runs (joinFieldRuns), of static storage.
    template <size_t N>
    constexpr KindKit(const WidgetKind &kindRow, R &edit, const std::array<FieldSpec, N> &fields,
                      const KindHooks<R> &kindHooks = KindHooks<R>())
        : row(kindRow), editRecord(edit), table{fields.data(), int(N)}, hooks(kindHooks)
    {
    }

    const WidgetKind &row;
    R &editRecord;
    FieldTable table;
    KindHooks<R> hooks;

    int freeSlot() const { return kit::freeSlot(row); }

    int newWidget(QWidget *parent, const QVariant &arg = QVariant()) const
    {
        const int slot = kit::freeSlot(row);
        if (slot < 0) return 0;
        const QRect drawn = kindContext().newWidgetRect();
        R record;
        kit::startNewRecord(record, row, slot, kindContext().toDesign(drawn));
        if (hooks.newDefaults) hooks.newDefaults(record, arg);
        if (hooks.fontFromFile) {
            R withFont = record;
            if (hooks.fontFromFile(withFont)) record = withFont;
        }
        const QString text = hooks.newText ? hooks.newText(record) : record.objectName;
        QLabel *label = kit::createWidgetLabel(row, slot, parent, text, record.objectName, drawn);
        if (hooks.newShowsPreview && hooks.preview) kit::showPreview(label, paint(record));
        editRecord = record;
        return 1;
    }

    QString toCfgLine(const R &record) const
    {
        R copy = record;
        if (hooks.beforeWrite) hooks.beforeWrite(copy);
        return kit::writeLine(table, copy);
    }

    R fromCfgLine(const QString &line) const
    {
        // A page's lines are read many times over, and a build reads every
        // line in many steps: each one's record is kept.
        thread_local LineMemo<R> read;
        return read.value(line, LineMemoReader{this, nullptr, row.fieldBound}, [&] {
            R record;
            kit::readLine(table, row.fieldBound, record, line);
            if (hooks.afterRead) hooks.afterRead(record);
            return record;
        });
    }

    // The line as the kind writes it back, unchanged: kept like the records.
    QString rewritten(const QString &line) const
    {
        thread_local LineMemo<QString> written;
        return written.value(line, LineMemoReader{this, nullptr, row.fieldBound},
                             [&] { return toCfgLine(fromCfgLine(line)); });
    }

    void commitLine(const QString &name, QStringList &lines) const
    {
        putWidgetLine(lines, name, toCfgLine(editRecord));
    }

    // Into paraModel (nothing while there is none), or into model.
    void fillParaTable(const R &record) const;
    void fillParaTable(QStandardItemModel &model, const R &record) const
    {
        kit::fillTable(model, row.propertyLabels(), table, record, shownRows(record));
    }

    void fromParaTable(QStandardItemModel &model) const
    {
        const R before = editRecord;
        const QStringList fields = kit::readBackFields(model, table, before, shownRows(before), row.fieldBound);
        editRecord = fromCfgLine(kit::joinFields(table, before.objectName, fields));
        kit::keepLockedGeometry(editRecord, before);
        kit::clampIntoPage(editRecord, kit::currentPageSize());
        if (hooks.derive) hooks.derive(editRecord);
        if (hooks.deriveFrom) hooks.deriveFrom(editRecord, before);
        kit::placeCanvasLabel(row, editRecord);
        if (hooks.appliedText) kit::setCanvasLabelText(row, editRecord, hooks.appliedText(editRecord));
    }

    // fromParaTable, then the line committed into lines and the table filled
    // again, so that it shows what was stored.
    void applyParaTable(QStandardItemModel &model, QStringList &lines) const
    {
        fromParaTable(model);
        commitLine(editRecord.objectName, lines);
        fillParaTable(editRecord);
    }

    QString restore(const QString &line, QWidget *parent) const
    {
        R record = fromCfgLine(line);
        QString error;
        if (!kit::canRestore(row, record, &error)) return error;
        if (hooks.restoreSize) hooks.restoreSize(record);
        const QString text = hooks.restoreText ? hooks.restoreText(record) : record.objectName;
        QLabel *label =
            kit::createWidgetLabel(row, record.slot, parent, text, record.objectName, kit::canvasRectOf(record));
        if (hooks.preview) kit::showPreview(label, paint(record));
        return QString();
    }

    // The line with the kind's variable-control fields in their place.
    QString varControlLine(const R &record) const
    {
        R copy = record;
        if (hooks.beforeWrite) hooks.beforeWrite(copy);
        if (hooks.beforeVarControl) hooks.beforeVarControl(copy);
        return kit::writeLine(table, copy, hooks.varControlAfter, hooks.varControlFields);
    }

    // The Paint role: the preview of record, its condition not asked.
    QImage paint(R &record) const
    {
        bool placeholder = false;
        return hooks.preview ? hooks.preview(record, PreviewPurpose::Canvas, &placeholder) : QImage();
    }

    // The preview of record as ask says (its line is the caller's).
    Preview preview(R &record, const PreviewAsk &ask) const
    {
        Preview shown;
        switch (ask.rule) {
        case PreviewRule::None: return shown;
        case PreviewRule::Scratch: shown.drawn = kit::scratchPreview(&shown.image); return shown;
        case PreviewRule::IfCondition:
            if (hooks.previewCondition && !hooks.previewCondition(record)) return shown;
            break;
        case PreviewRule::Always: break;
        }
        if (!hooks.preview) return shown;
        shown.drawn = true;
        shown.image = hooks.preview(record, ask.purpose, &shown.placeholder);
        return shown;
    }

    // The fields whose rows record shows, in row order.
    QVector<int> shownRows(const R &record) const { return kit::rowFields(table, record); }
};

namespace kit {
// fillTable into paraModel; nothing while there is none.
void fillParaModel(const PropertyLabelTable &labels, const FieldTable &table, const WidgetCommon &record,
                   const QVector<int> &rows);
} // namespace kit

template <class R>
void KindKit<R>::fillParaTable(const R &record) const
{
    kit::fillParaModel(row.propertyLabels(), table, record, shownRows(record));
}

// --- The registry form ------------------------------------------------------

// Builds a kind's KindFunctions: every role the kit derives from Kit (a
// KindKit object with static storage), and the kind's own roles through the
// setters below. Typed forms of the setters' functions (R the record):
//   int F(RecordWriter &, const QString &line)  flashRecord, vicePageRecord
//   QString F(const R &)                         varControlLine (in place of the kit's)
//   FontUse F(const R &), PictureUse F(const R &), LanguageTextUse F(const R &), AddressSpans F(const R &)
//   void F(int page, const QString &line, QStringList &display, QStringList &touch)   variableListRows
//   std::optional<uint16_t> F(const R &)         headerDefine (none: no define)
//   SerialCommandCalls F(int pagePosition, const R &)   serialCommandRows
//   VarControlLists F(const R &)                 varControlLists
// ToCfgLine and FromCfgLine are always the kit's (their specials are hooks).
template <const auto &Kit>
class KindRoles {
    using R = typename std::decay_t<decltype(Kit)>::Record;

public:
    KindRoles()
    {
        f.freeSlot = [] { return Kit.freeSlot(); };
        f.newWidget = [](QWidget *parent, const QVariant &arg) { return Kit.newWidget(parent, arg); };
        f.editRecordLine = [] { return Kit.toCfgLine(Kit.editRecord); };
        f.loadEditRecord = [](const QString &line) { Kit.editRecord = Kit.fromCfgLine(line); };
        f.lineHead = [](const QString &line) { return WidgetCommon(Kit.fromCfgLine(line)); };
        f.rewriteLine = [](const QString &line, const std::function<void(WidgetCommon &)> &change) {
            if (!change) return Kit.rewritten(line);
            R record = Kit.fromCfgLine(line);
            change(record);
            return Kit.toCfgLine(record);
        };
        f.editHead = []() -> WidgetCommon & { return Kit.editRecord; };
        f.editFieldText = [](const char *key) { return kit::fieldText(Kit.table, Kit.editRecord, key); };
        f.commitLine = [](const QString &name, QStringList &lines) { Kit.commitLine(name, lines); };
        f.restore = [](const QString &line, QWidget *parent) { return Kit.restore(line, parent); };
        f.fillParaTable = [] { Kit.fillParaTable(R(Kit.editRecord)); };
        f.fromParaTable = [](QStandardItemModel &model) { Kit.fromParaTable(model); };
        f.cellEditor = [](int row) {
            return kit::cellEditorOfRow(Kit.table, Kit.editRecord, Kit.shownRows(Kit.editRecord), row);
        };
        if (Kit.hooks.refreshFromTables) {
            f.refreshedLine = [](const QString &line) {
                R record = Kit.fromCfgLine(line);
                return Kit.hooks.refreshFromTables(record) ? Kit.toCfgLine(record) : QString();
            };
            f.refreshEditRecord = [] { Kit.hooks.refreshFromTables(Kit.editRecord); };
        }
        if (Kit.hooks.fontFromFile) f.editFontFromFile = [] { Kit.hooks.fontFromFile(Kit.editRecord); };
        f.preview = [](const PreviewAsk &ask) {
            if (!ask.line) return Kit.preview(Kit.editRecord, ask);
            R record = Kit.fromCfgLine(*ask.line);
            const Preview shown = Kit.preview(record, ask);
            if (ask.lineAfter) *ask.lineAfter = Kit.toCfgLine(record);
            return shown;
        };
        if (kit::hasPairingLink(Kit.table)) {
            f.buildFacts = [](const QString &line) { return kit::buildFacts(Kit.table, Kit.fromCfgLine(line)); };
            f.withPairingLink = [](const QString &line, uint16_t link) {
                R record = Kit.fromCfgLine(line);
                if (kit::hasPairingLink(Kit.table, record, link)) return Kit.rewritten(line);
                kit::setPairingLink(Kit.table, record, link);
                return Kit.toCfgLine(record);
            };
        }
        if (Kit.hooks.varControlAfter >= 0)
            f.varControlLine = [](const QString &line) { return Kit.varControlLine(Kit.fromCfgLine(line)); };
    }

    template <auto F>
    KindRoles &flashRecord()
    {
        f.flashRecord = [](RecordWriter &out, const QString &line) { return F(out, line); };
        return *this;
    }
    template <auto F>
    KindRoles &vicePageRecord()
    {
        f.vicePageRecord = [](RecordWriter &out, const QString &line) { return F(out, line); };
        return *this;
    }
    template <auto F>
    KindRoles &varControlLine()
    {
        f.varControlLine = [](const QString &line) { return F(Kit.fromCfgLine(line)); };
        return *this;
    }

    // Build inputs of the line's record.
    template <auto F>
    KindRoles &fontUse()
    {
        f.fontUse = [](const QString &line) { return F(Kit.fromCfgLine(line)); };
        return *this;
    }
    template <auto F>
    KindRoles &pictureUse()
    {
        f.pictureUse = [](const QString &line) { return F(Kit.fromCfgLine(line)); };
        return *this;
    }
    // The frames the build turns from the line's picture: bool F(const R &, NeedleAnimation *).
    template <auto F>
    KindRoles &turnedFrames()
    {
        f.turnedFrames = [](const QString &line, NeedleAnimation *candidate) {
            return F(Kit.fromCfgLine(line), candidate);
        };
        return *this;
    }
    template <auto F>
    KindRoles &languageTextUse()
    {
        f.languageTextUse = [](const QString &line) { return F(Kit.fromCfgLine(line)); };
        return *this;
    }
    // The constant row the line's widget holds: bool F(const R &, ConstantTextRow *).
    template <auto F>
    KindRoles &constantTextRow()
    {
        f.constantTextRow = [](const QString &line, ConstantTextRow *row) { return F(Kit.fromCfgLine(line), row); };
        return *this;
    }
    // The default-language text: the QString member M of the record.
    template <auto M>
    KindRoles &defaultText()
    {
        f.defaultText.read = [](const QString &line) { return QString(Kit.fromCfgLine(line).*M); };
        f.defaultText.replace = [](const QString &line, const QString &text) {
            R record = Kit.fromCfgLine(line);
            record.*M = text;
            return Kit.toCfgLine(record);
        };
        return *this;
    }

    // The paste's address rule: int Words(const R &), void Assign(R &, uint16_t first).
    template <auto Words, auto Assign>
    KindRoles &pasteAddresses()
    {
        f.pasteAddressWords = [] { return Words(Kit.editRecord); };
        f.assignPasteAddresses = [](uint16_t first) { Assign(Kit.editRecord, first); };
        return *this;
    }
    // The rule of one address member M of one word.
    template <auto M>
    KindRoles &pasteWriteAddress()
    {
        f.pasteAddressWords = [] { return 1; };
        f.assignPasteAddresses = [](uint16_t first) { Kit.editRecord.*M = first; };
        return *this;
    }
    // The rule of a variable at address member M that takes the number of
    // words its member Words holds.
    template <auto M, auto Words>
    KindRoles &pasteVariable()
    {
        f.pasteAddressWords = [] { return int(Kit.editRecord.*Words); };
        f.assignPasteAddresses = [](uint16_t first) { Kit.editRecord.*M = first; };
        return *this;
    }
    // Next free write address: the ranges of the line's record.
    template <auto F>
    KindRoles &addressSpans()
    {
        f.addressSpans = [](const QString &line) { return F(Kit.fromCfgLine(line)); };
        return *this;
    }

    // --- Exports ---
    // The serial command list's rows: SerialCommandCalls F(int pagePosition, const R &).
    template <auto F>
    KindRoles &serialCommandRows()
    {
        f.serialCommandRows = [](int page, const QString &line) { return F(page, Kit.fromCfgLine(line)); };
        return *this;
    }
    // The variable-control conversion takes the line through reader and writer first.
    KindRoles &varControlRereads()
    {
        f.varControlRereads = true;
        return *this;
    }
    // The conversion's lists: VarControlLists F(const R &).
    template <auto F>
    KindRoles &varControlLists()
    {
        f.varControlLists = [](const QString &line) { return F(Kit.fromCfgLine(line)); };
        return *this;
    }

    template <auto F>
    KindRoles &variableListRows()
    {
        f.variableListRows = [](int page, const QString &line, QStringList &display, QStringList &touch) {
            F(page, line, display, touch);
        };
        return *this;
    }
    // The C header's define: the address F gives the line's record, or none.
    template <auto F>
    KindRoles &headerDefine()
    {
        f.headerDefine = [](const QString &line, HeaderDefine *define) {
            const R record = Kit.fromCfgLine(line);
            const auto address = F(record);
            if (!address) return false;
            if (define) *define = HeaderDefine{record.objectName, record.name, uint16_t(*address)};
            return true;
        };
        return *this;
    }
    // The define of every widget names its address member M.
    template <auto M>
    KindRoles &headerAddress()
    {
        f.headerDefine = [](const QString &line, HeaderDefine *define) {
            const R record = Kit.fromCfgLine(line);
            if (define) *define = HeaderDefine{record.objectName, record.name, uint16_t(record.*M)};
            return true;
        };
        return *this;
    }

    KindFunctions functions() const { return f; }

private:
    KindFunctions f;
};

// --- Adjustment rows (widgets/adjustment.h) -----------------------------------
//
// The parts of a kind that the widget adjustment dialog places, one builder
// per form; each takes the kit and the record members it reads and writes.
// A picture function is QImage F(const R &, const QString &projectFolder),
// at design scale. The row's mode, marker and hand-back rows are its setters
// (AdjustmentRow::inMode, marked, handsBack, quiet). A slider:
//   const AdjustHandBack sliderHandBack[] = {unsignedRow<sliderKit, &SliderRecord::touch_X>(6), ...};
//   const AdjustmentRow sliderAdjustments[] = {
//       adjustRectangle<sliderKit, &SliderRecord::touch_X, &SliderRecord::touch_Y, &SliderRecord::touch_W,
//                       &SliderRecord::touch_H, sliderPicture>().marked("touch").handsBack(sliderHandBack),
//       ...};
//   WidgetKind("slider", "Slider")...adjustments(sliderAdjustments)
// The rows that open the dialog name it on their field: .opensAdjustment(...).

namespace kit {
// The project folder the pictures are read from (projectDir).
const QString &projectFolder();
// projectFolder, or projectFolder() when it is empty.
QString projectFolderOr(const QString &projectFolder);
} // namespace kit

namespace adjustdetail {
template <const auto &Kit>
using RecordOf = typename std::decay_t<decltype(Kit)>::Record;

template <class T>
void put(T &member, int value)
{
    member = static_cast<T>(value);
}

template <class T>
int fontIdOf(const T &field)
{
    if constexpr (std::is_same<T, QString>::value) return leadingTwoDigitNumber(field);
    else return static_cast<int>(field);
}

template <const auto &Kit, auto M>
int64_t fieldValue()
{
    return static_cast<int64_t>(Kit.editRecord.*M);
}

// Members a form has not are nullptr.
template <auto M>
constexpr bool has = !std::is_same<decltype(M), std::nullptr_t>::value;

template <auto M, class T, class R>
void take(T &into, const R &record)
{
    if constexpr (has<M>) into = static_cast<T>(record.*M);
}

// Forms drawn over the widget's picture read the editing record.
template <const auto &Kit, auto X, auto Y, auto W, auto H, auto File, auto Radius, auto Alignment, auto Picture,
          auto NumberPicture = nullptr>
AdjustmentItem readPictured(const QString &)
{
    const auto &r = Kit.editRecord;
    AdjustmentItem item;
    take<X>(item.x, r);
    take<Y>(item.y, r);
    take<W>(item.w, r);
    take<H>(item.h, r);
    take<File>(item.picture, r);
    take<Radius>(item.radius, r);
    take<Alignment>(item.alignment, r);
    item.kindPicture = Picture(r, kit::projectFolder());
    if constexpr (has<NumberPicture>) item.numberPicture = NumberPicture(r, kit::projectFolder());
    return item;
}

// The line-carrying forms read the request's own record; typed text is 80
// wide and as high as its font-height member (else the dialog's fallback).
template <const auto &Kit, auto X, auto Y, auto Page, auto Font = nullptr, auto FontHeight = nullptr>
AdjustmentItem readFromLine(const QString &request)
{
    const auto r = Kit.fromCfgLine(request);
    AdjustmentItem item;
    take<X>(item.x, r);
    take<Y>(item.y, r);
    take<Page>(item.page, r);
    if constexpr (has<Font>) {
        item.w = 80;
        item.typedText = true;
        item.fontId = fontIdOf(r.*Font);
        take<FontHeight>(item.h, r);
    }
    return item;
}

template <const auto &Kit, auto X, auto Y, auto W = nullptr, auto H = nullptr, auto Radius = nullptr>
void writePlaced(const AdjustmentItem &placed)
{
    auto &r = Kit.editRecord;
    if constexpr (has<X>) put(r.*X, placed.x);
    if constexpr (has<Y>) put(r.*Y, placed.y);
    if constexpr (has<W>) put(r.*W, placed.w);
    if constexpr (has<H>) put(r.*H, placed.h);
    if constexpr (has<Radius>) put(r.*Radius, placed.radius);
}

constexpr AdjustmentRow formRow(AdjustBase base, AdjustOverlay overlay, AdjustmentItem (*read)(const QString &),
                                void (*write)(const AdjustmentItem &), bool anchored = false)
{
    AdjustmentRow row;
    row.base = base;
    row.overlay = overlay;
    row.read = read;
    row.write = write;
    row.anchored = anchored;
    return row;
}
} // namespace adjustdetail

// A rectangle (x, y, w, h) over the widget's picture; OK writes all four.
template <const auto &Kit, auto X, auto Y, auto W, auto H, auto Picture>
constexpr AdjustmentRow adjustRectangle()
{
    using namespace adjustdetail;
    return formRow(AdjustBase::KindPicture, AdjustOverlay::Rectangle,
                   &readPictured<Kit, X, Y, W, H, nullptr, nullptr, nullptr, Picture>, &writePlaced<Kit, X, Y, W, H>);
}
// An Icon-folder picture (the file member) at x, y over the widget's picture.
template <const auto &Kit, auto X, auto Y, auto File, auto Picture>
constexpr AdjustmentRow adjustIconPicture()
{
    using namespace adjustdetail;
    return formRow(AdjustBase::KindPicture, AdjustOverlay::IconPicture,
                   &readPictured<Kit, X, Y, nullptr, nullptr, File, nullptr, nullptr, Picture>,
                   &writePlaced<Kit, X, Y>);
}
// A slide button (the file member) at the radius above the picture's centre.
template <const auto &Kit, auto Radius, auto File, auto Picture>
constexpr AdjustmentRow adjustSlideButton()
{
    using namespace adjustdetail;
    return formRow(AdjustBase::KindPicture, AdjustOverlay::SlideButton,
                   &readPictured<Kit, nullptr, nullptr, nullptr, nullptr, File, Radius, nullptr, Picture>,
                   &writePlaced<Kit, nullptr, nullptr, nullptr, nullptr, Radius>);
}
// A number display anchored by its alignment text, over the page background
// under the widget with the widget's picture.
template <const auto &Kit, auto X, auto Y, auto Alignment, auto Picture, auto NumberPicture>
constexpr AdjustmentRow adjustNumber()
{
    using namespace adjustdetail;
    return formRow(AdjustBase::Composite, AdjustOverlay::NumberPicture,
                   &readPictured<Kit, X, Y, nullptr, nullptr, nullptr, nullptr, Alignment, Picture, NumberPicture>,
                   &writePlaced<Kit, X, Y>, true);
}
// A pivot point under a crosshair, over the page background with the widget.
template <const auto &Kit, auto X, auto Y, auto Picture>
constexpr AdjustmentRow adjustPivot()
{
    using namespace adjustdetail;
    return formRow(AdjustBase::Composite, AdjustOverlay::Crosshair,
                   &readPictured<Kit, X, Y, nullptr, nullptr, nullptr, nullptr, nullptr, Picture>,
                   &writePlaced<Kit, X, Y>);
}
// Where the page its page member names opens, over adjustmentImage; read
// from the request's line.
template <const auto &Kit, auto X, auto Y, auto Page>
constexpr AdjustmentRow adjustPagePosition()
{
    using namespace adjustdetail;
    return formRow(AdjustBase::AdjustmentImage, AdjustOverlay::PagePicture, &readFromLine<Kit, X, Y, Page>,
                   &writePlaced<Kit, X, Y>);
}
// Typed text on that page: 80 wide and as high as the font's glyphs (the
// font-height member, else 16, for a font without a file); from the line.
template <const auto &Kit, auto X, auto Y, auto Page, auto Font, auto FontHeight = nullptr>
constexpr AdjustmentRow adjustTypedText()
{
    using namespace adjustdetail;
    return formRow(AdjustBase::LinkedPage, AdjustOverlay::Rectangle, &readFromLine<Kit, X, Y, Page, Font, FontHeight>,
                   &writePlaced<Kit, X, Y>);
}

// Hand-back rows: the editing record's member M into table row `row`.
template <const auto &Kit, auto M>
constexpr AdjustHandBack unsignedRow(int row)
{
    return AdjustHandBack{row, &adjustdetail::fieldValue<Kit, M>, false};
}
template <const auto &Kit, auto M>
constexpr AdjustHandBack signedRow(int row)
{
    return AdjustHandBack{row, &adjustdetail::fieldValue<Kit, M>, true};
}
