// The encoder kind: encoders.
#include "widgets/touch-sliders/encoder.h"

#include "catalog/propertylabels.h"
#include "foundation/common/hextext.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

#include <QStringList>
#include <QVector>

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind encoderKind;
const WidgetKind encoderKind = WidgetKind("encoder", "Encoder")
                                   .slotTable(encoderCapacity, encoderWidgets, encoderSelected)
                                   .takesAddressWords(1)
                                   .limitMessage("New Encoder id is over the maximum")
                                   .restoreError("Error Encoder index:")
                                   .readerBound(longFieldBound)
                                   .touchKind()
                                   .labelTables(&encoderPropertyLabels)
                                   .canvasRules(picturelessCanvas.logsRestore("Draw encoder"))
                                   .compiled(KindBuild::display(9))
                                   .resizeRules(ResizeRules(ResizeRule::Plain))
                                   .headerDefine("_ENCODER_PAGE")
                                   .withoutSerialCommandRows();

// --- Control-mode items -------------------------------------------------------

namespace {

// The fields of an item in order; reading past the last gives the missing values.
class ItemFields {
public:
    explicit ItemFields(const QString &item)
    {
        const QString body = item.mid(2);
        QString field;
        for (const QChar c : body) {
            if (c == QLatin1Char(',') || c == QLatin1Char(';')) {
                fields.append(field);
                field.clear();
            } else {
                field.append(c);
            }
        }
        // A terminator ends the last field; the empty text after it is none.
        if (!field.isEmpty()) fields.append(field);
    }
    bool more() const { return next < fields.size(); }
    QString text() { return more() ? fields.at(next++) : QString(); }
    QString switchText()
    {
        if (!more()) return QStringLiteral("Disable");
        return text() == QLatin1String("Enable") ? QStringLiteral("Enable") : QStringLiteral("Disable");
    }
    QString reportText() { return more() ? text() : QStringLiteral("Disable"); }
    uint16_t hex() { return more() ? uint16_t(hexTextToInt(text())) : uint16_t(0xFFFF); }
    // The digits and "-" of the field read as a decimal number: a leading
    // "-" and the digits after it; 0 without digits.
    int64_t number()
    {
        if (!more()) return 0;
        QString kept;
        for (const QChar c : text())
            if (c.isDigit() || c == QLatin1Char('-')) kept.append(c);
        int at = 0;
        const bool negative = kept.startsWith(QLatin1Char('-'));
        if (negative) at = 1;
        int64_t value = 0;
        for (int digits = 0; at < kept.size() && kept.at(at).isDigit() && digits < 10; ++at, ++digits)
            value = value * 10 + kept.at(at).digitValue();
        return negative ? -value : value;
    }
    void writes(EncoderWrite (&out)[encoderWriteCount])
    {
        for (EncoderWrite &w : out) {
            w.address = hex();
            w.value = hex();
        }
    }

private:
    QStringList fields;
    int next = 0;
};

int modeDigit(const QString &item)
{
    const QChar first = item.isEmpty() ? QChar() : item.at(0);
    return first >= QLatin1Char('1') && first <= QLatin1Char('4') ? first.digitValue() : 0;
}

// The address and the stepping of the adjusting modes (2 and 3).
template <class R>
void readStepping(ItemFields &f, R &r)
{
    r.writeAddr = f.hex();
    r.minValue = int16_t(f.number());
    r.maxValue = int16_t(f.number());
    r.adjStep = int16_t(f.number());
}

} // namespace

int encoder_ItemMode(const QString &item)
{
    if (item == QLatin1String("NULL") || item.toUtf8().size() <= 4) return 0;
    return modeDigit(item);
}

EncoderMode1Record encoder_ParseMode1Item(const QString &item)
{
    EncoderMode1Record r;
    r.controlMode = modeDigit(item);
    ItemFields f(item);
    r.pageGoto = f.text();
    f.writes(r.writes);
    r.reportToHost = f.switchText();
    return r;
}

EncoderMode2Record encoder_ParseMode2Item(const QString &item)
{
    EncoderMode2Record r;
    r.controlMode = modeDigit(item);
    ItemFields f(item);
    readStepping(f, r);
    r.gradation = f.text();
    r.loop = f.text();
    r.reportToHost = f.switchText();
    return r;
}

EncoderMode3Record encoder_ParseMode3Item(const QString &item)
{
    EncoderMode3Record r;
    r.controlMode = modeDigit(item);
    ItemFields f(item);
    readStepping(f, r);
    r.reportToHost = f.switchText();
    return r;
}

EncoderMode4Record encoder_ParseMode4Item(const QString &item)
{
    EncoderMode4Record r;
    r.controlMode = modeDigit(item);
    ItemFields f(item);
    r.singleClick.pageGoto = f.text();
    r.singleClick.report = f.reportText();
    f.writes(r.singleClick.writes);
    r.doubleClick.pageGoto = f.text();
    r.doubleClick.time = uint8_t(f.number());
    r.doubleClick.report = f.reportText();
    f.writes(r.doubleClick.writes);
    r.longPress.pageGoto = f.text();
    r.longPress.time = uint8_t(f.number());
    r.longPress.report = f.reportText();
    f.writes(r.longPress.writes);
    return r;
}
