/*
 * Translates between typed text and the words of the engine's variable memory. variableToText and
 * textToVariable work on the memory they are given: they bring the address to its stored form,
 * then decode or encode, with numbers and writes checked against the permitted word ranges.
 * readEngineVariable and writeEngineVariable apply them to a snapshot of the published state; the
 * write then posts the changed words instead of altering live memory itself. Two separate parsers
 * read typed hex, one for an address and one for a byte string.
 */
#include "emulator/engine/typedaccess.h"

#include "emulator/engine/workthread.h"
#include "foundation/common/hextext.h"
#include "foundation/common/serialcodec.h"
#include "platform/codepage.h"

#include <memory>

namespace {

// Word ranges in stored form: the system words 0x0200 to 0x02FF split the user words into a low
// and a high window.
constexpr uint32_t systemFirst = 0x0200;
constexpr uint32_t systemLast = 0x02FF;
constexpr uint32_t lowUserLast = 0x01FF;
constexpr uint32_t highUserFirst = 0x0300;
constexpr uint32_t highUserLast = 0x6FFF;
constexpr uint32_t pageWord = 0x0200;

constexpr int maxTextBytes = 8191;
constexpr int maxTextUnits = 4095;
constexpr int maxGroupDigits = 128;
constexpr int maxRawBytes = 4096;

uint16_t wordOf(uint32_t address)
{
    // The address is cut to 16 bits before the remap; the range checks below expect the stored
    // form.
    uint16_t w = uint16_t(address);
    remapSystemVariable(&w);
    return w;
}

// Words a number of the type takes, 0 for no number type.
uint32_t wordsOf(int type)
{
    switch (type) {
    case VarChar:
    case VarShort:
    case VarUChar:
    case VarUShort: return 1;
    case VarInt:
    case VarUInt: return 2;
    case VarLongLong: return 4;
    default: return 0;
    }
}

bool isSixteenBit(int type)
{
    return type == VarShort || type == VarUShort;
}

// The upper user words count too: the table stands in for a host, whose
// reads and writes reach every user variable, and most widgets' variables lie
// past word 0x01FF; a narrower window would show them as "0".
bool inUserWords(uint32_t first, uint32_t count)
{
    // count must be at least 1. A run may not leave its window: two words from 0x01FF end at
    // 0x0200 and are refused.
    const uint32_t last = first + count - 1;
    return (last <= lowUserLast) || (first >= highUserFirst && last <= highUserLast);
}

bool valueFits(uint32_t word, int type)
{
    const uint32_t words = wordsOf(type);
    if (words == 0) return false;
    // A system word takes just the 16-bit types; byte, 32-bit and 64-bit types there fail the
    // user-word test.
    if (isSixteenBit(type) && word >= systemFirst && word <= systemLast) return true;
    return inUserWords(word, words);
}

// Bytes from offset up to the terminator (not included).
QByteArray bytesUntilZero(const VariableMemory &m, uint32_t offset)
{
    QByteArray out;
    // Unterminated text stops at the end of memory or after 8191 bytes.
    for (uint32_t p = offset; p < VariableMemory::byteCount && out.size() < maxTextBytes; ++p) {
        const uint8_t b = m.byte(p);
        if (b == 0) break;
        out.append(char(b));
    }
    return out;
}

QString unitsUntilZero(const VariableMemory &m, uint32_t offset)
{
    QString out;
    for (uint32_t p = offset; p + 1 < VariableMemory::byteCount && out.size() < maxTextUnits; p += 2) {
        const uint16_t u = uint16_t((m.byte(p) << 8) | m.byte(p + 1));
        if (u == 0) break;
        out.append(QChar(u));
    }
    return out;
}

QByteArray textBytes(const QString &text, int encoding)
{
    switch (encoding) {
    case TextGb2312: return encodeGb2312(text);
    case TextBig5: return textToBig5(text);
    case TextUnicode: {
        QByteArray b;
        for (const QChar c : text) {
            b.append(char(c.unicode() >> 8));
            b.append(char(c.unicode() & 0xFF));
        }
        return b;
    }
    case TextUtf8: return text.toUtf8();
    default: return encodeGbk(text);
    }
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

uint32_t parseHexAddress(const QString &text)
{
    // A lower-case x anywhere wins over an upper-case one; without either the result is 0.
    int marker = text.indexOf(QLatin1Char('x'));
    if (marker < 0) marker = text.indexOf(QLatin1Char('X'));
    if (marker < 0) return 0;
    QByteArray rest = text.mid(marker + 1).toLatin1();
    const int slash = rest.indexOf('/');
    if (slash >= 0) rest.truncate(slash);
    uint32_t value = 0;
    int digits = 0;
    for (const char c : rest) {
        const int d = hexDigit(c);
        // Characters that are no hex digit are skipped, so 0x12 34/5 gives 0x1234.
        if (d < 0) continue;
        if (digits == 8) break;
        value = (value << 4) | uint32_t(d);
        ++digits;
    }
    return value;
}

// Reads space-separated hex groups, with quoted stretches taken as raw UTF-8 and a slash outside
// quotes ending the input. 5A A5 "Hi" 0D gives the bytes 5A A5 48 69 0D. A failure empties out, so
// a return of 0 covers both bad and empty input.
int parseHexBytes(const QString &text, QByteArray &out)
{
    out.clear();
    const QByteArray input = text.toUtf8();
    QByteArray group;
    bool failed = false;
    auto endGroup = [&] {
        // Digits must pair up within a group: 123 fails the whole input.
        if (group.size() % 2) failed = true;
        for (int i = 0; !failed && i + 1 < group.size(); i += 2)
            out.append(char(hexPairToByte(group[i], group[i + 1])));
        group.clear();
    };
    bool quoted = false;
    for (int i = 0; i < input.size() && !failed; ++i) {
        const auto b = uint8_t(input[i]);
        if (quoted) {
            if (b == '"') quoted = false;
            else out.append(char(b));
        } else if (b == ' ') {
            endGroup();
        } else if (b == '/') {
            endGroup();
            break;
        } else if (b == '"') {
            group.clear();
            quoted = true;
        } else if (b >= 0x20 && b < 0x80) {
            group.append(char(b));
            if (group.size() > maxGroupDigits) failed = true;
        }
        // Stops the loop early; the last group is closed after the loop, hence the second size
        // test there.
        if (out.size() > maxRawBytes) failed = true;
    }
    if (!failed) endGroup();
    if (failed || out.size() > maxRawBytes) out.clear();
    return out.size();
}

QString variableToText(const VariableMemory &m, uint32_t address, int type, int encoding)
{
    const uint32_t word = wordOf(address);
    const uint32_t offset = 2 * word;
    if (type == VarString) {
        if (encoding == TextUnicode) return unitsUntilZero(m, offset);
        QByteArray bytes = bytesUntilZero(m, offset);
        switch (encoding) {
        case TextUtf8: return QString::fromUtf8(bytes);
        case TextBig5: return big5ToText(bytes);
        default: return decodeGbk(bytes);
        }
    }
    // A number that does not fit its place reads as 0, just like a stored zero.
    if (!valueFits(word, type)) return QStringLiteral("0");
    switch (wordsOf(type)) {
    case 1:
        if (type == VarChar || type == VarUChar) return QString::number(m.word(word) & 0xFF);
        return QString::number(m.word(word));
    // High word first: words 0x0001 and 0x0002 read as 65538.
    case 2: return QString::number((uint32_t(m.word(word)) << 16) | m.word(word + 1));
    default: {
        uint64_t v = 0;
        for (uint32_t k = 0; k < 4; ++k) v = (v << 16) | m.word(word + k);
        return QString::number(qint64(v));
    }
    }
}

VariableWrite textToVariable(VariableMemory &m, uint32_t address, const QString &text, int type, int encoding)
{
    VariableWrite result;
    const uint32_t word = wordOf(address);
    const uint32_t offset = 2 * word;
    if (type == VarString) {
        // Empty text changes nothing, so it does not clear a stored string.
        if (text.isEmpty()) return result;
        QByteArray bytes = textBytes(text, encoding);
        // The terminator matches what the readers stop at: a zero word for Unicode, a zero byte
        // otherwise.
        bytes.append(encoding == TextUnicode ? QByteArray(2, '\0') : QByteArray(1, '\0'));
        // Rounded up to whole words: "ab" with its zero is 3 bytes, thus 2 words, and the last low
        // byte keeps its old content.
        const uint32_t words = (uint32_t(bytes.size()) + 1) / 2;
        if (!inUserWords(word, words)) return result;
        m.writeBytes(offset, reinterpret_cast<const uint8_t *>(bytes.constData()), uint32_t(bytes.size()));
        result.written = true;
        result.firstWord = word;
        result.wordCount = words;
        return result;
    }
    if (!valueFits(word, type)) return result;
    bool ok = false;
    qint64 value = text.toLongLong(&ok);
    // Text that is no decimal number is written as 0 rather than refused.
    if (!ok) value = 0;
    const auto v = uint64_t(value);
    const uint32_t words = wordsOf(type);
    // Values are cut to the type's width: 300 as a byte type stores 44, 70000 as a 16-bit type
    // 4464. Wider types are stored high word first.
    if (type == VarChar || type == VarUChar) m.setWord(word, uint16_t(v & 0xFF));
    else
        for (uint32_t k = 0; k < words; ++k) m.setWord(word + k, uint16_t(v >> (16 * (words - 1 - k))));
    result.written = true;
    result.firstWord = word;
    result.wordCount = words;
    // The page word is signalled by its own flag and left out of systemWords.
    if (word == pageWord) result.pageRequest = true;
    else if (word >= systemFirst && word <= systemLast) result.systemWords.push_back(uint16_t(word));
    return result;
}

QString readEngineVariable(uint32_t address, int type, int encoding)
{
    const auto state = std::make_unique<PublishedState>(publishedEngineState());
    return variableToText(state->variables, address, type, encoding);
}

VariableWrite writeEngineVariable(uint32_t address, const QString &text, int type, int encoding)
{
    const auto state = std::make_unique<PublishedState>(publishedEngineState());
    VariableMemory &copy = state->variables;
    const VariableWrite result = textToVariable(copy, address, text, type, encoding);
    if (!result.written) return result;
    // Words are posted from the copy, so the untouched low byte of a string's last word goes out
    // with its snapshot value.
    for (uint32_t k = 0; k < result.wordCount; ++k) {
        const uint32_t word = result.firstWord + k;
        // System words go back to their outside address: stored 0x0200 is posted as 0x7000.
        const bool system = word >= systemFirst && word <= systemLast;
        postVariableWrite(uint16_t(system ? word + 0x6E00 : word), copy.word(word));
    }
    return result;
}
