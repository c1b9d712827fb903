#include "platform/codepage.h"

#include <QString>
#include <QTextCodec>
#include <QVector>

namespace {

void recode(QByteArray &bytes, const char *from, const char *to)
{
    const int nul = bytes.indexOf('\0');
    if (nul >= 0) bytes.truncate(nul);
    const int limit = bytes.size();
    QTextCodec *source = QTextCodec::codecForName(from);
    QTextCodec *target = QTextCodec::codecForName(to);
    if (!source || !target || limit == 0) return;

    const QVector<uint> codePoints = source->toUnicode(bytes).toUcs4();
    QByteArray out;
    out.reserve(limit);
    for (uint cp : codePoints) {
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        const QString one = QString::fromUcs4(&cp, 1);
        QByteArray encoded = target->fromUnicode(one.constData(), one.size(), &state);
        if (state.invalidChars > 0 || state.remainingChars > 0 || encoded.isEmpty()) encoded = QByteArrayLiteral("?");
        if (out.size() + encoded.size() > limit) break;
        out += encoded;
    }
    bytes = out;
}

} // namespace

void gb2312ToBig5(QByteArray &bytes)
{
    recode(bytes, "GBK", "Big5");
}

void big5ToGb2312(QByteArray &bytes)
{
    recode(bytes, "Big5", "GBK");
}
