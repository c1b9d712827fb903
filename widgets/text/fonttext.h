#pragma once
// A widget's text drawn with one of the project's device font files, laid out
// in rows of glyph cells that wrap at the widget's width, as the canvas shows
// label and scrolling-text widgets. The font file alone decides decoding and
// measuring, whatever the widget's record names. Nothing is kept between
// calls, and no process-wide setting (such as the locale codec) is touched.

#include <QImage>
#include <QString>
#include <QVector>
#include <cstdint>

// Longest side of a text or preview picture; rows and columns past it are
// not shown, so a long text in a narrow widget cannot exhaust memory.
constexpr int previewSideLimit = 4096;

// The text in colour (0xRRGGBB) on a transparent premultiplied ARGB picture
// as wide as the text (at most width) and as tall as its lines. The pen
// moves by the font's advances; a glyph that does not fit begins a new line;
// only the last line is placed by alignment (0 left, 1 centre, any other
// right), and lines beyond the estimated count are dropped. height is not
// used.
// Null for width < 1, a missing or unreadable file, one of 104 bytes or
// fewer, an empty text of a UTF-16 font, or a text whose estimated width is
// 0. 16 x 16 transparent for a file without a known tag, and for a
// code-page font (GB2312, GBK, Big5, ASCII) given no character.
//
// lines, when given, receives the layout: the font's glyph height and, for
// every line the picture holds, how far the pen moved along it (the line's
// drawn width). A picture without glyph lines (null, or 16 x 16 transparent)
// leaves its widths empty.
struct FontTextLines {
    int lineHeight = 0;
    QVector<int> widths;
};
QImage renderFontText(int width, int height, int alignment, const QString &text, const QString &fontPath,
                      uint32_t colour, FontTextLines *lines = nullptr);
