#pragma once
// Damaged variants of a valid file for robustness tests: every truncation up
// to a limit, random byte changes, chosen and random values written into
// header fields, and whole-file forms (empty, all 0xFF, all 0x00, trailing
// garbage). The variants depend on the seed alone, so a failing case comes
// back with the same seed and index.
//
// Linking this object also caps every single allocation of the test at
// 256 MB under AddressSanitizer: a damaged small file that asks for more is
// reported with the allocating stack, not silently served.

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QVector>
#include <cstdint>

// The test's fixed seed; VX_DAMAGE_SEED=n mixes n into every seed for a
// longer exploratory run (failures then print the mixed seed).
quint32 damageSeed(quint32 fixed);

struct DamagedVariant {
    QString name; // "truncated to 17 bytes", "field 18 (4 bytes) = 0x7FFFFFFF", ...
    QByteArray bytes;
};

// A number field of the file's layout.
struct DamageField {
    int offset;
    int width;              // 1, 2 or 4 bytes
    bool bigEndian = false; // PNG, JPEG
};

struct DamagePlan {
    int truncateLimit = 128;  // every length 0 .. min(limit, size - 1)
    int truncateSamples = 16; // random lengths above the limit
    int byteChanges = 64;     // variants with 1..4 random bytes replaced
    QVector<DamageField> fields;
    int randomFieldValues = 6;  // per field, after the fixed extremes
    bool wholeFileForms = true; // empty, 0xFF / 0x00 of the same size, garbage tail
};

QVector<DamagedVariant> damagedVariants(const QByteArray &valid, const DamagePlan &plan, quint32 seed);

// The declared width and height set together to large sizes (gigabytes of
// pixels, sides just past 16 bits, the largest numbers the fields hold).
QVector<DamagedVariant> hugeSizeVariants(const QByteArray &valid, const DamageField &width, const DamageField &height);

// Random text drawn mostly from the given characters, with some arbitrary
// UTF-16 units (unpaired surrogates and NUL included) mixed in.
QString randomDamagedText(quint32 seed, int maxLength, const QString &alphabet);

// Longest time one damaged variant may take. It catches a reader that
// stalls (one damaged GIF once cost seconds and gigabytes) and leaves room
// for the sanitized build on a busy two-core machine.
constexpr qint64 damageCaseLimitMs = 10000;

// Names the case being read, so that a sanitizer report or a failed check
// says which seed and variant caused it.
class DamageCase {
public:
    DamageCase(const QString &reader, quint32 seed);
    ~DamageCase();
    // Starts the clock for one variant.
    void begin(int index, const QString &name);
    // The current case as "reader, seed 0x..., variant N: name".
    QString label() const;
    // Milliseconds of the current variant so far.
    qint64 elapsedMs() const { return clock.elapsed(); }

private:
    void reportSlow() const;
    QString reader;
    quint32 seed;
    int index = -1;
    QString name;
    QElapsedTimer clock;
};
