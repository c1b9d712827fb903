/*
 * Drives a running window through page switches and measures how long each takes to reach the
 * glass. Each round posts a write, then pumps events on the calling thread until the label has
 * painted and the probed pixel has the wanted colour. Meanwhile a directly connected slot on the
 * engine's signal notes when the matching frame was handed over. The two sides share only the
 * atomics and a clock that is started before the connection is made.
 */
#include "support/emulator/pageswitches.h"

#include "emulator/app/mainwindow.h"
#include "emulator/engine/workthread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <vector>

namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Returning false lets the event go on to the label, so counting does not suppress the
        // paint.
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

} // namespace

QRgb paintedAt(MainWindow &window, QPoint probe)
{
    QLabel *label = window.findChild<QLabel *>(QStringLiteral("label_Show"));
    if (!label || !window.windowHandle()) return 0;
    const qreal ratio = window.devicePixelRatioF();
    // The probe is divided by the ratio to get label coordinates, moved by the label's offset,
    // then scaled back. With ratio 2 and the label at (10, 20), probe (100, 60) becomes (50, 30),
    // (60, 50) and finally (120, 100).
    const QPoint at = label->mapTo(&window, probe / ratio) * ratio;
    const QImage shot = window.windowHandle()->screen()->grabWindow(window.winId(), at.x(), at.y(), 1, 1).toImage();
    // The mask drops the alpha byte, so the colours compared with this result must have zero in
    // their top byte.
    return shot.isNull() ? QRgb(0) : shot.pixel(0, 0) & 0xFFFFFF;
}

PageSwitchRun hostPageSwitches(MainWindow &window, QPoint probe, const QRgb colours[2], int count, qint64 giveUpMs)
{
    PageSwitchRun run;
    QLabel *label = window.findChild<QLabel *>(QStringLiteral("label_Show"));
    if (!label) return run;
    PaintCounter counter;
    label->installEventFilter(&counter);
    // When the engine handed over the first frame of the page asked for (on
    // the work thread, as it tells the window).
    QElapsedTimer clock;
    clock.start();
    std::atomic<int> wanted{-1};
    std::atomic<qint64> handedAt{-1};
    QObject receiver;
    QObject::connect(
        window.engineThread(), &WorkThread::Update_to_MainWindow, &receiver,
        [&](QImage screen) {
            const int page = wanted.load();
            if (page < 0 || !screen.rect().contains(probe)) return;
            if ((screen.pixel(probe) & 0xFFFFFF) != colours[page]) return;
            qint64 none = -1;
            // The exchange succeeds only while the value is still -1, so later frames of the same
            // page do not overwrite the first hand-over time.
            handedAt.compare_exchange_strong(none, clock.elapsed());
        },
        Qt::DirectConnection);
    std::vector<double> toPaint;
    for (int i = 0; i < count; ++i) {
        const int page = (i + 1) % 2;
        // The old time is cleared before the new page is announced; in the other order a quick
        // frame's time could be wiped.
        handedAt = -1;
        wanted = page;
        const int paintsBefore = counter.paints;
        const qint64 written = clock.elapsed();
        postVariableWrite(0x7000, uint16_t(page));
        qint64 shown = -1;
        while (clock.elapsed() - written < giveUpMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            // The cheap paint count is checked first, so the screen is grabbed only after the
            // label has painted since the write.
            if (counter.paints != paintsBefore && paintedAt(window, probe) == colours[page]) {
                shown = clock.elapsed();
                break;
            }
            QThread::msleep(1);
        }
        if (shown < 0) {
            // The index counts from 0 and equals the number of switches painted before it.
            run.lost = i;
            break;
        }
        // The window may take a frame before the thread's emission reaches
        // the clock above.
        while (handedAt < 0 && clock.elapsed() - shown < 1000) QThread::msleep(1);
        ++run.painted;
        toPaint.push_back(double(shown - written));
        run.worstWriteToPaint = std::max(run.worstWriteToPaint, shown - written);
        if (handedAt >= 0) run.worstHandOverToPaint = std::max(run.worstHandOverToPaint, shown - handedAt);
    }
    wanted = -1;
    label->removeEventFilter(&counter);
    if (!toPaint.empty()) {
        std::sort(toPaint.begin(), toPaint.end());
        // An even count takes the upper of the two middle values: of four times, the third.
        run.medianWriteToPaint = toPaint[toPaint.size() / 2];
    }
    return run;
}
