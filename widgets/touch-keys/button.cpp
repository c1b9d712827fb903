// The button kind: buttons.
#include "widgets/touch-keys/button.h"

#include "catalog/propertylabels.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/records/button.h"
#include "project/widgetline.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

ButtonRecord buttonEditRecord;

namespace {

const FieldSpec buttonFields[] = {
    field<&ButtonRecord::X>(LineForm::Decimal).row(1, "X"),
    field<&ButtonRecord::Y>(LineForm::Decimal).row(2, "Y"),
    field<&ButtonRecord::W>(LineForm::Decimal).row(3, "W"),
    field<&ButtonRecord::H>(LineForm::Decimal).row(4, "H"),
    field<&ButtonRecord::returnValue>(LineForm::Hex4).row(5, "returnValue"),
    field<&ButtonRecord::unpressedIcon>(LineForm::Text).row(6, "unpressedIcon").buildFact(BuildFact::HostPicture),
    field<&ButtonRecord::pressedIcon>(LineForm::Text).row(7, "pressedIcon"),
    field<&ButtonRecord::pageGoto>(LineForm::Text, FieldEnd::CommaOrSemicolon).row(8, "pageGoto"),
    field<&ButtonRecord::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
    field<&ButtonRecord::reportToHost>(LineForm::Switch, FieldEnd::CommaOrSemicolon).row(9, "reportToHost"),
    field<&ButtonRecord::hostControl>(LineForm::Switch, FieldEnd::CommaOrSemicolon).row(10, "hostControl"),
    field<&ButtonRecord::hostControl_triggerValue>(LineForm::Hex4, FieldEnd::CommaOrSemicolon)
        .row(11, "hostControl_triggerValue"),
    // No row: every read-back leaves it empty, which reads as no pairing.
    field<&ButtonRecord::pairingLink>(LineForm::PairingLink, FieldEnd::CommaOrSemicolon),
    field<&ButtonRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
};

PictureUse buttonPictures(const ButtonRecord &r)
{
    PictureUse use;
    use.singles = QStringList{r.unpressedIcon, r.pressedIcon};
    return use;
}

// The apply's picture: the record keeps its size when the file cannot be read.
QImage buttonApplyPreview(ButtonRecord &r, bool *placeholder)
{
    return iconPicture(r.unpressedIcon, placeholder);
}

KindHooks<ButtonRecord> buttonHooks()
{
    KindHooks<ButtonRecord> h;
    // A page name in quotes reads without them.
    h.afterRead = [](ButtonRecord &r) { r.pageGoto.remove(QLatin1Char('"')); };
    h.preview = button_Paint;
    h.previewCondition = [](const ButtonRecord &r) { return !r.unpressedIcon.isEmpty(); };
    return h;
}

} // namespace

const KindKit<ButtonRecord> buttonKit(buttonKind, buttonEditRecord, buttonFields, buttonHooks());
const KindFunctions buttonFunctions = KindRoles<buttonKit>()
                                          .flashRecord<button_FlashRecord>()
                                          .pictureUse<buttonPictures>()
                                          .pagePreviewOfPaint()
                                          .applyPreview<buttonApplyPreview>()
                                          // Converted: its line through its reader and writer.
                                          .varControlLine<button_ToCfgLine>()
                                          .functions();

const WidgetKind buttonKind = {"button",
                               buttonCapacity,
                               buttonWidgets,
                               buttonSelected,
                               "Button",
                               0,
                               "New Button id is over the maximum",
                               "Error button index:",
                               shortFieldBound,
                               true,
                               &buttonPropertyLabels,
                               &buttonPropertyLabelsOlder,
                               &buttonFunctions,
                               {PreviewRule::IfCondition, LockedLook::StyleWithoutPreview, PreviewRule::IfCondition,
                                PreviewRule::IfCondition, LockedLook::StyleWithoutPreview, true, true, false, nullptr},
                               {3, BuildPart::Touch, 2},
                               {ResizeRule::Sized, ResizeSource::IconPicture, "unpressedIcon", nullptr, false, nullptr,
                                nullptr, "Move: %name,index=%slot"},
                               {PreviewRule::IfCondition, true, ApplyFrame::Selected, ApplyText::ObjectName}};

int button_FreeSlot()
{
    return buttonKit.freeSlot();
}
int button_New(QWidget *canvas)
{
    return buttonKit.newWidget(canvas);
}
QString button_ToCfgLine(const ButtonRecord &record)
{
    return buttonKit.toCfgLine(record);
}
ButtonRecord button_FromCfgLine(const QString &line)
{
    return buttonKit.fromCfgLine(line);
}
void button_FromParaTable(QStandardItemModel &model)
{
    buttonKit.fromParaTable(model);
}
void button_CommitLine(const QString &name, QStringList &lines)
{
    buttonKit.commitLine(name, lines);
}
void button_FillParaTable(const ButtonRecord &record)
{
    buttonKit.fillParaTable(record);
}
QString button_Restore(const QString &line, QWidget *canvas)
{
    return buttonKit.restore(line, canvas);
}

QImage button_Paint(ButtonRecord &record)
{
    const QImage picture = iconPicture(record.unpressedIcon);
    // The placeholder of a missing or unreadable file gives its 20 x 20 too.
    if (picture.width() > 0) {
        record.W = static_cast<int16_t>(qMin(picture.width(), 0x7FFF));
        record.H = static_cast<int16_t>(qMin(picture.height(), 0x7FFF));
    }
    return picture;
}

int button_FlashRecord(RecordWriter &out, const QString &line)
{
    using L = ButtonLayout;
    static_assert(L::size == buttonFlashBytes, "the button's record size");
    const ButtonRecord r = button_FromCfgLine(line);
    const int start = out.position();
    const bool host = r.hostControl == QLatin1String("Enable");
    const ScreenCorners c = screenCorners(QRect(r.X, r.Y, r.W, r.H), host, r.hostControl_triggerValue);
    putTouchHead(out, L::code, r.reportToHost == QLatin1String("Enable"), TouchHead::lengthOf(L::size));
    out.put(L::x1, c.x1).put(L::y1, c.y1).put(L::x2, c.x2).put(L::y2, c.y2);
    out.put(L::returnValue, r.returnValue);
    out.put(L::unpressedIcon, iconNumberOf(r.unpressedIcon)).put(L::pressedIcon, iconNumberOf(r.pressedIcon));
    out.put(L::pageGoto, pageNumberOf(r.pageGoto)).put(L::pairingLink, r.pairingLink);
    return out.position() - start;
}

void button_VariableListRows(int pagePosition, const QString &line, QStringList &, QStringList &touchRows)
{
    const ButtonRecord r = button_FromCfgLine(line);
    TouchRowFields fields(r.objectName, r.name);
    fields.code = r.returnValue;
    fields.pageGoto = r.pageGoto;
    touchRows << touchListRow(TouchRowForm::Button, pagePosition, fields);
}
