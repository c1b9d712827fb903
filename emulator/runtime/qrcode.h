#pragma once
// The QR code (display code 7): the text of a variable as a QR symbol in a
// white square of size x 50 pixels, painted opaque onto the screen at page
// entry and whenever the text or the parameter block changes; only the part
// that lies on the screen is drawn (and made). Work thread only. The address
// is not remapped.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <cstdint>

void qrcodeHandler(uint8_t useBlock, const uint8_t *record);

// The square of that side for the text's bytes, taken as UTF-8: the shared
// symbol routine (foundation/common/qrsymbol.h), margins 6, 10, else 20. A
// text no symbol holds, or a side of 0, gives a null image.
QImage qrcodeDraw(const QByteArray &text, int side);
// The part of that square (in the square's pixels) alone, cut to it: what the
// handler paints, the square's piece on the screen. Null when nothing of it
// lies in the square.
QImage qrcodeDraw(const QByteArray &text, int side, const QRect &part);

// The text at word address writeAddr: its bytes up to the first zero, and
// never past the end of the variable memory.
QByteArray qrcodeTextAt(uint16_t writeAddr);

// The QR code's fields by its layout (foundation/common/records/qrcode.h),
// the corner moved by an open overlay page.
struct QrcodeFieldValues {
    uint16_t writeAddr = 0;
    uint16_t byteLength = 0; // the engine's change test reads it; the handler does not
    uint16_t x = 0, y = 0;
    uint8_t size50Pixels = 0;
};
QrcodeFieldValues qrcodeFieldsOf(uint8_t useBlock, const uint8_t *record);
