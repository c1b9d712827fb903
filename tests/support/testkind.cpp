#include "testkind.h"

#include "catalog/propertylabels.h"
#include "foundation/common/binio.h"
#include "widgets/kindkit.h"

#include <QHash>

QPointer<QLabel> testKindWidgets[testKindCapacity];
TestKindRecord testKindEditRecord;
// The kit below is built on the same record, so a test reading editRecord sees what the kit edits.
TestKindRecord &TestKind::editRecord = testKindEditRecord;

namespace {

uint8_t testKindSelected[testKindCapacity];
// Owns the characters testKindRow.prefix points at. It is defined before the row because statics
// in one file are initialised in order, and the row takes the pointer at once.
QByteArray testKindPrefix("label");

WidgetKind testKindRow = WidgetKind(testKindPrefix.constData(), "TestKind")
                             .slotTable(testKindCapacity, testKindWidgets, testKindSelected)
                             .takesAddressWords(testKindAddressWords)
                             .limitMessage("New TestKind id is over the maximum")
                             .restoreError("Error testKind index:")
                             .labelTables(&labelPropertyLabels, &labelPropertyLabelsOlder)
                             .roles(&testKindFunctions);

const FieldSpec testKindFields[] = {
    field<&TestKindRecord::X>(LineForm::Decimal).row(0, "X"),
    field<&TestKindRecord::Y>(LineForm::Decimal).row(1, "Y"),
    field<&TestKindRecord::W>(LineForm::Decimal).row(2, "W"),
    field<&TestKindRecord::H>(LineForm::Decimal).row(3, "H"),
    field<&TestKindRecord::caption>(LineForm::HexText, FieldEnd::CommaOrSemicolon)
        .row(4, "defaultText", Shown::DecodedText),
    field<&TestKindRecord::writeAddr>(LineForm::Address, FieldEnd::CommaOrSemicolon).row(5, "writeAddr"),
    field<&TestKindRecord::colour>(LineForm::Colour, FieldEnd::CommaOrSemicolon).row(6, "fontColor"),
    field<&TestKindRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
};

// The preview: the widget's area in its colour.
QImage testKindPreview(TestKindRecord &r, PreviewPurpose, bool *)
{
    // Runs before the size check, so a hook that sets the width or height to 0 leads to an empty
    // picture.
    if (TestKind::previewAdjust) TestKind::previewAdjust(r);
    if (r.W <= 0 || r.H <= 0) return QImage();
    QImage image(r.W, r.H, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromRgb(r.colour));
    return image;
}

KindHooks<TestKindRecord> testKindHooks()
{
    KindHooks<TestKindRecord> h;
    // The caption starts as the object name, so a new widget with a name meets the preview
    // condition below. The write address is requested for as many words as the row declares.
    h.newDefaults = [](TestKindRecord &r, const QVariant &) {
        r.caption = r.objectName;
        r.writeAddr = takeWriteAddress(testKindAddressWords);
        r.colour = 0x336699;
    };
    h.preview = testKindPreview;
    h.previewCondition = [](const TestKindRecord &r) { return !r.caption.isEmpty(); };
    // The pointer is looked up on each call, not when the kit is built, so a test can set or clear
    // the hook at any time. Without one the answer is false.
    h.refreshFromTables = [](TestKindRecord &r) {
        return TestKind::refreshFromTables ? TestKind::refreshFromTables(r) : false;
    };
    h.fontFromFile = [](TestKindRecord &r) { return TestKind::fontFromFile ? TestKind::fontFromFile(r) : false; };
    h.varControlAfter = 4; // after the caption
    h.varControlFields = "0,0";
    return h;
}

} // namespace

const KindKit<TestKindRecord> testKindKit(testKindRow, testKindEditRecord, testKindFields, testKindHooks());
// --- Next free write address ---

namespace {

AddressSpans testKindAddressSpans(const TestKindRecord &r)
{
    // A test's function replaces the default completely; otherwise a record covers one span,
    // testKindAddressWords long, from its write address.
    if (TestKind::addressSpans) return TestKind::addressSpans(r);
    return {AddressSpan{r.writeAddr, uint32_t(testKindAddressWords)}};
}

} // namespace

AddressSpans (*TestKind::addressSpans)(const TestKindRecord &) = nullptr;

// Packs the spans into the caption so that they travel inside an ordinary project line. Spans at
// 0x1000 with 2 words and 0x0020 with 4 give "0x1000+2 0x0020+4".
QString TestKind::lineWithSpans(const QString &name, const AddressSpans &spans)
{
    TestKindRecord r;
    r.objectName = name;
    QStringList parts;
    for (const AddressSpan &span : spans)
        parts << QStringLiteral("0x%1+%2").arg(span.address, 4, 16, QLatin1Char('0')).arg(span.words);
    r.caption = parts.join(QLatin1Char(' '));
    return lineOf(r);
}

// Reads back what lineWithSpans() wrote: "0x1000+2" splits at the plus into address 0x1000, parsed
// as hexadecimal, and 2 words, parsed as decimal. A part without exactly one plus is skipped, so
// an ordinary caption such as a widget name gives no spans. The parameter and result are those of
// the addressSpans hook.
AddressSpans TestKind::spansOfCaption(const TestKindRecord &record)
{
    AddressSpans spans;
    for (const QString &part : record.caption.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList pair = part.split(QLatin1Char('+'));
        if (pair.size() != 2) continue;
        spans << AddressSpan{uint16_t(pair.at(0).toUInt(nullptr, 16)), pair.at(1).toUInt()};
    }
    return spans;
}

const KindFunctions testKindFunctions = KindRoles<testKindKit>().addressSpans<testKindAddressSpans>().functions();

// --- Copy, paste and clone ---

namespace {

LanguageTextUse testKindLanguageTexts(const TestKindRecord &r)
{
    LanguageTextUse use;
    // Only the value 1 counts as multi-language; other values do not.
    use.multiLanguage = r.multiLanguage == 1;
    use.slot = r.slot;
    use.writeAddr = r.writeAddr;
    return use;
}

// The installed row's roles: the kind's with the paste rule, the language
// texts only for the stand-ins of label and textroll.
KindFunctions withCopyRoles(bool languageRows)
{
    // This second table serves only as a source for the copy roles. The result starts from
    // testKindFunctions, so it keeps the address spans role, which this table is not given.
    const KindFunctions copy = KindRoles<testKindKit>()
                                   .pasteWriteAddress<&TestKindRecord::writeAddr>()
                                   .languageTextUse<testKindLanguageTexts>()
                                   .functions();
    KindFunctions f = testKindFunctions;
    f.pasteAddressWords = copy.pasteAddressWords;
    f.assignPasteAddresses = copy.assignPasteAddresses;
    if (languageRows) f.languageTextUse = copy.languageTextUse;
    return f;
}
// Both tables are filled from testKindFunctions during static initialisation, so they must stay
// below its definition in this file; above it they would copy a table not yet filled.
const KindFunctions installedFunctions = withCopyRoles(false);
const KindFunctions installedFunctionsWithLanguage = withCopyRoles(true);

} // namespace

QString TestKind::lineOf(const TestKindRecord &record)
{
    return testKindKit.toCfgLine(record);
}

// The height is not set here and keeps the record's default.
QString TestKind::lineOf(const QString &name, int x, int y, int w)
{
    TestKindRecord r;
    r.objectName = name;
    r.X = static_cast<int16_t>(x);
    r.Y = static_cast<int16_t>(y);
    r.W = static_cast<int16_t>(w);
    return lineOf(r);
}

TestKindRecord TestKind::recordOf(const QString &line)
{
    return testKindKit.fromCfgLine(line);
}

const WidgetKind &TestKind::row()
{
    return testKindRow;
}

// Changes the shared row directly, so the rules hold until they are set again or the next TestKind
// is constructed.
void TestKind::setResizeRules(const ResizeRules &rules)
{
    testKindRow.resize = rules;
}

void TestKind::setApplyRules(const ApplyRules &rules)
{
    testKindRow.apply = rules;
}

// The row keeps the pointer and not a copy, so the caller's array must stay alive while the row
// can be used. A null pointer with count 0 means no adjustments.
void TestKind::setAdjustments(const AdjustmentRow *rows, int count)
{
    testKindRow.adjustmentRows = rows;
    testKindRow.adjustmentRowCount = count;
}

bool (*TestKind::refreshFromTables)(TestKindRecord &) = nullptr;
bool (*TestKind::fontFromFile)(TestKindRecord &) = nullptr;
void (*TestKind::previewAdjust)(TestKindRecord &) = nullptr;

TestKind::TestKind(const QString &prefix)
{
    // The hooks are static and would otherwise carry over from an earlier test.
    refreshFromTables = nullptr;
    addressSpans = nullptr;
    fontFromFile = nullptr;
    previewAdjust = nullptr;
    // Looked up before the registry row is replaced, because the canvas, resize, apply and limit
    // settings are taken from the kind being stood for. A prefix without a kind gets the plain
    // defaults instead.
    const WidgetKind *standsFor = kindByPrefix(prefix);
    testKindRow.canvas = standsFor ? standsFor->canvas : picturedCanvas;
    testKindRow.resize = standsFor ? standsFor->resize : ResizeRules();
    testKindRow.apply = standsFor ? standsFor->apply : ApplyRules();
    setAdjustments(nullptr, 0);
    // Assigning the prefix can move its characters, so the row's pointer is renewed right after
    // it.
    testKindPrefix = prefix.toLatin1();
    testKindRow.prefix = testKindPrefix.constData();
    const bool languageRows = prefix == QLatin1String("label") || prefix == QLatin1String("textroll");
    testKindRow.functions = languageRows ? &installedFunctionsWithLanguage : &installedFunctions;
    testKindRow.languageRows = languageRows;
    // The limit message as the kind it stands for shows it.
    testKindRow.limitText = standsFor ? standsFor->limitText : "New TestKind id is over the maximum";
    testKindRow.limitInInfoBox = standsFor && standsFor->limitInInfoBox;
    // Done last, so the registry receives the row only when it is completely set up.
    previous = replaceKindRow(&testKindRow);
}

TestKind::~TestKind()
{
    if (previous) replaceKindRow(previous);
}

// --- Build stand-in ---------------------------------------------------------

namespace {

BuildStandInRecord buildStandInEditRecord;
uint8_t buildStandInSelected[testKindCapacity];
QPointer<QLabel> buildStandInWidgets[testKindCapacity];
// Only the kit is built on this row; the rows put into the registry are copies of the real kinds'
// rows.
const WidgetKind buildStandInTemplate = WidgetKind("standIn", "StandIn")
                                            .slotTable(testKindCapacity, buildStandInWidgets, buildStandInSelected)
                                            .limitMessage("")
                                            .restoreError("")
                                            .labelTables(&labelPropertyLabels, &labelPropertyLabelsOlder);

// The picture and flag carry build facts but are not written into the record by standInRecord(),
// which uses only the geometry and the pairing link.
const FieldSpec buildStandInFields[] = {
    field<&BuildStandInRecord::X>(LineForm::SignedDecimal),
    field<&BuildStandInRecord::Y>(LineForm::SignedDecimal),
    field<&BuildStandInRecord::W>(LineForm::SignedDecimal),
    field<&BuildStandInRecord::H>(LineForm::SignedDecimal),
    field<&BuildStandInRecord::pairingLink>(LineForm::PairingLink),
    field<&BuildStandInRecord::picture>(LineForm::Text).buildFact(BuildFact::HostPicture),
    field<&BuildStandInRecord::flag>(LineForm::Decimal).buildFact(BuildFact::StaticText),
    field<&BuildStandInRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
};

const KindKit<BuildStandInRecord> buildStandInKit(buildStandInTemplate, buildStandInEditRecord, buildStandInFields);

struct StandInShape {
    uint16_t type;
    int length;
};
// Shapes by kind prefix, entered and removed by BuildStandIn. The record functions are given only
// the project line, so they find their type and length here. As a function's static it is created
// on first use.
QHash<QString, StandInShape> &standInShapes()
{
    static QHash<QString, StandInShape> shapes;
    return shapes;
}

// Builds the type, 0xFFFF, a length byte, four geometry words from byte 5 to 12, zero filling, and
// the pairing link in the last two bytes. A line whose kind or shape is not found gets type 0 and
// the minimum length.
QByteArray standInRecord(const QString &line)
{
    const WidgetKind *kind = kindOfName(line);
    const StandInShape shape = kind ? standInShapes().value(kind->prefixText()) : StandInShape{0, 0};
    const int length = qMax(shape.length, BuildStandIn::minimumLength);
    const BuildStandInRecord r = buildStandInKit.fromCfgLine(line);
    QByteArray bytes(length, '\0');
    auto *p = reinterpret_cast<uint8_t *>(bytes.data());
    putLE16(p, shape.type);
    putLE16(p + 2, 0xFFFF);
    // Counts the bytes after this one: a 20-byte record stores 15 here and its link at bytes 18
    // and 19. One byte holds the count up to a length of 260.
    p[4] = uint8_t(length - 5);
    putLE16(p + 5, uint16_t(r.X));
    putLE16(p + 7, uint16_t(r.Y));
    putLE16(p + 9, uint16_t(r.W));
    putLE16(p + 11, uint16_t(r.H));
    putLE16(p + length - 2, r.pairingLink);
    return bytes;
}

int standInFlashRecord(RecordWriter &out, const QString &line)
{
    const QByteArray bytes = standInRecord(line);
    out.bytes(bytes);
    return bytes.size();
}

int standInVicePageRecord(RecordWriter &out, const QString &line)
{
    const QByteArray bytes = standInRecord(line);
    // The same record with the link moved from the end to the front: of 20 bytes, 18 and 19 come
    // first, then 0 to 17. The size does not change.
    out.bytes(bytes.right(2) + bytes.left(bytes.size() - 2));
    return bytes.size();
}

const KindFunctions standInFunctions =
    KindRoles<buildStandInKit>().flashRecord<standInFlashRecord>().vicePageRecord<standInVicePageRecord>().functions();
const KindFunctions standInFunctionsWithoutRecords = KindRoles<buildStandInKit>().functions();

} // namespace

// The prefix must belong to a registered kind, as its row is copied without a check. The object
// keeps its own prefix bytes because the row only points at them.
BuildStandIn::BuildStandIn(const QString &prefix, uint16_t type, int length, bool records)
    : row(*kindByPrefix(prefix)), prefixBytes(prefix.toLatin1())
{
    row.prefix = prefixBytes.constData();
    row.functions = records ? &standInFunctions : &standInFunctionsWithoutRecords;
    // Entered before the row is installed, so the record functions find the shape from the first
    // line on. A second entry for the same prefix replaces the first.
    standInShapes().insert(prefix, StandInShape{type, length});
    previous = replaceKindRow(&row);
}

BuildStandIn::~BuildStandIn()
{
    // The earlier row goes back before the shape is removed, the reverse of the constructor's
    // order.
    if (previous) replaceKindRow(previous);
    standInShapes().remove(QString::fromLatin1(prefixBytes));
}

// Uses the same kit as recordOf() and standInRecord(), so both read these fields back. Numbers are
// narrowed to the record's field widths, so a flag of 256 becomes 0.
QString BuildStandIn::lineOf(const QString &name, int x, int y, int w, int h, uint16_t link, const QString &picture,
                             int flag, int lock)
{
    BuildStandInRecord r;
    r.objectName = name;
    r.X = int16_t(x);
    r.Y = int16_t(y);
    r.W = int16_t(w);
    r.H = int16_t(h);
    r.pairingLink = link;
    r.picture = picture;
    r.flag = uint8_t(flag);
    r.lock = uint16_t(lock);
    return buildStandInKit.toCfgLine(r);
}

BuildStandInRecord BuildStandIn::recordOf(const QString &line)
{
    return buildStandInKit.fromCfgLine(line);
}
