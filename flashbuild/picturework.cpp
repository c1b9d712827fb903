#include "flashbuild/picturework.h"

#include "flashbuild/buildstate.h"
#include "foundation/common/checksum.h"
#include "foundation/cpucount.h"
#include "foundation/foundationstate.h"

#include <QThreadPool>
#include <condition_variable>
#include <map>
#include <mutex>

// One work's jobs and results, shared with its jobs on the pool.
struct PictureWork::State {
    std::vector<PictureJob> jobs;
    std::vector<EncodedPicture> results;
    std::vector<char> done;
    size_t started = 0;
    size_t taken = 0;
    int running = 0;
    int threads = 1;
    bool closed = false; // starts no more jobs
};

namespace {

QThreadPool &picturePool()
{
    static QThreadPool pool;
    return pool;
}

// Finished pictures the works may hold for their turn, beyond the one each
// waits for: enough for every page picture of a large project, while the
// page steps run and no one takes them yet.
constexpr qint64 aheadBytes = qint64(256) << 20;
qint64 waitingBytes = 0; // of finished results not taken yet

std::mutex workLock;
std::condition_variable workChanged;
// The works with jobs left to start, oldest first, and the jobs running.
std::vector<std::shared_ptr<PictureWork::State>> startingWorks;
int runningJobs = 0;
int threadLimit = 1;

// A job's result with the CRC of its bytes, which the image takes.
EncodedPicture made(const PictureJob &job)
{
    EncodedPicture result = job();
    result.crc = crc32Buffer(reinterpret_cast<const uint8_t *>(result.bytes.constData()), size_t(result.bytes.size()));
    return result;
}

// Whether the work's next job may start (under workLock): its turn's job
// always, one ahead of its turn while the results waiting leave room.
bool mayStart(const PictureWork::State &state)
{
    return !state.closed && state.started < state.jobs.size()
           && (state.started == state.taken || waitingBytes < aheadBytes);
}

// The work's next job, counted as running (under workLock); its index.
size_t claimJob(PictureWork::State &state)
{
    ++state.running;
    return state.started++;
}

// A job that may start now of the works in their order, beyond the pool's
// threads (under workLock): the calling thread makes it. The work and the
// job's index; none when nothing may start.
std::pair<std::shared_ptr<PictureWork::State>, size_t> jobToMakeHere()
{
    for (const std::shared_ptr<PictureWork::State> &state : startingWorks)
        if (mayStart(*state)) return {state, claimJob(*state)};
    return {nullptr, 0};
}

// Keeps a job's result for its turn (under workLock).
void keepResult(PictureWork::State &state, size_t index, EncodedPicture result)
{
    waitingBytes += result.bytes.size();
    state.results[index] = std::move(result);
    state.done[index] = 1;
    --state.running;
    workChanged.notify_all();
}

using Start = std::function<void()>;

// The jobs that may start now (under workLock); the caller starts them once
// it has let go of the lock.
std::vector<Start> jobsToStart()
{
    std::vector<Start> starts;
    for (auto it = startingWorks.begin(); it != startingWorks.end();) {
        const std::shared_ptr<PictureWork::State> state = *it;
        while (runningJobs < threadLimit && mayStart(*state)) {
            const size_t index = claimJob(*state);
            ++runningJobs;
            starts.push_back([state, index] {
                EncodedPicture result = made(state->jobs[index]);
                const std::lock_guard<std::mutex> hold(workLock);
                --runningJobs;
                keepResult(*state, index, std::move(result));
            });
        }
        if (state->closed || state->started >= state->jobs.size()) it = startingWorks.erase(it);
        else ++it;
    }
    return starts;
}

// Starts what may start; each job that ends does so again.
void startJobs()
{
    std::vector<Start> starts;
    {
        const std::lock_guard<std::mutex> hold(workLock);
        starts = jobsToStart();
    }
    for (Start &start : starts)
        picturePool().start([start = std::move(start)] {
            start();
            startJobs();
        });
}

} // namespace

EncodedPicture takeEncodedPicture(const PictureEntry &entry, int length)
{
    EncodedPicture result;
    result.entry = entry;
    if (length > 0) {
        result.bytes.swap(pictureBuffer);
        result.bytes.truncate(length);
    }
    pictureBuffer = QByteArray();
    pictureBufferLength = 0;
    return result;
}

int pictureThreads()
{
    return buildThreads > 0 ? buildThreads : usableCpuCount();
}

PictureWork::PictureWork(std::vector<PictureJob> work) : state(std::make_shared<State>())
{
    state->threads = pictureThreads();
    state->jobs = std::move(work);
    if (state->threads == 1) return;
    state->results.resize(state->jobs.size());
    state->done.assign(state->jobs.size(), 0);
    {
        // The calling thread is one of the threads: it has the build's own
        // steps to run, and the jobs of its turn while it waits for one.
        const std::lock_guard<std::mutex> hold(workLock);
        threadLimit = state->threads - 1;
        picturePool().setMaxThreadCount(threadLimit);
        startingWorks.push_back(state);
    }
    startJobs();
}

PictureWork::~PictureWork()
{
    if (state->threads == 1) return;
    std::unique_lock<std::mutex> hold(workLock);
    state->closed = true;
    workChanged.wait(hold, [this] { return state->running == 0; });
    // Results no one took wait no more.
    for (size_t k = state->taken; k < state->started; ++k)
        if (state->done[k]) waitingBytes -= state->results[k].bytes.size();
    state->results.clear();
}

EncodedPicture PictureWork::next()
{
    if (state->taken >= state->jobs.size()) return EncodedPicture();
    if (state->threads == 1) return made(state->jobs[state->taken++]);
    // Its turn may not have come while the threads served works before it.
    startJobs();
    EncodedPicture result;
    {
        std::unique_lock<std::mutex> hold(workLock);
        const size_t index = state->taken;
        while (!state->done[index]) {
            // Rather than wait, this thread makes the next picture not begun,
            // of this work or of one after it.
            const auto mine = jobToMakeHere();
            if (!mine.first) {
                workChanged.wait(hold);
                continue;
            }
            hold.unlock();
            EncodedPicture result = made(mine.first->jobs[mine.second]);
            hold.lock();
            keepResult(*mine.first, mine.second, std::move(result));
        }
        result = std::move(state->results[index]);
        state->results[index] = EncodedPicture();
        waitingBytes -= result.bytes.size();
        ++state->taken;
    }
    startJobs();
    return result;
}

namespace {

struct Started {
    QStringList keys;
    std::unique_ptr<PictureWork> work;
};

// Only the build's own thread starts and takes.
std::map<QString, Started> &startedPictures()
{
    static std::map<QString, Started> started;
    return started;
}

} // namespace

void startPicturesAhead(const QString &name, const QStringList &keys, std::vector<PictureJob> jobs)
{
    startedPictures().erase(name);
    startedPictures()[name] = Started{keys, std::make_unique<PictureWork>(std::move(jobs))};
}

std::unique_ptr<PictureWork> takeOrStartPictures(const QString &name, const QStringList &keys,
                                                 std::vector<PictureJob> jobs)
{
    const auto found = startedPictures().find(name);
    if (found != startedPictures().end()) {
        Started started = std::move(found->second);
        startedPictures().erase(found);
        if (started.keys == keys) return std::move(started.work);
    }
    return std::make_unique<PictureWork>(std::move(jobs));
}

void dropStartedPictures()
{
    startedPictures().clear();
}
