// The slmenu kind: slide menus.
#include "widgets/touch-keys/slmenu.h"

#include "catalog/propertylabels.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/configcheck.h"
#include "foundation/common/records/slmenu.h"
#include "foundation/filenames.h"
#include "foundation/foundationstate.h"
#include "foundation/pictures.h"
#include "foundation/valuenames.h"
#include "project/projectstate.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

#include <algorithm>

SlmenuRecord slmenuEditRecord;

namespace {

// --- Field table: the line's 17 fields in order ----------------------------

using M = SlmenuRecord;

const FieldSpec slmenuFields[] = {
    field<&M::writeAddr>(LineForm::Hex4).row(1, "writeAddr"),
    field<&M::X>(LineForm::Decimal).row(2, "X"),
    field<&M::Y>(LineForm::Decimal).row(3, "Y"),
    field<&M::W>(LineForm::Decimal).row(4, "W"),
    field<&M::H>(LineForm::Decimal).row(5, "H"),
    // With their minus sign: -5 is 65531.
    field<&M::L1>(LineForm::SignedDecimal).row(6, "L1"),
    field<&M::L2>(LineForm::SignedDecimal).row(7, "L2"),
    field<&M::direction>(LineForm::Text).row(8, "direction").opens(OptionMenu::SlideDirection),
    field<&M::foreground>(LineForm::Text).row(9, "foreground").opensPicture("Icon"),
    field<&M::background>(LineForm::Text).row(10, "background").opensPicture("Icon"),
    field<&M::minValue>(LineForm::Decimal, FieldEnd::CommaOrSemicolon).row(11, "minValue"),
    field<&M::maxValue>(LineForm::Decimal, FieldEnd::CommaOrSemicolon).row(12, "maxValue"),
    field<&M::defaultValue>(LineForm::Decimal, FieldEnd::CommaOrSemicolon).row(13, "defaultValue"),
    field<&M::adjStep>(LineForm::Decimal, FieldEnd::CommaOrSemicolon).row(14, "adjStep"),
    field<&M::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
    field<&M::reportToHost>(LineForm::Switch, FieldEnd::CommaOrSemicolon)
        .row(15, "reportToHost")
        .opens(OptionMenu::EnableDisable),
    field<&M::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
};

// --- Specials ---------------------------------------------------------------

void afterRead(SlmenuRecord &r)
{
    // The picture fields end at "," only: one the line's end cut to its ";" is empty.
    for (QString *text : {&r.foreground, &r.background})
        if (text->startsWith(QLatin1Char(';'))) text->clear();
    // In 32 bits: minValue 65535 + 1 would wrap to 0, below it.
    if (r.maxValue < r.minValue) r.maxValue = uint16_t(std::min<uint32_t>(uint32_t(r.minValue) + 1, 0xFFFF));
    r.defaultValue = std::min(std::max(r.defaultValue, r.minValue), r.maxValue);
}

// The canvas shows the composed picture only while the strip is named; the
// apply draws it while the background is.
QImage slmenuPreview(SlmenuRecord &r, PreviewPurpose purpose, bool *)
{
    if (purpose != PreviewPurpose::Apply && r.foreground.isEmpty()) return QImage();
    return slmenu_Paint(r);
}

KindHooks<SlmenuRecord> slmenuHooks()
{
    KindHooks<SlmenuRecord> h;
    h.afterRead = afterRead;
    h.newDefaults = [](SlmenuRecord &r, const QVariant &) { r.writeAddr = takeWriteAddress(slmenuAddressWords); };
    h.preview = slmenuPreview;
    h.previewCondition = [](const SlmenuRecord &r) { return !r.background.isEmpty(); };
    return h;
}

PictureUse slmenuPictures(const SlmenuRecord &r)
{
    PictureUse use;
    use.singles = QStringList{r.foreground, r.background};
    return use;
}

AddressSpans slmenuAddressSpans(const SlmenuRecord &r)
{
    return {AddressSpan{r.writeAddr, uint32_t(slmenuAddressWords)}};
}

// Bit 0 the axis on the panel (set: horizontal), which a quarter turn
// swaps; bit 7 set for the directions that stop at the strip's ends.
uint8_t directionCode(const QString &direction)
{
    const bool loops = direction == QLatin1String("Vertical-Loop") || direction == QLatin1String("Horizontal-Loop");
    const bool quarterTurn = screenRotation == 1 || screenRotation == 3;
    const bool horizontal = (scrollAxisIndex(direction) == 1) != quarterTurn;
    return uint8_t((loops ? 0x00 : 0x80) | (horizontal ? 0x01 : 0x00));
}

// A picture of the Icon folder by its name; "" for a name that is not bare
// or a missing file, which reads as no picture.
QString iconPath(const QString &fileName)
{
    return findFileInFolder(projectDir + QStringLiteral("Icon/"), fileName);
}

} // namespace

// --- Kit and row --------------------------------------------------------------

const KindKit<SlmenuRecord> slmenuKit(slmenuKind, slmenuEditRecord, slmenuFields, slmenuHooks());

namespace {
const KindFunctions slmenuFunctions = KindRoles<slmenuKit>()
                                          .flashRecord<slmenu_FlashRecord>()
                                          .pictureUse<slmenuPictures>()
                                          .pasteWriteAddress<&SlmenuRecord::writeAddr>()
                                          .addressSpans<slmenuAddressSpans>()
                                          .variableListRows<slmenu_VariableListRows>()
                                          .headerAddress<&SlmenuRecord::writeAddr>()
                                          .functions();
} // namespace

const WidgetKind slmenuKind = WidgetKind("slmenu", "SlideMenu")
                                  .slotTable(slmenuCapacity, slmenuWidgets, slmenuSelected)
                                  .takesAddressWords(slmenuAddressWords)
                                  .limitMessage("New SlMenu id is over the maximum")
                                  .restoreError("Error SlMenu index:")
                                  .touchKind()
                                  .labelTables(&slmenuPropertyLabels)
                                  .roles(&slmenuFunctions)
                                  .canvasRules(picturedCanvas)
                                  .compiled(KindBuild::touch(9))
                                  .resizeRules(ResizeRules(ResizeRule::Sized).whileSet("foreground"))
                                  .applyRules(ApplyRules().redraws(PreviewRule::IfCondition).takesPreviewSize())
                                  .headerDefine("_SLMENU_PAGE")
                                  .withoutSerialCommandRows();

namespace {

int floorMod(int value, int period)
{
    const int m = value % period;
    return m < 0 ? m + period : m;
}

// The strip position the band starts at for the initial value, by the
// module's rule: the item of the value times the band's length; a menu
// without a band or a step stands at its first item.
int initialOffset(const SlmenuRecord &r, int band)
{
    if (band <= 0 || r.adjStep == 0 || r.defaultValue <= r.minValue) return 0;
    const uint16_t value = std::min(r.defaultValue, r.maxValue);
    const uint32_t item = uint16_t(value - r.minValue) / r.adjStep;
    return uint16_t(item * uint32_t(band));
}

// Line position of picture into line at of out, along the axis; as far as
// the picture reaches across it.
void copyLine(const QImage &picture, int position, QImage &out, int at, bool across)
{
    if (across) {
        if (position >= picture.width()) return;
        const int rows = std::min(out.height(), picture.height());
        for (int y = 0; y < rows; ++y)
            reinterpret_cast<QRgb *>(out.scanLine(y))[at] =
                reinterpret_cast<const QRgb *>(picture.constScanLine(y))[position];
        return;
    }
    if (position >= picture.height()) return;
    const int columns = std::min(out.width(), picture.width());
    std::copy_n(reinterpret_cast<const QRgb *>(picture.constScanLine(position)), columns,
                reinterpret_cast<QRgb *>(out.scanLine(at)));
}

} // namespace

QImage slmenu_Paint(const SlmenuRecord &r)
{
    const bool across = scrollAxisIndex(r.direction) == 1;
    const int window = across ? r.W : r.H;
    const QString backPath = iconPath(r.background), frontPath = iconPath(r.foreground);
    // A screen's picture: a side past the largest screen is refused before
    // anything is decoded or allocated.
    const auto onScreen = [](const QString &path) {
        const QSize size = path.isEmpty() ? QSize() : pictureFileSize(path);
        return size.width() <= largestPanelSide && size.height() <= largestPanelSide;
    };
    if (backPath.isEmpty() || window <= 0 || window > largestPanelSide || !onScreen(backPath) || !onScreen(frontPath))
        return QImage();
    const QImage back = loadPictureFile(backPath).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage front = frontPath.isEmpty() ? QImage() : loadPictureFile(frontPath);
    front = front.isNull() ? back : front.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int strip = across ? back.width() : back.height();
    const int side = across ? back.height() : back.width();
    QImage out = transparentImage(across ? window : side, across ? side : window);
    if (strip <= 0 || out.isNull()) return QImage();
    const int head = r.L1, band = window - int(r.L1) - int(r.L2);
    const int offset = std::min(initialOffset(r, band), strip);
    for (int at = 0; at < window; ++at) {
        const bool inBand = at >= head && at < head + band;
        copyLine(inBand ? front : back, floorMod(offset - head + at, strip), out, at, across);
    }
    return out;
}

int slmenu_FlashRecord(RecordWriter &out, const QString &line)
{
    using L = SlmenuLayout;
    static_assert(L::size == slmenuFlashBytes, "the slide menu's record size");
    const SlmenuRecord r = slmenu_FromCfgLine(line);
    const int start = out.position();
    putTouchHead(out, L::code, r.reportToHost == QLatin1String("Enable"), TouchHead::lengthOf(L::size));
    out.put(L::writeAddr, r.writeAddr);
    const ScreenCorners c = screenCorners(QRect(r.X, r.Y, r.W, r.H), false, 0, TouchEdge::PastEnd);
    out.put(L::x1, c.x1).put(L::y1, c.y1).put(L::x2, c.x2).put(L::y2, c.y2);
    out.put(L::L1, r.L1).put(L::L2, r.L2).put(L::direction, directionCode(r.direction));
    out.put(L::foreground, iconNumberOf(r.foreground)).put(L::background, iconNumberOf(r.background));
    out.put(L::minValue, r.minValue).put(L::maxValue, r.maxValue).put(L::adjStep, r.adjStep);
    // Beyond the variable image the initial value is left out, without a word.
    putVariableWord(r.writeAddr, r.defaultValue);
    return out.position() - start;
}

void slmenu_VariableListRows(int pagePosition, const QString &line, QStringList &, QStringList &touchRows)
{
    const SlmenuRecord r = slmenu_FromCfgLine(line);
    TouchRowFields fields(r.objectName, r.name);
    fields.writeAddr = r.writeAddr;
    touchRows << touchListRow(TouchRowForm::SlideMenu, pagePosition, fields);
}
