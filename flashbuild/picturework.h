#pragma once
// The pictures of a region decoded and encoded on the build's threads
// (buildThreads); every result comes back on the calling thread in the
// order its picture was asked for, so the region does not depend on the
// count.

#include "foundation/pictureencoding.h"

#include <QByteArray>
#include <deque>
#include <functional>
#include <future>
#include <vector>

struct EncodedPicture {
    PictureEntry entry; // width, height and format as the encoder set them
    QByteArray bytes;   // the stored picture; empty when it has none
};

// One picture's work; it runs on any thread, so it reads only its own
// captures and the build's settings.
using PictureJob = std::function<EncodedPicture()>;

class PictureWork {
public:
    explicit PictureWork(std::vector<PictureJob> jobs);
    // Waits for the jobs that were started.
    ~PictureWork();
    PictureWork(const PictureWork &) = delete;
    PictureWork &operator=(const PictureWork &) = delete;

    // The result of the next job in order; a few jobs after it run meanwhile.
    EncodedPicture next();

private:
    void startMore();

    std::vector<PictureJob> jobs;
    size_t started = 0;
    size_t taken = 0;
    int threads = 1;
    std::deque<std::future<EncodedPicture>> running;
};

// The result of an encoder call: the entry and, when length is above 0, the
// stored bytes it left in pictureBuffer (taken from it).
EncodedPicture takeEncodedPicture(const PictureEntry &entry, int length);
