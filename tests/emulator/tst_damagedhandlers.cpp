// Damaged page lists given to the runtime's own handlers, every kind's
// display, vice and touch handlers as the kinds register them: each variant
// must be read without a crash or a sanitizer report, within a time bound
// and a bound on the memory it takes (the reading handlers of
// tst_robustness.cpp walk the field bounds; these draw).

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/refresh.h"
#include "emulator/engine/workthread.h"
#include "support/damagedbytes.h"
#include "support/emulator/damagedpages.h"
#include "support/emulator/enginefixture.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// Peak resident memory of the process since resetPeak, in MB; -1 where the
// system does not tell (the memory bound is then not checked).
bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}
qint64 statusMb(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong() / 1024;
    return -1;
}

// Memory one variant may take beyond what the process held at its start. A
// QR code of size 100 on a small screen once took 175 MB; the sanitized
// build's own bookkeeping stays far below.
constexpr qint64 variantLimitMb = 128;

// Times and measures one variant after another.
class BoundedCase {
public:
    BoundedCase(const char *reader, quint32 seed) : damage(QString::fromLatin1(reader), seed) {}
    void begin(int index, const QString &name)
    {
        damage.begin(index, name);
        peakKnown = resetPeak();
        startMb = statusMb("VmRSS:");
    }
    void check() const
    {
        QVERIFY2(damage.elapsedMs() < damageCaseLimitMs, qPrintable(damage.label()));
        if (!peakKnown || startMb < 0) return;
        const qint64 taken = statusMb("VmHWM:") - startMb;
        QVERIFY2(taken < variantLimitMb, qPrintable(damage.label() + QStringLiteral(": %1 MB").arg(taken)));
    }

private:
    DamageCase damage;
    bool peakKnown = false;
    qint64 startMb = -1;
};

void startPages(const QByteArray &image, WorkThread &thread)
{
    resetEngineState();
    resetEngineHandOver();
    restoreDefaultHandlers();
    loadEngineImage(image);
    checkConfigBlock();
    runPages(thread);
}

// Page entry, two passes and the refresh: what a record's own fields decide.
void enterPages(const QByteArray &image)
{
    resetEngineState();
    resetEngineHandOver();
    restoreDefaultHandlers();
    loadEngineImage(image);
    checkConfigBlock();
    WorkThread thread;
    if (!thread.startUp()) return;
    thread.runPass();
    thread.runPass();
    refreshPageWidgets(engineState.currentPage);
}

} // namespace

class TestDamagedHandlers : public QObject {
    Q_OBJECT

    PageListsSample sample;

private slots:
    void initTestCase() { sample = pageListsSample(); }
    void init()
    {
        resetEngineState();
        resetEngineHandOver();
        restoreDefaultHandlers();
    }

    // The sample goes all the way with the real handlers.
    void theSampleRuns()
    {
        WorkThread thread;
        startPages(sample.image, thread);
        QCOMPARE(int(engineState.currentPage), 0);
        QVERIFY(engineState.displayListLength > 1000);
    }

    // Random bytes of the page table, the lists and the vice table.
    void randomListBytes()
    {
        const auto *bytes = reinterpret_cast<const uint8_t *>(sample.image.constData());
        const uint32_t lists =
            uint32_t(bytes[8]) | (uint32_t(bytes[9]) << 8) | (uint32_t(bytes[10]) << 16) | (uint32_t(bytes[11]) << 24);
        const quint32 seed = damageSeed(0xD15A7Eu);
        QRandomGenerator random(seed);
        BoundedCase bound("page lists, real handlers", seed);
        for (int i = 0; i < 48; ++i) {
            QByteArray damaged = sample.image;
            const int changes = 1 + int(random.bounded(6));
            for (int k = 0; k < changes; ++k)
                damaged[int(lists + random.bounded(quint32(damaged.size()) - lists))] = char(random.bounded(256));
            bound.begin(i, QStringLiteral("list bytes, variant %1").arg(i));
            WorkThread thread;
            startPages(damaged, thread);
            bound.check();
        }
    }

    // Every record of every kind with its fields at their largest, in the
    // lists; and alone on its page with one field at a time at its largest
    // over zeros (a size, a count or a length alone, the rest harmless).
    void recordFieldsAtTheirLargest()
    {
        BoundedCase bound("display records, real handlers", 0);
        int index = 0;
        for (int r = 0; r < sample.displayRecords.size(); ++r) {
            const PageListsSample::Span &span = sample.displayRecords[r];
            QByteArray all = sample.image;
            all.replace(span.offset + 5, span.size - 5, QByteArray(span.size - 5, '\xFF'));
            bound.begin(index++, QStringLiteral("record %1: every field 0xFF").arg(r));
            enterPages(all);
            bound.check();
            // A record with a block takes its fields from there (hostWrittenBlocks).
            if (uint8_t(span.record[2]) != 0xFF || uint8_t(span.record[3]) != 0xFF) continue;
            for (int k = 5; k < span.size; k += 2) {
                QByteArray one = span.record;
                one.replace(5, span.size - 5, QByteArray(span.size - 5, '\0'));
                one[k] = '\xFF';
                if (k + 1 < span.size) one[k + 1] = '\xFF';
                bound.begin(index++,
                            QStringLiteral("record %1 alone: bytes %2, %3 0xFF, the rest 0").arg(r).arg(k).arg(k + 1));
                enterPages(pageListsImageOf(one));
                bound.check();
            }
        }
    }

    // A host writes a parameter block: one field at a time at its largest,
    // the page refreshed, then the field as it was.
    void hostWrittenBlocks()
    {
        WorkThread thread;
        startPages(sample.image, thread);
        BoundedCase bound("parameter blocks, real handlers", 0);
        int index = 0;
        for (const auto &block : qAsConst(sample.blocks)) {
            const uint32_t first = 2 * uint32_t(block.first);
            for (int k = 1; k < block.second; k += 2) {
                const uint8_t low = variableMemory.byte(first + uint32_t(k));
                const uint8_t high = variableMemory.byte(first + uint32_t(k) + 1);
                bound.begin(index++, QStringLiteral("block 0x%1: bytes %2, %3 0xFF")
                                         .arg(block.first, 4, 16, QLatin1Char('0'))
                                         .arg(k)
                                         .arg(k + 1));
                variableMemory.setByte(first + uint32_t(k), 0xFF);
                variableMemory.setByte(first + uint32_t(k) + 1, 0xFF);
                refreshPageWidgets(engineState.currentPage);
                thread.runPass();
                variableMemory.setByte(first + uint32_t(k), low);
                variableMemory.setByte(first + uint32_t(k) + 1, high);
                refreshPageWidgets(engineState.currentPage);
                bound.check();
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestDamagedHandlers)
#include "tst_damagedhandlers.moc"
