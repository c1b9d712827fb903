#include "testkind.h"

#include "catalog/propertylabels.h"
#include "widgets/kindkit.h"

QPointer<QLabel> testKindWidgets[testKindCapacity];
TestKindRecord testKindEditRecord;
TestKindRecord &TestKind::editRecord = testKindEditRecord;

namespace {

uint8_t testKindSelected[testKindCapacity];
QByteArray testKindPrefix("label");

WidgetKind testKindRow = {testKindPrefix.constData(),
                          testKindCapacity,
                          testKindWidgets,
                          testKindSelected,
                          "TestKind",
                          testKindAddressWords,
                          "New TestKind id is over the maximum",
                          "Error testKind index:",
                          shortFieldBound,
                          false,
                          &labelPropertyLabels,
                          &labelPropertyLabelsOlder,
                          &testKindFunctions,
                          picturedCanvas};

const FieldSpec testKindFields[] = {
    field<&TestKindRecord::X>(LineForm::Decimal).row(0, "X"),
    field<&TestKindRecord::Y>(LineForm::Decimal).row(1, "Y"),
    field<&TestKindRecord::W>(LineForm::Decimal).row(2, "W"),
    field<&TestKindRecord::H>(LineForm::Decimal).row(3, "H"),
    field<&TestKindRecord::caption>(LineForm::HexText, FieldEnd::CommaOrSemicolon).row(4, "defaultText",
                                                                                        Shown::DecodedText),
    field<&TestKindRecord::writeAddr>(LineForm::Address, FieldEnd::CommaOrSemicolon).row(5, "writeAddr"),
    field<&TestKindRecord::colour>(LineForm::Colour, FieldEnd::CommaOrSemicolon).row(6, "fontColor"),
    field<&TestKindRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
};

// The preview: the widget's area in its colour.
QImage testKindPreview(TestKindRecord &r)
{
    if (r.W <= 0 || r.H <= 0) return QImage();
    QImage image(r.W, r.H, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromRgb(r.colour));
    return image;
}

KindHooks<TestKindRecord> testKindHooks()
{
    KindHooks<TestKindRecord> h;
    h.newDefaults = [](TestKindRecord &r, const QVariant &) {
        r.caption = r.objectName;
        r.writeAddr = takeWriteAddress(testKindAddressWords);
        r.colour = 0x336699;
    };
    h.preview = testKindPreview;
    h.previewCondition = [](const TestKindRecord &r) { return !r.caption.isEmpty(); };
    h.refreshFromTables = [](TestKindRecord &r) {
        return TestKind::refreshFromTables ? TestKind::refreshFromTables(r) : false;
    };
    h.fontFromFile = [](TestKindRecord &r) {
        if (TestKind::fontFromFile) TestKind::fontFromFile(r);
    };
    h.beforeWalkPreview = [](TestKindRecord &r) {
        if (TestKind::beforeWalkPreview) TestKind::beforeWalkPreview(r);
    };
    h.varControlAfter = 4; // after the caption
    h.varControlFields = "0,0";
    return h;
}

} // namespace

const KindKit<TestKindRecord> testKindKit(testKindRow, testKindEditRecord, testKindFields, testKindHooks());
const KindFunctions testKindFunctions = KindRoles<testKindKit>().functions();

QString TestKind::lineOf(const TestKindRecord &record)
{
    return testKindKit.toCfgLine(record);
}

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

bool (*TestKind::refreshFromTables)(TestKindRecord &) = nullptr;
void (*TestKind::fontFromFile)(TestKindRecord &) = nullptr;
void (*TestKind::beforeWalkPreview)(TestKindRecord &) = nullptr;

TestKind::TestKind(const QString &prefix)
{
    refreshFromTables = nullptr;
    fontFromFile = nullptr;
    beforeWalkPreview = nullptr;
    const WidgetKind *standsFor = kindByPrefix(prefix);
    testKindRow.canvas = standsFor ? standsFor->canvas : picturedCanvas;
    testKindPrefix = prefix.toLatin1();
    testKindRow.prefix = testKindPrefix.constData();
    previous = replaceKindRow(&testKindRow);
}

TestKind::~TestKind()
{
    if (previous) replaceKindRow(previous);
}
