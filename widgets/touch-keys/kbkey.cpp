// The kbkey kind: keyboard keys.
#include "widgets/touch-keys/kbkey.h"

#include "catalog/propertylabels.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/records/kbkey.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// Describes one key of a keyboard page and compiles it into its touch record and its row of the
// variable list. The field table and a single hook configure the kit, which does the line, table
// and canvas work. The two output functions each parse the line afresh into a record of their own
// and append to what the caller passes in.
KbkeyRecord kbkeyEditRecord;

namespace {

// Line order and table order differ: name is the seventh value of the line but sits in row 0,
// above X.
const FieldSpec kbkeyFields[] = {
    field<&KbkeyRecord::X>(LineForm::Decimal).row(1, "X"),
    field<&KbkeyRecord::Y>(LineForm::Decimal).row(2, "Y"),
    field<&KbkeyRecord::W>(LineForm::Decimal).row(3, "W"),
    field<&KbkeyRecord::H>(LineForm::Decimal).row(4, "H"),
    field<&KbkeyRecord::keyCode>(LineForm::Hex4).row(5, "keyCode"),
    field<&KbkeyRecord::pressPage>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(6, "pressPage")
        .opens(CellEditor::Page),
    field<&KbkeyRecord::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
    // No row: a stored "Enable" survives every edit.
    field<&KbkeyRecord::reportToHost>(LineForm::Switch, FieldEnd::CommaOrSemicolon).keptWithoutRow(),
    field<&KbkeyRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
};

// Only the canvas text is set; a key derives nothing from its other fields.
KindHooks<KbkeyRecord> kbkeyHooks()
{
    KindHooks<KbkeyRecord> h;
    h.restoreText = [](const KbkeyRecord &r) { return r.name; };
    return h;
}

} // namespace

// kbkeyKind is defined further down, so this constructor should not depend on its contents.
const KindKit<KbkeyRecord> kbkeyKit(kbkeyKind, kbkeyEditRecord, kbkeyFields, kbkeyHooks());

namespace {
const KindFunctions kbkeyFunctions =
    KindRoles<kbkeyKit>().flashRecord<kbkey_FlashRecord>().variableListRows<kbkey_VariableListRows>().functions();
} // namespace

// No paste rule and no span: a key has no variable.
const WidgetKind kbkeyKind = WidgetKind("kbkey", "KBkey")
                                 .slotTable(kbkeyCapacity, kbkeyWidgets, kbkeySelected)
                                 .limitMessage("New KBkey id is over the maximum")
                                 .restoreError("Error KBKey index:")
                                 .touchKind()
                                 .labelTables(&kbkeyPropertyLabels)
                                 .roles(&kbkeyFunctions)
                                 .canvasRules(picturelessCanvas)
                                 .compiled(KindBuild::touch(9))
                                 .resizeRules(ResizeRules(ResizeRule::Plain))
                                 .withoutSerialCommandRows();

int kbkey_FlashRecord(RecordWriter &out, const QString &line)
{
    using L = KbkeyLayout;
    static_assert(L::size == kbkeyFlashBytes, "the key's record size");
    const KbkeyRecord r = kbkey_FromCfgLine(line);
    const int start = out.position();
    // Only the exact text "Enable" turns reporting on. The rectangle goes in as stored, because
    // the turn for screenRotation belongs to the helper.
    putTouchHeadAndArea(out, L::code, L::size, r.reportToHost == QLatin1String("Enable"), QRect(r.X, r.Y, r.W, r.H),
                        false, 0);
    // A key without a press page stores 0xFFFF as the page number.
    out.put(L::keyCode, r.keyCode).put(L::pressPage, pageNumberOf(r.pressPage));
    return out.position() - start;
}

// The display rows stay unnamed and untouched, since a key adds to the touch list alone.
void kbkey_VariableListRows(int pagePosition, const QString &line, QStringList &, QStringList &touchRows)
{
    const KbkeyRecord r = kbkey_FromCfgLine(line);
    TouchRowFields fields(r.objectName, r.name);
    // The code is the only value set beside the names, which leaves the address and length columns
    // blank.
    fields.code = r.keyCode;
    touchRows << touchListRow(TouchRowForm::KeyCode, pagePosition, fields);
}
