#pragma once
// The pictures of a region decoded and encoded on the build's threads
// (buildThreads); every result comes back on the calling thread in the
// order its picture was asked for, so the region does not depend on the
// count.

#include "foundation/pictureencoding.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

struct EncodedPicture {
    PictureEntry entry; // width, height and format as the encoder set them
    QByteArray bytes;   // the stored picture; empty when it has none
    uint32_t crc = 0;   // the system CRC-32 of bytes, taken where the job ran
};

// One picture's work; it runs on any thread, so it reads only its own
// captures and the build's settings.
using PictureJob = std::function<EncodedPicture()>;

class PictureWork {
public:
    // The jobs start at once on the build's threads (one thread: each runs
    // when its result is asked for). Works made earlier have the threads
    // first; finished results wait, up to a bound of bytes, for their turn.
    explicit PictureWork(std::vector<PictureJob> jobs);
    // Waits for the jobs that were started; the others never run.
    ~PictureWork();
    PictureWork(const PictureWork &) = delete;
    PictureWork &operator=(const PictureWork &) = delete;

    // The result of the next job in order.
    EncodedPicture next();

    struct State;

private:
    std::shared_ptr<State> state;
};

// The threads the build's pictures take: buildThreads, or the processors.
int pictureThreads();

// The result of an encoder call: the entry and, when length is above 0, the
// stored bytes it left in pictureBuffer (taken from it).
EncodedPicture takeEncodedPicture(const PictureEntry &entry, int length);

// A region's pictures started before its builder runs (while the build does
// its page steps), under a name, with one key a job naming what it is made
// of. The builder takes them with the jobs it would make itself: when the
// keys are the same it gets the started work, else the started work is
// dropped and its own jobs start. What no builder takes goes at the end of
// the build (dropStartedPictures).
void startPicturesAhead(const QString &name, const QStringList &keys, std::vector<PictureJob> jobs);
std::unique_ptr<PictureWork> takeOrStartPictures(const QString &name, const QStringList &keys,
                                                 std::vector<PictureJob> jobs);
void dropStartedPictures();
