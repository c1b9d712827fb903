/*
 * Makes broken copies of a valid byte array and remembers which one a test is reading. The
 * builders damage a copy of the valid bytes and pair it with a name that tells the damage. Random
 * draws come from one generator per call and in a fixed order, so adding or moving a draw changes
 * the later variants of a seed. DamageCase formats the current variant's label into a static
 * buffer, which a death callback prints when the sanitizer ends the process.
 */
#include "support/damagedbytes.h"

#include <QRandomGenerator>
#include <QStringList>

#include <cstdio>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define VX_DAMAGE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define VX_DAMAGE_SANITIZED 1
#endif
#endif

#ifdef VX_DAMAGE_SANITIZED
// Read by the sanitizer runtime before ASAN_OPTIONS, which may still override it.
extern "C" const char *__asan_default_options()
{
    // With allocator_may_return_null=0 a request above the cap ends the run with a report; the
    // reader does not get a null pointer to handle.
    return "max_allocation_size_mb=256:allocator_may_return_null=0";
}
#endif

namespace {

// Fixed storage: the death callback must not allocate.
char currentCase[512] = "";

#ifdef VX_DAMAGE_SANITIZED
void reportCase()
{
    // An empty buffer means that no case is running, so a death outside one prints nothing here.
    if (currentCase[0]) fprintf(stderr, "\n*** while reading damaged input: %s\n", currentCase);
}
#endif

// Writes the low bytes of value in the field's byte order. i counts from the least significant
// byte: at offset 16, width 4 and big endian, i = 0 lands on byte 19. Positions outside the array
// are skipped, since hugeSizeVariants passes its fields without checking them against the file's
// size.
void put(QByteArray &bytes, const DamageField &f, uint64_t value)
{
    for (int i = 0; i < f.width; ++i) {
        const int at = f.offset + (f.bigEndian ? f.width - 1 - i : i);
        if (at >= 0 && at < bytes.size()) bytes[at] = char(uint8_t(value >> (8 * i)));
    }
}

QString hex(uint64_t value)
{
    return QStringLiteral("0x") + QString::number(value, 16).toUpper();
}

} // namespace

quint32 damageSeed(quint32 fixed)
{
    // Read once per process, in decimal, 0x or octal form; unset, unreadable and 0 all keep the
    // fixed seed. The multiplier is odd, so no other n gives a mask of 0.
    static const quint32 mixed = quint32(qEnvironmentVariable("VX_DAMAGE_SEED").toUInt(nullptr, 0));
    return mixed == 0 ? fixed : fixed ^ (mixed * 0x9E3779B9u);
}

QVector<DamagedVariant> damagedVariants(const QByteArray &valid, const DamagePlan &plan, quint32 seed)
{
    QVector<DamagedVariant> out;
    QRandomGenerator rng(seed);
    const int size = valid.size();

    // 40 bytes with a limit of 128 give the cuts 0 to 39; an empty input gives -1 and no cut.
    const int lastCut = qMin(plan.truncateLimit, size - 1);
    for (int n = 0; n <= lastCut; ++n) out.append({QStringLiteral("truncated to %1 bytes").arg(n), valid.left(n)});
    if (size > plan.truncateLimit + 1) {
        for (int i = 0; i < plan.truncateSamples; ++i) {
            // For 1000 bytes and a limit of 128, bounded(871) gives 0 to 870 and n runs from 129
            // to 999, above the cuts already made and below the full size.
            const int n = plan.truncateLimit + 1 + int(rng.bounded(quint32(size - plan.truncateLimit - 1)));
            out.append({QStringLiteral("truncated to %1 bytes").arg(n), valid.left(n)});
        }
    }

    if (size > 0) {
        for (int i = 0; i < plan.byteChanges; ++i) {
            QByteArray b = valid;
            QStringList what;
            const int changes = 1 + int(rng.bounded(4));
            for (int k = 0; k < changes; ++k) {
                // A position may come up twice, the later change then working on the changed byte,
                // and a random byte may equal the old one. A variant can therefore match the valid
                // file, so a reader that accepts it is not wrong for that alone.
                const int at = int(rng.bounded(quint32(size)));
                // Half of the changes flip one bit, the others put any byte.
                const uint8_t v = rng.bounded(2) ? uint8_t(b[at] ^ (1 << rng.bounded(8))) : uint8_t(rng.bounded(256));
                b[at] = char(v);
                what << QStringLiteral("[%1]=%2").arg(at).arg(hex(v));
            }
            out.append({QStringLiteral("bytes ") + what.join(QLatin1Char(' ')), b});
        }
    }

    for (const DamageField &f : plan.fields) {
        if (f.offset + f.width > size) continue;
        // For 2 bytes ones is 0xFFFF and top is 0x8000. Width 8 is handled apart because shifting
        // a 64-bit value by 64 is undefined.
        const uint64_t ones = f.width >= 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * f.width)) - 1;
        const uint64_t top = uint64_t(1) << (8 * f.width - 1);
        // The ends of the field's range, both sides of its sign bit, and numbers around the file's
        // own size for fields read as offsets or lengths.
        QVector<uint64_t> values = {0,
                                    1,
                                    2,
                                    ones,
                                    ones - 1,
                                    top - 1,
                                    top,
                                    uint64_t(size - 1),
                                    uint64_t(size),
                                    uint64_t(size) + 1,
                                    uint64_t(size) * 2,
                                    0x10000000u & ones,
                                    0x7FFFu & ones,
                                    0x8000u & ones,
                                    0xFFFFu & ones,
                                    0x10000u & ones};
        for (int i = 0; i < plan.randomFieldValues; ++i) values << rng.generate64();
        // Cutting to the width makes values meet: in a 1-byte field 0x7FFF and 0xFFFF both become
        // 0xFF. Only the first of equal values makes a variant.
        QVector<uint64_t> distinct;
        for (const uint64_t v : values)
            if (!distinct.contains(v & ones)) distinct << (v & ones);
        for (const uint64_t v : distinct) {
            QByteArray b = valid;
            put(b, f, v & ones);
            out.append({QStringLiteral("field %1 (%2 bytes) = %3").arg(f.offset).arg(f.width).arg(hex(v & ones)), b});
        }
    }

    if (plan.wholeFileForms) {
        out.append({QStringLiteral("empty file"), QByteArray()});
        out.append({QStringLiteral("one 0xFF byte"), QByteArray(1, char(0xFF))});
        out.append({QStringLiteral("all 0xFF"), QByteArray(size, char(0xFF))});
        out.append({QStringLiteral("all 0x00"), QByteArray(size, '\0')});
        QByteArray tail = valid;
        for (int i = 0; i < 300; ++i) tail.append(char(rng.bounded(256)));
        out.append({QStringLiteral("300 random bytes appended"), tail});
        out.append({QStringLiteral("file twice"), valid + valid});
    }
    return out;
}

QVector<DamagedVariant> hugeSizeVariants(const QByteArray &valid, const DamageField &width, const DamageField &height)
{
    static const QVector<QPair<uint64_t, uint64_t>> sizes = {
        {0x2000, 0x2000},
        {0x2001, 0x2000},
        {0x4000, 0x4000},
        {0x5A00, 0x5A00},
        {0x7FFF, 0x7FFF},
        {0xFFFF, 0x1000},
        {0x1000, 0xFFFF},
        {0xFFFF, 0xFFFF},
        {0x10000, 0x10000},
        {0x10000, 1},
        {1, 0x10000},
        {0x7FFFFFFF, 0x7FFFFFFF},
        {0x80000000, 0x80000000},
        {0xFFFFFFFF, 0xFFFFFFFF},
        {0x100000, 0x100},
    };
    QVector<DamagedVariant> out;
    for (const auto &s : sizes) {
        const uint64_t wOnes = (uint64_t(1) << (8 * width.width)) - 1;
        const uint64_t hOnes = (uint64_t(1) << (8 * height.width)) - 1;
        // A side that does not fit would be cut by put and the name would no longer tell the
        // bytes. With two 2-byte fields the first eight pairs remain.
        if (s.first > wOnes || s.second > hOnes) continue;
        QByteArray b = valid;
        put(b, width, s.first);
        put(b, height, s.second);
        out.append({QStringLiteral("declared size %1 x %2").arg(hex(s.first), hex(s.second)), b});
    }
    return out;
}

QString randomDamagedText(quint32 seed, int maxLength, const QString &alphabet)
{
    QRandomGenerator rng(seed);
    const int length = int(rng.bounded(quint32(maxLength + 1)));
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i) {
        // Out of 16 picks, 12 take the alphabet, 2 a code below 0x80 and 2 any UTF-16 unit. With
        // an empty alphabet the first 14 all fall to the codes below 0x80.
        const quint32 pick = rng.bounded(16);
        if (pick < 12 && !alphabet.isEmpty()) text.append(alphabet.at(int(rng.bounded(quint32(alphabet.size())))));
        else if (pick < 14) text.append(QChar(ushort(rng.bounded(0x80))));
        else text.append(QChar(ushort(rng.bounded(0x10000))));
    }
    return text;
}

DamageCase::DamageCase(const QString &reader, quint32 seed) : reader(reader), seed(seed)
{
#ifdef VX_DAMAGE_SANITIZED
    // The callback belongs to the whole process, so the first DamageCase installs it for all later
    // ones.
    static bool installed = false;
    if (!installed) {
        __sanitizer_set_death_callback(reportCase);
        installed = true;
    }
#endif
}

DamageCase::~DamageCase()
{
    // No begin() follows the last variant, so its time is checked here. Clearing the buffer then
    // keeps a later death from being put down to this case; as the buffer is shared, cases must
    // not overlap.
    reportSlow();
    currentCase[0] = '\0';
}

void DamageCase::reportSlow() const
{
    // VX_DAMAGE_SLOW_MS=n lists the cases that took longer, to tune the counts.
    static const int slowMs = qEnvironmentVariableIntValue("VX_DAMAGE_SLOW_MS");
    if (slowMs > 0 && index >= 0 && clock.isValid() && clock.elapsed() >= slowMs)
        fprintf(stderr, "slow case (%lld ms): %s\n", static_cast<long long>(clock.elapsed()), qPrintable(label()));
}

void DamageCase::begin(int i, const QString &n)
{
    // Must come before index and name change, as it reports the previous variant under its own
    // label.
    reportSlow();
    index = i;
    name = n;
    const QByteArray text = label().toUtf8();
    // At most 511 bytes are kept, to leave room for the closing zero.
    const size_t length = qMin(size_t(text.size()), sizeof currentCase - 1);
    memcpy(currentCase, text.constData(), length);
    currentCase[length] = '\0';
    clock.start();
}

QString DamageCase::label() const
{
    return QStringLiteral("%1, seed %2, variant %3: %4").arg(reader, hex(seed)).arg(index).arg(name);
}
