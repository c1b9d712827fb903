// The popbox kind: pop-up boxes.
#include "widgets/touch-sliders/popbox.h"

#include "catalog/propertylabels.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/records/popbox.h"
#include "foundation/foundationstate.h"
#include "foundation/screenrotation.h"
#include "foundation/valuenames.h"
#include "project/pagelist.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

PopboxRecord popboxEditRecord;

namespace {

using P = PopboxRecord;

// --- Field table: the line's 18 fields in order ----------------------------

const FieldSpec popboxFields[] = {
    field<&P::X>(LineForm::Decimal).row(1, "X"),
    field<&P::Y>(LineForm::Decimal).row(2, "Y"),
    field<&P::W>(LineForm::Decimal).row(3, "W"),
    field<&P::H>(LineForm::Decimal).row(4, "H"),
    field<&P::returnValue>(LineForm::Hex4).row(5, "returnValue"),
    field<&P::unpressedIcon>(LineForm::Text).row(6, "unpressedIcon").opensPicture("Icon"),
    field<&P::pressedIcon>(LineForm::Text).row(7, "pressedIcon").opensPicture("Icon"),
    field<&P::pageGoto>(LineForm::Text).row(8, "pageGoto").opens(CellEditor::Page),
    // Placed over the page backgroundPage names, the pop-up page pageGoto names.
    field<&P::box_X>(LineForm::SignedDecimal)
        .row(9, "box_X")
        .opensAdjustment(1, AdjustBackground::NamedPage, "backgroundPage"),
    field<&P::box_Y>(LineForm::SignedDecimal)
        .row(10, "box_Y")
        .opensAdjustment(1, AdjustBackground::NamedPage, "backgroundPage"),
    field<&P::dimming>(LineForm::Text, FieldEnd::CommaOrSemicolon).row(11, "dimming").opens(OptionMenu::EnableDisable),
    field<&P::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
    field<&P::reportToHost>(LineForm::Switch, FieldEnd::CommaOrSemicolon)
        .row(12, "reportToHost")
        .opens(OptionMenu::EnableDisable),
    field<&P::clearLastPopupBox>(LineForm::Switch, FieldEnd::CommaOrSemicolon)
        .row(13, "clearLastPopupBox")
        .opens(OptionMenu::EnableDisable),
    field<&P::hostControl>(LineForm::Switch, FieldEnd::CommaOrSemicolon)
        .row(14, "hostControl")
        .opens(OptionMenu::EnableDisable),
    field<&P::hostControl_triggerValue>(LineForm::Hex4, FieldEnd::CommaOrSemicolon).row(15, "hostControl_triggerValue"),
    field<&P::backgroundPage>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(16, "backgroundPage")
        .opens(CellEditor::Page),
    field<&P::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon).newerOnly(),
};

// --- Specials ---------------------------------------------------------------

bool isEnable(const QString &word)
{
    return word == QLatin1String("Enable");
}

// Older page files say "dim" and "normal".
void afterRead(PopboxRecord &r)
{
    r.dimming =
        isEnable(r.dimming) || r.dimming == QLatin1String("dim") ? QStringLiteral("Enable") : QStringLiteral("Disable");
}

KindHooks<PopboxRecord> popboxHooks()
{
    KindHooks<PopboxRecord> h;
    h.afterRead = afterRead;
    // The unpressed picture while one is named; a name that is no readable
    // file of the Icon folder shows the 20 x 20 placeholder.
    h.preview = kit::namedPicturePreview<&P::unpressedIcon>;
    h.previewCondition = kit::textsSet<&P::unpressedIcon>;
    return h;
}

PictureUse popboxPictures(const PopboxRecord &r)
{
    PictureUse use;
    use.singles = QStringList{r.unpressedIcon, r.pressedIcon};
    return use;
}

} // namespace

// --- Kit and row --------------------------------------------------------------

const KindKit<PopboxRecord> popboxKit(popboxKind, popboxEditRecord, popboxFields, popboxHooks());

namespace {
// The pop-up page at box_X, box_Y over the page backgroundPage names; OK
// writes both back as signed numbers.
const AdjustHandBack popboxPlaceRows[] = {signedRow<popboxKit, &P::box_X>(9), signedRow<popboxKit, &P::box_Y>(10)};
const AdjustmentRow popboxAdjustments[] = {
    adjustPagePosition<popboxKit, &P::box_X, &P::box_Y, &P::pageGoto>().inMode(1).handsBack(popboxPlaceRows),
};

const KindFunctions popboxFunctions =
    KindRoles<popboxKit>().flashRecord<popbox_FlashRecord>().pictureUse<popboxPictures>().functions();
} // namespace

// No address, no export row and no C header define.
const WidgetKind popboxKind =
    WidgetKind("popbox", "PopupBox")
        .slotTable(popboxCapacity, popboxWidgets, popboxSelected)
        .limitMessage("New PopBox id is over the maximum")
        .restoreError("Error PopBox index:")
        .touchKind()
        .labelTables(&popboxPropertyLabels)
        .roles(&popboxFunctions)
        .canvasRules(
            CanvasRules().selection(PreviewRule::IfCondition, LockedLook::StyleAlways).logsRestore("Draw popupbox"))
        .compiled(KindBuild::touch(9))
        .resizeRules(ResizeRules(ResizeRule::Sized).from(ResizeSource::IconPicture).whileSet("unpressedIcon"))
        // As the button: the picture and its size, else the widget name.
        .applyRules(ApplyRules()
                        .redraws(PreviewRule::IfCondition)
                        .takesPreviewSize()
                        .showsWithoutPreview(ApplyText::ObjectName))
        .withoutVariableRows()
        .withoutSerialCommandRows()
        .adjustments(popboxAdjustments);

// --- Flash record ---------------------------------------------------------------

int popbox_FlashRecord(RecordWriter &out, const QString &line)
{
    using L = PopboxLayout;
    static_assert(L::size == popboxFlashBytes, "the pop-up box's record size");
    const PopboxRecord r = popbox_FromCfgLine(line);
    const int start = out.position();
    // The right and bottom edges one past the area, under host control too.
    putTouchHeadAndArea(out, L::code, L::size, isEnable(r.reportToHost), QRect(r.X, r.Y, r.W, r.H),
                        isEnable(r.hostControl), r.hostControl_triggerValue, TouchEdge::PastEnd);
    out.put(L::returnValue, r.returnValue);
    out.put(L::unpressedIcon, iconNumberOf(r.unpressedIcon)).put(L::pressedIcon, iconNumberOf(r.pressedIcon));
    out.put(L::pageGoto, pageNumberOf(r.pageGoto));

    // The pop-up page's corner, turned with the panel and the page's own size.
    const Size16 page = pageBackgroundSize(numberInText(r.pageGoto));
    const ScreenRect place =
        rotateRectForPanel(ScreenRect{uint16_t(r.box_X), uint16_t(r.box_Y), page.width, page.height}, screenRotation);
    out.put(L::box_X, place.x).put(L::box_Y, place.y);
    uint8_t flags = 0;
    if (isEnable(r.dimming)) flags |= L::dimmingBit;
    if (isEnable(r.clearLastPopupBox)) flags |= L::clearLastPopupBoxBit;
    out.put(L::flags, flags);
    return out.position() - start;
}
