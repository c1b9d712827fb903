/*
 * Moves a widget between its text line, its record and the two-column parameter table by walking a
 * FieldTable. readLine and writeLine convert between line and record; fillTable shows the record's
 * fields as rows, and readBackFields with joinFields builds a line from the edited rows. Fields
 * are matched by their index in the table, so the row list used for filling must also be used for
 * reading back. Canvas labels sit in the slots of a WidgetKind, while zoom and style come from the
 * one installed KindContext. The remaining functions serve geometry, write addresses, fonts and
 * Icon pictures.
 */
#include "widgets/kindkit.h"

#include "catalog/propertylabels.h"
#include "foundation/common/hextext.h"
#include "foundation/edition.h"
#include "foundation/filenames.h"
#include "foundation/fontbin.h"
#include "foundation/log.h"
#include "foundation/messagebox.h"
#include "foundation/paratable.h"
#include "foundation/pictures.h"
#include "foundation/valuenames.h"
#include "project/pagerecord.h"
#include "project/projectstate.h"
#include "widgets/text/fonttext.h"

#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <algorithm>

namespace {

// Values past the range stick at its end: 40000 becomes 32767, where a plain cast would wrap it to
// -25536.
int16_t saturated16(int value)
{
    return static_cast<int16_t>(std::max(-32768, std::min(32767, value)));
}

QString fontFolder()
{
    return projectDir + QStringLiteral("FontBin/");
}

// The first or the last listed font file with that id; "" for none.
QString fontFileOfNumber(int64_t id, bool first = false)
{
    // Whichever of several matching files is shown, fontNumberOfFile reads the same id back, since
    // it comes from the name's leading two digits.
    QString found;
    for (const QString &name : listFontBinFiles(fontFolder())) {
        if (leadingTwoDigitNumber(name) != id) continue;
        found = name;
        if (first) break;
    }
    return found;
}

// Only a name listed in the folder at this moment counts: a mistyped or empty cell gives "0", even
// when the text starts with digits.
QString fontNumberOfFile(const QString &name)
{
    for (const QString &file : listFontBinFiles(fontFolder()))
        if (file == name) return QString::number(leadingTwoDigitNumber(file));
    return QStringLiteral("0");
}

// Counterpart of lineTextOfShown: a new Shown case needs a branch in both, or applying an
// untouched table could change the record.
QString shownText(const FieldSpec &f, const FieldValue &value, const WidgetCommon &record)
{
    switch (f.shown) {
    case Shown::AsLine: return encodeField(f.form, value);
    case Shown::DecodedText: return value.text;
    case Shown::Word: {
        if (!f.words) return QString();
        const QStringList &words = f.words();
        if (value.number >= 0 && value.number < words.size()) return words.at(int(value.number));
        // A number outside the list shows the first word, so applying the table stores 0: with
        // Disable and Enable, a 5 shows as "Disable" and comes back as 0.
        return words.isEmpty() ? QString() : words.first();
    }
    case Shown::FontFile: return fontFileOfNumber(value.number);
    case Shown::FirstFontFile: return fontFileOfNumber(value.number, true);
    case Shown::OfRecord: return f.showOf ? f.showOf(record) : encodeField(f.form, value);
    }
    return QString();
}

// before is the record as it was ahead of the edit, for fields whose lineOf needs more than the
// cell's text to rebuild the line text.
QString lineTextOfShown(const FieldSpec &f, const QString &shown, const WidgetCommon &before)
{
    switch (f.shown) {
    case Shown::AsLine: return shown;
    case Shown::DecodedText: return textToHexField(shown);
    case Shown::Word: {
        if (!f.words) return QStringLiteral("0");
        const QStringList &words = f.words();
        // Empty words are passed over, so an empty cell gives "0" even if the list has an empty
        // entry further on.
        for (int i = 0; i < words.size(); ++i)
            if (!words.at(i).isEmpty() && words.at(i) == shown) return QString::number(i);
        return QStringLiteral("0");
    }
    case Shown::FontFile:
    case Shown::FirstFontFile: return fontNumberOfFile(shown);
    case Shown::OfRecord: return f.lineOf ? f.lineOf(before, shown) : shown;
    }
    return shown;
}

QString recordLineText(const FieldSpec &f, const WidgetCommon &record)
{
    return encodeField(f.form, f.get(record));
}

// The limit counts UTF-8 bytes, not characters, and one is held back: a bound of 20 admits 19
// bytes, so six three-byte characters fit and seven don't. A bound of 0 or less means no limit.
bool fitsBound(const QString &text, int fieldBound)
{
    return fieldBound <= 0 || text.toUtf8().size() <= fieldBound - 1;
}

// At zoom 1 with nothing drawn, until the editor installs its context.
QRect sameRect(const QRect &rect)
{
    return rect;
}
QImage samePicture(const QImage &picture)
{
    return picture;
}
KindContext &installedContext()
{
    // Built at the first call, so the context is usable whatever order the program's static
    // objects start in. The entries must follow the member order of KindContext.
    static KindContext context{sameRect,
                               sameRect,
                               samePicture,
                               [] { return QRect(); },
                               [] { return QString(); },
                               [] { return QImage(); },
                               [](int, int, const QString &) { return QImage(); }};
    return context;
}

} // namespace

KindContext setKindContext(const KindContext &context)
{
    // Copied before the assignment, so that a caller can install another context for a while and
    // then put this one back.
    const KindContext previous = installedContext();
    installedContext() = context;
    return previous;
}

// Refers to the live context, so a reference held across setKindContext shows the new members.
const KindContext &kindContext()
{
    return installedContext();
}

const QStringList &enableWords()
{
    // The position is the stored number, Disable 0 and Enable 1, so reordering the words would
    // change the meaning of existing lines.
    static const QStringList words{QStringLiteral("Disable"), QStringLiteral("Enable")};
    return words;
}

namespace {

// A line is read many times in one operation (restore, preview, rewrite):
// each clamped value is named once.
void warnOutOfRange(const QString &widget, const QString &field, int64_t value, int64_t kept)
{
    // The whole message is the key: the same field with another bad value is logged again, a
    // repeat of the same value is not.
    static QSet<QString> named;
    const QString text = outOfRangeWarning(widget, field, value, kept);
    if (named.contains(text)) return;
    // Bounds the memory of a long session; after the set is emptied, a message already logged may
    // appear once more.
    if (named.size() > 4096) named.clear();
    named.insert(text);
    appendLog(text);
}

} // namespace

namespace kit {

// Reading, writing, row building and joining all ask this, so that a field outside the running
// edition takes no place in the line and gets no row.
bool inEdition(const FieldSpec &field)
{
    switch (field.editions) {
    case FieldEditions::Both: return true;
    case FieldEditions::NewerOnly: return !isOlderEdition();
    case FieldEditions::OlderOnly: return isOlderEdition();
    }
    return true;
}

QString writeLine(const FieldTable &table, const WidgetCommon &record, int insertAfter, const char *insert)
{
    LineWriter line(record.objectName);
    for (int i = 0; i < table.count; ++i) {
        const FieldSpec &f = table.fields[i];
        if (inEdition(f)) line.add(f.form, f.get(record), f.separator);
        // insertAfter counts table entries, not written fields, and stands outside the edition
        // test: the extra text is added even when the entry at that index was left out. A negative
        // index inserts nothing.
        if (i == insertAfter && insert) line.add(QString::fromUtf8(insert));
    }
    return line.widgetLine();
}

void readLine(const FieldTable &table, int fieldBound, WidgetCommon &record, const QString &line)
{
    LineReader reader(line, fieldBound);
    record.objectName = reader.head();
    // The cast keeps the low 16 bits, so a head ending in 65537 gives slot 1 here; canRestore
    // therefore reads the number from objectName again.
    record.slot = static_cast<uint16_t>(numberInText(reader.head()));
    for (int i = 0; i < table.count; ++i) {
        const FieldSpec &f = table.fields[i];
        if (!inEdition(f)) continue;
        // Each call takes the next piece of the line, so the calls must run in table order and
        // skip exactly the fields that writeLine skips.
        FieldValue value = reader.next(f.form, f.end, f.emptyNumber, QString::fromUtf8(f.emptyText));
        // clampToRange changes value in place, and the warning needs the number as it was read.
        const int64_t read = value.number;
        // A digits-only field of a signed member: past the member's maximum it
        // would be stored negative, written with its "-" and read back
        // without it, so it is held at the maximum. Elsewhere the low bits
        // the member keeps read back as they are written.
        if (f.form == LineForm::Decimal && f.lowest < 0 && clampToRange(value, f.lowest, f.highest))
            warnOutOfRange(record.objectName, f.key ? QString::fromUtf8(f.key) : QStringLiteral("field %1").arg(i + 1),
                           read, value.number);
        f.set(record, value);
    }
}

// Looks at the labels, not at records: until createWidgetLabel has stored a label, a second call
// returns the same slot.
int freeSlot(const WidgetKind &kind)
{
    for (int slot = 0; slot < kind.capacity; ++slot)
        if (kind.widgets[slot].isNull()) return slot;
    return -1;
}

// design is in design pixels; a canvas rectangle has to go through the context's toDesign first.
void startNewRecord(WidgetCommon &record, const WidgetKind &kind, int slot, const QRect &design)
{
    record.slot = static_cast<uint16_t>(slot);
    record.X = saturated16(design.x());
    record.Y = saturated16(design.y());
    record.W = saturated16(design.width());
    record.H = saturated16(design.height());
    record.objectName = kind.prefixText() + QLatin1Char('_') + QString::number(slot);
    record.name = record.objectName;
    // 1 leaves the widget movable; keepLockedGeometry holds the geometry for 2.
    record.lock = 1;
}

QLabel *createWidgetLabel(const WidgetKind &kind, int slot, QWidget *parent, const QString &text,
                          const QString &objectName, const QRect &canvasRect)
{
    auto *label = new QLabel(text, parent);
    // This is what marks the slot as taken. A slot outside the capacity still yields a label, but
    // no entry through which placeCanvasLabel could find it.
    if (slot >= 0 && slot < kind.capacity) kind.widgets[slot] = label;
    label->setAutoFillBackground(true);
    label->setFrameShape(QFrame::NoFrame);
    label->setFrameShadow(QFrame::Plain);
    label->setStyleSheet(kindContext().normalStyle());
    label->setGeometry(canvasRect);
    label->setObjectName(objectName);
    label->show();
    // Closing the label then deletes it instead of just hiding it.
    label->setAttribute(Qt::WA_DeleteOnClose);
    return label;
}

// Tells whether the slot named by objectName exists and is empty, without taking it.
bool canRestore(const WidgetKind &kind, const WidgetCommon &record, QString *error)
{
    // The whole number decides: label_65537 is not slot 1.
    const int number = numberInText(record.objectName);
    if (number >= 0 && number < kind.capacity && kind.widgets[number].isNull()) return true;
    if (error) {
        // A kind without an error text leaves *error empty although the answer is false, so the
        // return value decides. A negative number is reported as 65535, the value it has as a
        // 16-bit slot.
        const QString text = QString::fromUtf8(kind.restoreErrorText ? kind.restoreErrorText : "");
        *error = text.isEmpty() ? QString() : text + QString::number(number < 0 ? 65535 : number);
    }
    return false;
}

void showPreview(QLabel *label, const QImage &designImage)
{
    if (!label || designImage.isNull()) return;
    const QImage scaled = kindContext().pictureToCanvas(designImage);
    // At a small zoom a side can come to 0; the label then keeps its present look and size.
    if (scaled.width() <= 0) return;
    label->setPixmap(QPixmap::fromImage(scaled));
    // The label takes the scaled picture's size; the record's W and H are not touched.
    label->adjustSize();
}

// Returns indexes into table.fields in display order, not the row positions themselves.
QVector<int> rowFields(const FieldTable &table)
{
    QVector<int> rows;
    for (int i = 0; i < table.count; ++i) {
        const FieldSpec &f = table.fields[i];
        if (f.rowPosition >= 0 && f.key && inEdition(f)) rows.append(i);
    }
    // Stable, so fields sharing a rowPosition stay in table order and the row list comes out the
    // same on each call.
    std::stable_sort(rows.begin(), rows.end(),
                     [&table](int a, int b) { return table.fields[a].rowPosition < table.fields[b].rowPosition; });
    return rows;
}

// The list depends on the record's values. Recomputing it from a changed record before reading the
// table back could drop or add a row and pair the later cells with the wrong fields.
QVector<int> rowFields(const FieldTable &table, const WidgetCommon &record)
{
    QVector<int> rows = rowFields(table);
    // Runs from the end, so that a removal does not shift the entries still to be tested.
    for (int i = rows.size() - 1; i >= 0; --i) {
        const FieldSpec &f = table.fields[rows.at(i)];
        if (f.rowCondition && !f.rowCondition(record)) rows.removeAt(i);
    }
    return rows;
}

void fillTable(QStandardItemModel &model, const PropertyLabelTable &labels, const FieldTable &table,
               const WidgetCommon &record, const QVector<int> &rows)
{
    // Clearing also drops the columns and headers, which is why both are set again.
    model.clear();
    model.setColumnCount(2);
    model.setHorizontalHeaderLabels({labels.label(QStringLiteral("Parameter")), labels.label(QStringLiteral("Data"))});
    for (const int i : rows) {
        const FieldSpec &f = table.fields[i];
        const QString label = labels.label(QString::fromUtf8(f.key)) + QString::fromUtf8(f.labelSuffix);
        model.appendRow({new QStandardItem(label), new QStandardItem(shownText(f, f.get(record), record))});
    }
}

void fillParaModel(const PropertyLabelTable &labels, const FieldTable &table, const WidgetCommon &record,
                   const QVector<int> &rows)
{
    // Without a model the rows' owner stays as it was too.
    if (!paraModel) return;
    fillTable(*paraModel, labels, table, record, rows);
    setParaRowsOwner(record.objectName);
}

// Yields one text per table entry, in table order, ready for joinFields. A refused cell falls back
// to the record's value while the other edits are kept.
QStringList readBackFields(const QStandardItemModel &model, const FieldTable &table, const WidgetCommon &record,
                           const QVector<int> &rows, int fieldBound)
{
    QStringList fields;
    bool refused = false;
    for (int i = 0; i < table.count; ++i) {
        const FieldSpec &f = table.fields[i];
        if (!inEdition(f)) {
            // A filler that keeps fields[i] in step with table.fields[i]; joinFields leaves it out
            // by the same edition test.
            fields.append(QString());
            continue;
        }
        // The position in rows is the row in the model; -1 means that the field is not shown.
        const int row = rows.indexOf(i);
        // Tested ahead of the row, so the lock is taken from the record even if a table gives it a
        // row.
        if (f.form == LineForm::Lock) {
            fields.append(recordLineText(f, record));
        } else if (row >= 0) {
            const QStandardItem *item = row < model.rowCount() ? model.item(row, 1) : nullptr;
            const QString text = lineTextOfShown(f, item ? item->text() : QString(), record);
            // Nothing in a line is escaped: a separator would shift every later
            // field, and the reader would cut an over-long one.
            QString checked = text;
            // Permitted separators are removed from the test copy alone; the text that goes into
            // the line keeps them.
            if (f.colonsAllowed) checked.remove(QLatin1Char(':'));
            // Commas may stay only where the field ends at ";" alone, since elsewhere the reader
            // would end the field at the first one.
            if (f.commasAllowed && f.end == FieldEnd::Semicolon) checked.remove(QLatin1Char(','));
            const bool safe = f.form == LineForm::HexText || isSafeRecordName(checked);
            if (!safe || !fitsBound(text, fieldBound)) {
                refused = true;
                fields.append(recordLineText(f, record));
            } else {
                fields.append(text);
            }
        } else if (f.noRow == NoRow::Fixed) {
            fields.append(QString::fromUtf8(f.noRowText));
        } else if (f.noRow == NoRow::FromRecord) {
            fields.append(recordLineText(f, record));
        } else if (f.noRow == NoRow::RowCount) {
            // The size of the table is itself the value: with noRowCount 20, a table of 20 rows
            // gives "1" and one of 19 gives "0".
            fields.append(QLatin1String(model.rowCount() >= f.noRowCount ? "1" : "0"));
        } else {
            // Left empty, so that readLine supplies the field's emptyNumber or emptyText.
            fields.append(QString());
        }
    }
    // Shown once after the loop, however many cells were refused.
    if (refused) showBlueMessage(unsafeRecordNameMessage(), QStringLiteral("Warning"));
    return fields;
}

QString joinFields(const FieldTable &table, const QString &head, const QStringList &fields)
{
    LineWriter line(head);
    // value(i) gives an empty text past the end of the list, so a short list still produces all
    // separators.
    for (int i = 0; i < table.count; ++i)
        if (inEdition(table.fields[i])) line.add(fields.value(i), table.fields[i].separator);
    return line.widgetLine();
}

bool hasPairingLink(const FieldTable &table)
{
    for (int i = 0; i < table.count; ++i)
        if (table.fields[i].form == LineForm::PairingLink) return true;
    return false;
}

// Gathers what the build needs without knowing the record's type: the geometry from the common
// part, the rest from fields tagged with a fact or the PairingLink form. Where several fields
// carry the same tag, the last one counts.
BuildFacts buildFacts(const FieldTable &table, const WidgetCommon &record)
{
    BuildFacts facts;
    facts.name = record.objectName;
    facts.X = record.X;
    facts.Y = record.Y;
    facts.W = record.W;
    facts.H = record.H;
    for (int i = 0; i < table.count; ++i) {
        const FieldSpec &f = table.fields[i];
        const FieldValue value = f.get(record);
        if (f.form == LineForm::PairingLink) facts.pairingLink = static_cast<uint16_t>(value.number);
        switch (f.fact) {
        // Just whether a picture is named; the file itself is not looked up.
        case BuildFact::HostPicture: facts.hostCondition = !value.text.isEmpty(); break;
        case BuildFact::StaticText: facts.staticText = static_cast<uint8_t>(value.number); break;
        case BuildFact::ConstantNumber: facts.constantNumber = static_cast<uint16_t>(value.number); break;
        case BuildFact::None: break;
        }
    }
    return facts;
}

// Takes the first field with the key, in whatever edition. Numbers come out in plain decimal
// regardless of the line form, so a Hex4 field holding 0x00FF gives "255"; a null or unknown key
// gives an empty text.
QString fieldText(const FieldTable &table, const WidgetCommon &record, const char *key)
{
    if (!key) return QString();
    for (int i = 0; i < table.count; ++i) {
        const FieldSpec &f = table.fields[i];
        if (!f.key || qstrcmp(f.key, key) != 0) continue;
        const FieldValue value = f.get(record);
        return f.textMember ? value.text : QString::number(value.number);
    }
    return QString();
}

void setPairingLink(const FieldTable &table, WidgetCommon &record, uint16_t link)
{
    for (int i = 0; i < table.count; ++i) {
        const FieldSpec &f = table.fields[i];
        if (f.form != LineForm::PairingLink) continue;
        FieldValue value;
        value.number = link;
        f.set(record, value);
    }
}

// Also true for a table with no pairing field, whatever link is asked for; the overload without a
// record tells those tables apart.
bool hasPairingLink(const FieldTable &table, const WidgetCommon &record, uint16_t link)
{
    for (int i = 0; i < table.count; ++i) {
        const FieldSpec &f = table.fields[i];
        if (f.form == LineForm::PairingLink && f.get(record).number != link) return false;
    }
    return true;
}

// The lock of the new record decides, not that of before; call it once the edited values are in
// record.
void keepLockedGeometry(WidgetCommon &record, const WidgetCommon &before)
{
    if (record.lock != 2) return;
    record.X = before.X;
    record.Y = before.Y;
    record.W = before.W;
    record.H = before.H;
}

QSize currentPageSize()
{
    return QSize(currentPageRecord.W, currentPageRecord.H);
}

// Sizes are cut before positions, because the position is worked out from the size that remains:
// on an 800 wide page, X 50 and W 900 become W 800, then X 0. A negative X or Y is not raised.
void clampIntoPage(WidgetCommon &record, const QSize &page)
{
    const int pageW = page.width();
    const int pageH = page.height();
    if (record.W > pageW) record.W = saturated16(pageW);
    if (int(record.X) + record.W > pageW) record.X = saturated16(pageW - record.W);
    if (record.H > pageH) record.H = saturated16(pageH);
    if (int(record.Y) + record.H > pageH) record.Y = saturated16(pageH - record.H);
}

QRect canvasRectOf(const WidgetCommon &record)
{
    return kindContext().toCanvas(QRect(record.X, record.Y, record.W, record.H));
}

void placeCanvasLabel(const WidgetKind &kind, const WidgetCommon &record)
{
    // Guards the array access: a slot such as 65535, from a head without a usable number, must not
    // be used as an index.
    if (record.slot >= kind.capacity) return;
    QLabel *label = kind.widgets[record.slot].data();
    if (label) label->setGeometry(canvasRectOf(record));
}

void setCanvasLabelText(const WidgetKind &kind, const WidgetCommon &record, const QString &text)
{
    if (record.slot >= kind.capacity) return;
    if (QLabel *label = kind.widgets[record.slot].data()) label->setText(text);
}

bool scratchPreview(QImage *image)
{
    const QImage scratch = kindContext().scratchPicture();
    // A picture 32 pixels wide or narrower counts as none, and *image is then left alone.
    if (scratch.width() <= 32) return false;
    // A deep copy, so drawing the shared scratch picture anew does not alter the preview.
    if (image) *image = scratch.copy();
    return true;
}

const CellEditorSpec *cellEditorOfRow(const FieldTable &table, const WidgetCommon &record, const QVector<int> &rows,
                                      int row)
{
    if (row < 0 || row >= rows.size()) return nullptr;
    const CellEditorSpec &chosen = table.fields[rows.at(row)].editor;
    // Static because its address is returned and must outlive the call.
    static constexpr CellEditorSpec shut = cellEditor(CellEditor::Shut);
    // Comes first, so a shut cell stays shut even when the field names no editor or its when
    // condition fails.
    if (chosen.shutWhen && chosen.shutWhen(record)) return &shut;
    if (chosen.editor == CellEditor::None) return nullptr;
    if (chosen.when && !chosen.when(record)) return nullptr;
    return &chosen;
}

bool fontInfoOfId(int id, FontBinInfo *info)
{
    const FontBinInfo found = readFontBinInfo(id);
    // A file that was read has a size; nothing found leaves it 0.
    if (found.fileSize == 0) return false;
    if (info) *info = found;
    return true;
}

} // namespace kit

// Reserves a run and returns its first word: with 0x0100 next, 4 words return 0x0100 and leave
// 0x0104 for the following call.
uint16_t takeWriteAddress(int words)
{
    const auto address = static_cast<uint16_t>(nextWriteAddress);
    nextWriteAddress += static_cast<uint32_t>(words);
    return address;
}

int dataTypeWords(const QString &dataType)
{
    // The top bit of the code byte does not affect the width: 0x82 counts as 2 and takes 2 words.
    // Codes 0 and 1 take 1 word, those from 3 up take 4.
    const int code = dataTypeCode(dataType) & 0x7F;
    return code <= 1 ? 1 : code == 2 ? 2 : 4;
}

// Null means that the name is not a bare file name; the placeholder, with its flag set, means that
// the name is acceptable but no picture could be loaded.
QImage iconPicture(const QString &fileName, bool *placeholder)
{
    if (placeholder) *placeholder = false;
    if (!isBareFileName(fileName)) return QImage();
    const QImage picture = iconFilePicture(projectDir, fileName);
    if (!picture.isNull()) return picture;
    if (placeholder) *placeholder = true;
    return placeholderPicture();
}

QImage iconFilePicture(const QString &projectFolder, const QString &fileName)
{
    if (!isBareFileName(fileName)) return QImage();
    // The folder is joined as it stands, so projectFolder must end in "/".
    return loadPictureFile(findFileInFolder(projectFolder + QStringLiteral("Icon/"), fileName));
}

QImage blankPreview(int width, int height)
{
    if (width <= 0 || height <= 0) return QImage();
    // Each side is capped by itself, so a very wide or tall request changes its proportions.
    QImage image(std::min(width, previewSideLimit), std::min(height, previewSideLimit),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, which would show wherever nothing is painted.
    image.fill(Qt::transparent);
    return image;
}

// Gives the left edge for a text or picture anchored at anchorX: with anchor 100 and width 31,
// index 1 gives 85, index 2 gives 69 and other alignments 100.
int alignedLeft(int anchorX, int width, const QString &alignment)
{
    const int align = horizontalAlignmentIndex(alignment);
    if (align == 1) return anchorX - width / 2;
    if (align == 2) return anchorX - width;
    return anchorX;
}

QImage iconBackgroundPicture(const QString &projectFolder, const QString &fileName, int width, int height)
{
    const QImage background = iconFilePicture(projectFolder, fileName);
    // The loaded picture's own size wins; width and height count only when there is no picture.
    const QSize size = background.width() >= 1 ? background.size() : QSize(width, height);
    QImage picture = blankPreview(size.width(), size.height());
    if (!picture.isNull() && !background.isNull()) {
        QPainter painter(&picture);
        // Drawn unscaled from the top left corner, so whatever exceeds the capped size is cut off.
        painter.drawImage(0, 0, background);
    }
    return picture;
}

// Differs from iconPicture for a non-empty name that is not bare: that one returns null, this one
// the placeholder with its flag set.
QImage namedIconPicture(const QString &fileName, bool *placeholder)
{
    if (placeholder) *placeholder = false;
    if (fileName.isEmpty()) return QImage();
    const QImage picture = iconFilePicture(projectDir, fileName);
    if (!picture.isNull()) return picture;
    if (placeholder) *placeholder = true;
    return placeholderPicture();
}

QSize iconFileSize(const QString &fileName)
{
    const QString path = findFileInFolder(projectDir + QStringLiteral("Icon/"), fileName);
    // A missing file gives 0 x 0 rather than Qt's invalid size of -1 x -1, so callers can
    // calculate with it.
    return path.isEmpty() ? QSize(0, 0) : imageFileSize(path);
}

namespace kit {
// A reference to the project's own variable, so it follows when another project is opened.
const QString &projectFolder()
{
    return projectDir;
}

QString projectFolderOr(const QString &folder)
{
    return folder.isEmpty() ? projectFolder() : folder;
}
} // namespace kit
