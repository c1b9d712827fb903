// The button kind: buttons.
#include "widgets/touch-keys/button.h"

#include "catalog/propertylabels.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/records/button.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// Supplies the field table, hooks and output functions that let a picture button work with the
// shared widget kit. A project line becomes a record through buttonKit, and both the flash record
// and the variable list row are built from a record freshly read that way. On the canvas the
// unpressed picture governs: button_Paint loads it and writes its size into the record, which is
// why the preview takes a record it can change. That also spares this kind the separate size hook
// that batVar has.
ButtonRecord buttonEditRecord;

namespace {

// Fourteen fields in line order. The last seven, from pageGoto on, may also end at a semicolon, so
// a line that stops at one of them does not carry the semicolon into the value. Row numbers follow
// the property table instead: name is ninth in the line but has row 0, and pairingLink and lock
// have no row.
const FieldSpec buttonFields[] = {
    field<&ButtonRecord::X>(LineForm::Decimal).row(1, "X"),
    field<&ButtonRecord::Y>(LineForm::Decimal).row(2, "Y"),
    field<&ButtonRecord::W>(LineForm::Decimal).row(3, "W"),
    field<&ButtonRecord::H>(LineForm::Decimal).row(4, "H"),
    field<&ButtonRecord::returnValue>(LineForm::Hex4).row(5, "returnValue"),
    field<&ButtonRecord::unpressedIcon>(LineForm::Text)
        .row(6, "unpressedIcon")
        .opensPicture("Icon")
        .buildFact(BuildFact::HostPicture),
    field<&ButtonRecord::pressedIcon>(LineForm::Text).row(7, "pressedIcon").opensPicture("Icon"),
    field<&ButtonRecord::pageGoto>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(8, "pageGoto")
        .opens(CellEditor::Page),
    field<&ButtonRecord::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
    field<&ButtonRecord::reportToHost>(LineForm::Switch, FieldEnd::CommaOrSemicolon)
        .row(9, "reportToHost")
        .opens(OptionMenu::EnableDisable),
    field<&ButtonRecord::hostControl>(LineForm::Switch, FieldEnd::CommaOrSemicolon)
        .row(10, "hostControl")
        .opens(OptionMenu::EnableDisable),
    field<&ButtonRecord::hostControl_triggerValue>(LineForm::Hex4, FieldEnd::CommaOrSemicolon)
        .row(11, "hostControl_triggerValue"),
    // No row: every read-back leaves it empty, which reads as no pairing.
    field<&ButtonRecord::pairingLink>(LineForm::PairingLink, FieldEnd::CommaOrSemicolon),
    field<&ButtonRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
};

PictureUse buttonPictures(const ButtonRecord &r)
{
    PictureUse use;
    // Both names go in, empty or not, so a reader of the list has to allow for empty entries.
    use.singles = QStringList{r.unpressedIcon, r.pressedIcon};
    return use;
}

// The canvas's picture gives the record its size; the apply's keeps the
// record's size when the file cannot be read.
QImage buttonPreview(ButtonRecord &r, PreviewPurpose purpose, bool *placeholder)
{
    // The apply path passes the placeholder flag on and leaves W and H in r alone. The other path
    // overwrites both through button_Paint and does not touch the flag, so a caller can rely on it
    // for Apply only.
    if (purpose == PreviewPurpose::Apply) return iconPicture(r.unpressedIcon, placeholder);
    return button_Paint(r);
}

// afterRead takes out each quote mark, not just an outer pair, so a page saved as "3" is held as 3
// and is written back without quotes.
KindHooks<ButtonRecord> buttonHooks()
{
    KindHooks<ButtonRecord> h;
    // A page name in quotes reads without them.
    h.afterRead = [](ButtonRecord &r) { r.pageGoto.remove(QLatin1Char('"')); };
    h.preview = buttonPreview;
    h.previewCondition = [](const ButtonRecord &r) { return !r.unpressedIcon.isEmpty(); };
    return h;
}

} // namespace

// Definitions in one file initialise from top to bottom, so buttonKind may not be constructed yet
// at this point. The kit's constructor can hold on to it but must not depend on its contents; the
// field table and edit record it also receives stand above.
const KindKit<ButtonRecord> buttonKit(buttonKind, buttonEditRecord, buttonFields, buttonHooks());

namespace {
const KindFunctions buttonFunctions = KindRoles<buttonKit>()
                                          .flashRecord<button_FlashRecord>()
                                          .pictureUse<buttonPictures>()
                                          .variableListRows<button_VariableListRows>()
                                          // Converted: its line through its reader and writer.
                                          .varControlLine<button_ToCfgLine>()
                                          .functions();
} // namespace

// No C header define: a button has no variable of its own.
const WidgetKind buttonKind = WidgetKind("button", "Button")
                                  .slotTable(buttonCapacity, buttonWidgets, buttonSelected)
                                  .limitMessage("New Button id is over the maximum")
                                  .restoreError("Error button index:")
                                  .touchKind()
                                  .labelTables(&buttonPropertyLabels, &buttonPropertyLabelsOlder)
                                  .roles(&buttonFunctions)
                                  .canvasRules(CanvasRules().logsCancel())
                                  .compiled(KindBuild::touch(3).host(2))
                                  .resizeRules(ResizeRules(ResizeRule::Sized)
                                                   .from(ResizeSource::IconPicture)
                                                   .whileSet("unpressedIcon")
                                                   .logs("Move: %name,index=%slot"))
                                  .applyRules(ApplyRules()
                                                  .redraws(PreviewRule::IfCondition)
                                                  .takesPreviewSize()
                                                  .showsWithoutPreview(ApplyText::ObjectName))
                                  .withoutSerialCommandRows();

// Replaces the size in the caller's record: a 120 x 60 picture leaves W = 120 and H = 60, whatever
// the line said.
QImage button_Paint(ButtonRecord &record)
{
    const QImage picture = iconPicture(record.unpressedIcon);
    // The placeholder of a missing or unreadable file gives its 20 x 20 too.
    if (picture.width() > 0) {
        // A null picture has width 0 and skips this step, so the record keeps its size. The cap is
        // there because the sides are int16_t; the returned picture itself is not reduced.
        record.W = static_cast<int16_t>(qMin(picture.width(), 0x7FFF));
        record.H = static_cast<int16_t>(qMin(picture.height(), 0x7FFF));
    }
    return picture;
}

// Works from the line, so a size that button_Paint put into a record shows up here once that
// record has been written to its line.
int button_FlashRecord(RecordWriter &out, const QString &line)
{
    using L = ButtonLayout;
    static_assert(L::size == buttonFlashBytes, "the button's record size");
    const ButtonRecord r = button_FromCfgLine(line);
    const int start = out.position();
    putTouchHeadAndArea(out, L::code, L::size, r.reportToHost == QLatin1String("Enable"), QRect(r.X, r.Y, r.W, r.H),
                        r.hostControl == QLatin1String("Enable"), r.hostControl_triggerValue);
    out.put(L::returnValue, r.returnValue);
    // The flash record holds picture and page numbers, so the file names and the page text are
    // converted here.
    out.put(L::unpressedIcon, iconNumberOf(r.unpressedIcon)).put(L::pressedIcon, iconNumberOf(r.pressedIcon));
    out.put(L::pageGoto, pageNumberOf(r.pageGoto)).put(L::pairingLink, r.pairingLink);
    // Measured from start, because the writer may already hold earlier records.
    return out.position() - start;
}

// Adds one row to the touch list and leaves the display list alone. The return value goes into the
// code field; the pair slots stay unset, since a button has no pairs.
void button_VariableListRows(int pagePosition, const QString &line, QStringList &, QStringList &touchRows)
{
    const ButtonRecord r = button_FromCfgLine(line);
    TouchRowFields fields(r.objectName, r.name);
    fields.code = r.returnValue;
    fields.pageGoto = r.pageGoto;
    touchRows << touchListRow(TouchRowForm::Button, pagePosition, fields);
}
