#include "emulator/runtime/qrcode.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/records.h"
#include "foundation/common/qrsymbol.h"
#include "foundation/common/records/qrcode.h"

#include <algorithm>
#include <deque>

QrcodeFieldValues qrcodeFieldsOf(uint8_t useBlock, const uint8_t *record)
{
    using Q = QrcodeLayout;
    const RecordFields f(record, useBlock);
    QrcodeFieldValues q;
    q.writeAddr = f.get(Q::writeAddr);
    q.byteLength = f.get(Q::byteLength);
    q.x = overlayShiftX(f.get(Q::x));
    q.y = overlayShiftY(f.get(Q::y));
    q.size50Pixels = f.get(Q::size50Pixels);
    return q;
}

QByteArray qrcodeTextAt(uint16_t writeAddr)
{
    QByteArray text;
    for (uint32_t at = 2 * uint32_t(writeAddr); at < VariableMemory::byteCount; ++at) {
        const uint8_t b = variableMemory.byte(at);
        if (b == 0) break;
        text.append(char(b));
    }
    return text;
}

QImage qrcodeDraw(const QByteArray &text, int side)
{
    return qrSymbolImage(text, side, side);
}

QImage qrcodeDraw(const QByteArray &text, int side, const QRect &part)
{
    return qrSymbolPart(text, side, side, part);
}

namespace {

// The squares made last, newest first, in the screen's format: a code is
// made once for its text, side and the part of it on the screen, not again
// at every entry and pass.
struct MadeSquare {
    QByteArray text;
    int side = 0;
    QRect part;
    QImage square;
};
std::deque<MadeSquare> madeSquares;
constexpr qint64 keptSquareBytes = 8 << 20;

QImage qrcodeSquare(const QByteArray &text, int side, const QRect &part)
{
    const auto made = std::find_if(madeSquares.begin(), madeSquares.end(), [&](const MadeSquare &m) {
        return m.side == side && m.part == part && m.text == text;
    });
    if (made != madeSquares.end()) {
        std::rotate(madeSquares.begin(), made, made + 1);
        return madeSquares.front().square;
    }
    const QImage drawn = qrcodeDraw(text, side, part);
    madeSquares.push_front(
        {text, side, part, drawn.isNull() ? drawn : drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied)});
    qint64 bytes = 0;
    for (auto m = madeSquares.begin(); m != madeSquares.end(); ++m) {
        bytes += m->square.sizeInBytes();
        if (bytes > keptSquareBytes && m != madeSquares.begin()) {
            madeSquares.erase(m, madeSquares.end());
            break;
        }
    }
    return madeSquares.front().square;
}

} // namespace

void qrcodeHandler(uint8_t useBlock, const uint8_t *record)
{
    const QrcodeFieldValues q = qrcodeFieldsOf(useBlock, record);
    const int side = 50 * int(q.size50Pixels);
    // Only the part on the screen is drawn: a size byte of the record or of
    // a host's block names sides up to 12,750 pixels.
    const QRect shown = QRect(q.x, q.y, side, side).intersected(screenLayer.rect());
    if (shown.isEmpty()) return;
    const QImage part = qrcodeSquare(qrcodeTextAt(q.writeAddr), side, shown.translated(-q.x, -q.y));
    if (part.isNull()) return; // the previous square stays
    // Opaque: it replaces what lay there, no background restore.
    replaceLayerRect(screenLayer, shown.x(), shown.y(), part, 0, 0, shown.width(), shown.height());
}

void registerQrcodeKind(KindRegistry &r)
{
    using Q = QrcodeLayout;
    r.display(DisplayKind(qrcodeCode, "qrcode")
                  .byteText(Q::writeAddr, Q::byteLength)
                  .redrawnOnChange(false)
                  .shownInSlideStrip()
                  .onSetup(qrcodeHandler));
}
