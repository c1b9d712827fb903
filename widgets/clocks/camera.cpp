// The camera kind: cameras.
#include "widgets/clocks/camera.h"

#include "catalog/propertylabels.h"
#include "exports/serialcommand.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/records/camera.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

#include <QCoreApplication>

// Describes the camera window to the widget framework and compiles its line into a display record,
// a start value for its control word and a parameter block. Lines are read through cameraKit,
// whose afterRead hook reduces defaultState to "ON" or "OFF" before other code sees the record.
// From then on isOn is the single test that decides both the compiled start value and the value in
// the serial command export.
CameraRecord cameraEditRecord;

namespace {

// The entries stand in the order of the line, so moving one changes how saved lines are read; the
// row numbers alone order the property table, which is why name is row 0 yet near the end. Lock
// has no newerOnly mark here, unlike the clock's and the timer's.
const FieldSpec cameraFields[] = {
    field<&CameraRecord::parameterAddr>(LineForm::Address).row(1, "parameterAddr"),
    field<&CameraRecord::writeAddr>(LineForm::Hex4).row(2, "writeAddr"),
    field<&CameraRecord::X>(LineForm::Decimal).row(3, "X"),
    field<&CameraRecord::Y>(LineForm::Decimal).row(4, "Y"),
    field<&CameraRecord::W>(LineForm::Decimal).row(5, "W"),
    field<&CameraRecord::H>(LineForm::Decimal).row(6, "H"),
    field<&CameraRecord::direction>(LineForm::Decimal).row(7, "direction"),
    field<&CameraRecord::system>(LineForm::Decimal).row(8, "system"),
    field<&CameraRecord::channel>(LineForm::Decimal).row(9, "channel"),
    field<&CameraRecord::contrast>(LineForm::Decimal).row(10, "contrast"),
    field<&CameraRecord::bright>(LineForm::Decimal).row(11, "bright"),
    field<&CameraRecord::saturation>(LineForm::Decimal).row(12, "saturation"),
    field<&CameraRecord::hue>(LineForm::Decimal).row(13, "hue"),
    field<&CameraRecord::blueMode>(LineForm::Decimal).row(14, "blueMode"),
    field<&CameraRecord::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
    field<&CameraRecord::defaultState>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(15, "defaultState")
        .opens(OptionMenu::OnOff)
        .followedBy(';'),
    field<&CameraRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
};

// The comparison is exact and case-sensitive: "on" or an empty text counts as off.
bool isOn(const CameraRecord &r)
{
    return r.defaultState == QLatin1String("ON");
}

// Rewrites any other text, so the property table and the saved line show the state that is
// compiled. The record's default "ON" therefore doesn't survive reading a line with an empty
// state.
void afterRead(CameraRecord &r)
{
    if (!isOn(r)) r.defaultState = QStringLiteral("OFF");
}

KindHooks<CameraRecord> cameraHooks()
{
    KindHooks<CameraRecord> h;
    h.afterRead = afterRead;
    // Taking the address also reserves it, so this must run once per new camera; the count of 1
    // matches takesAddressWords(1) in the kind's row.
    h.newDefaults = [](CameraRecord &r, const QVariant &) { r.writeAddr = takeWriteAddress(1); };
    h.restoreText = [](const CameraRecord &r) { return r.name; };
    return h;
}

// The control word, then the words the 19-byte block touches.
AddressSpans cameraAddressSpans(const CameraRecord &r)
{
    // The block's 19 bytes touch 10 words, the last one only half filled.
    return {AddressSpan{r.writeAddr, 1u}, AddressSpan{r.parameterAddr, parameterBlockWords(CameraLayout::blockBytes)}};
}

// Sends the same 1 or 0 that camera_FlashRecord stores at writeAddr, so the exported command
// agrees with the start state in the image.
SerialCommandCalls cameraSerialCommandRows(int page, const CameraRecord &r)
{
    return {serialCommandCall(page, r, isOn(r) ? QStringLiteral("1") : QStringLiteral("0"), r.writeAddr, SerialNumber,
                              SerialShort)};
}

// 270 is the one direction the module takes as 250.
uint8_t directionByte(uint16_t direction)
{
    // 270 doesn't fit in a byte and would be cut to 14, so it is replaced before the cast. Other
    // values keep their low 8 bits: 2 stays 2, 256 becomes 0.
    return direction == 270 ? 250 : uint8_t(direction & 0xFF);
}

} // namespace

const KindKit<CameraRecord> cameraKit(cameraKind, cameraEditRecord, cameraFields, cameraHooks());

namespace {
const KindFunctions cameraFunctions = KindRoles<cameraKit>()
                                          .flashRecord<camera_FlashRecord>()
                                          // Its control word from the first free address on.
                                          .pasteWriteAddress<&CameraRecord::writeAddr>()
                                          .addressSpans<cameraAddressSpans>()
                                          .variableListRows<camera_VariableListRows>()
                                          .serialCommandRows<cameraSerialCommandRows>()
                                          .functions();
} // namespace

const WidgetKind cameraKind = WidgetKind("camera", "Camera")
                                  .slotTable(cameraCapacity, cameraWidgets, cameraSelected)
                                  .takesAddressWords(1)
                                  .limitMessage("New camera id is over the maximum")
                                  .restoreError("Error Camera index:")
                                  .labelTables(&cameraPropertyLabels)
                                  .roles(&cameraFunctions)
                                  .canvasRules(picturelessCanvas)
                                  .compiled(KindBuild::display(9))
                                  .resizeRules(ResizeRules(ResizeRule::Plain));

void camera_FromParaTable(QStandardItemModel &model, QStringList &lines)
{
    cameraKit.applyParaTable(model, lines);
}

int camera_FlashRecord(RecordWriter &out, const QString &line)
{
    using L = CameraLayout;
    const CameraRecord r = camera_FromCfgLine(line);
    // Both corners are compiled, not a corner and a size, because a turned screen changes which
    // corners bound the window.
    const ScreenCorners at = screenCorners(QRect(r.X, r.Y, r.W, r.H));
    QByteArray record;
    RecordWriter bytes(record, L::size);
    putDisplayHead(bytes, L::code, r.parameterAddr, DisplayHead::lengthOf(L::size));
    bytes.put(L::writeAddr, r.writeAddr).put(L::x1, at.x1).put(L::y1, at.y1).put(L::x2, at.x2).put(L::y2, at.y2);
    bytes.put(L::direction, directionByte(r.direction)).put(L::system, r.system).put(L::channel, r.channel);
    bytes.put(L::contrast, r.contrast).put(L::bright, r.bright).put(L::saturation, r.saturation).put(L::hue, r.hue);
    bytes.put(L::blueMode, r.blueMode);
    // The record goes out before the control word and the block are tried, so neither can change
    // the bytes written here or the returned size.
    out.bytes(record);
    reportChipWithout(r.objectName, cameraChipPosition, QCoreApplication::translate("MainWindow", "camera"));
    putInitialValue(r.objectName, r.writeAddr, isOn(r) ? 1 : 0);
    // The block reuses the finished record's bytes, so a field changed in the layout above changes
    // the block as well.
    putRecordBlock(r.objectName, r.parameterAddr, DisplayHead::lengthOf(L::size), record, L::blockBytes,
                   ": camera parameterAddr + datas are more than Max value");
    return L::size;
}

void camera_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &)
{
    const CameraRecord r = camera_FromCfgLine(line);
    // The "2" and "18" are fixed texts, not derived from CameraLayout, and have to be kept in step
    // with it by hand.
    displayRows << variableListRow(
        pagePosition, r.objectName, r.name,
        {hexCell(r.writeAddr), QStringLiteral("2"), hexCell(r.parameterAddr), QStringLiteral("18")});
}
