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

namespace {

// The squares made last, newest first, in the screen's format: a code is
// made once for its text and side, not again at every entry and pass.
struct MadeSquare {
    QByteArray text;
    int side = 0;
    QImage square;
};
std::deque<MadeSquare> madeSquares;
constexpr qint64 keptSquareBytes = 8 << 20;

QImage qrcodeSquare(const QByteArray &text, int side)
{
    const auto made = std::find_if(madeSquares.begin(), madeSquares.end(),
                                   [&](const MadeSquare &m) { return m.side == side && m.text == text; });
    if (made != madeSquares.end()) {
        std::rotate(madeSquares.begin(), made, made + 1);
        return madeSquares.front().square;
    }
    const QImage drawn = qrcodeDraw(text, side);
    madeSquares.push_front(
        {text, side, drawn.isNull() ? drawn : drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied)});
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
    const QImage square = qrcodeSquare(qrcodeTextAt(q.writeAddr), side);
    if (square.isNull()) return; // the previous square stays
    // Opaque: it replaces what lay there, no background restore.
    replaceLayerRect(screenLayer, q.x, q.y, square, 0, 0, side, side);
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
