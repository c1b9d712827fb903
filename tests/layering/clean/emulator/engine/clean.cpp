// A file of the engine that names kinds only where the check lets it: in
// comments (the gif step, sliderInit, KeypadTouchSlot), in strings and
// character literals, in words that only contain a kind's letters, and in
// the identifiers of the check's list of names that are not kinds.
#include <QString>
#include <cstdint>

/* A block comment with "a quote and gifRefresh,
   over two lines: refreshSliders */
const char *const stepNames[] = {"gifService", "sliderService", "refreshButtons // not a comment"};
const char quote = '"';
const char *const afterQuote = "/* not a comment either: uitimerDraw */";
int buttonish = 0;   // contains "button" but not as a word
int numeral = 1;     // "number" is not a word of it
int pageGesture = 0; // the page's, not a kind's
uint32_t iconCount = 0;
uint16_t clockSecond = 0;
void publishClock() {}
QString shown()
{
    return QString::number(0x8009u) + QString::number(clockSecond);
}
