#include "flashbuild/picturework.h"

#include "flashbuild/buildstate.h"
#include "foundation/cpucount.h"
#include "foundation/foundationstate.h"

#include <QThreadPool>
#include <memory>

namespace {

QThreadPool &picturePool()
{
    static QThreadPool pool;
    return pool;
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

PictureWork::PictureWork(std::vector<PictureJob> work) : jobs(std::move(work))
{
    threads = buildThreads > 0 ? buildThreads : usableCpuCount();
    if (threads > 1) picturePool().setMaxThreadCount(threads);
}

PictureWork::~PictureWork()
{
    for (std::future<EncodedPicture> &job : running) job.wait();
}

void PictureWork::startMore()
{
    // A few pictures ahead keep every thread busy; no more, so that few
    // decoded pictures wait in memory.
    while (started < jobs.size() && running.size() < size_t(2 * threads)) {
        auto task = std::make_shared<std::packaged_task<EncodedPicture()>>(std::move(jobs[started++]));
        running.push_back(task->get_future());
        picturePool().start([task] { (*task)(); });
    }
}

EncodedPicture PictureWork::next()
{
    if (taken >= jobs.size()) return EncodedPicture();
    ++taken;
    if (threads == 1) return jobs[taken - 1]();
    startMore();
    EncodedPicture result = running.front().get();
    running.pop_front();
    startMore();
    return result;
}
