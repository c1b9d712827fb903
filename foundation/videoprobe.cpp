/*
 * Loads the MediaInfo library at run time, asks it about one file and copies the answers into a
 * plain struct. The probe resolves every function it needs before creating a library object, then
 * opens the file, sets the report option, reads the report and the single values, closes and
 * deletes. A failed load leaves the numbers at zero and puts a message in the report. The loaded
 * library is held by a local object, so each probe loads and releases it anew.
 */
#include "foundation/videoprobe.h"

#include <cstddef>
#include <string>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

// The library's C interface with wide-character texts (UTF-16 on Windows,
// UTF-32 elsewhere, as wchar_t is).
using MiNew = void *(*)();
using MiDelete = void (*)(void *);
using MiOpen = size_t (*)(void *, const wchar_t *);
using MiClose = void (*)(void *);
using MiOption = const wchar_t *(*)(void *, const wchar_t *, const wchar_t *);
using MiInform = const wchar_t *(*)(void *, size_t);
using MiGet = const wchar_t *(*)(void *, int streamKind, size_t streamNumber, const wchar_t *parameter, int infoKind,
                                 int searchKind);

// The numbers the MediaInfo interface uses for its stream kinds; they differ from the streamKind
// numbers callers pass, which mediaInfoStreamKind translates.
enum : int { StreamGeneral = 0, StreamVideo = 1, StreamAudio = 2, StreamImage = 5 };
// InfoText asks for a parameter's value, and InfoName says that the parameter is looked up by its
// name.
enum : int { InfoText = 1, InfoName = 0 };

// Owns the loaded module for its lifetime. Function pointers taken from it must not be called
// after it is destroyed.
class Library {
public:
    explicit Library(const QString &name)
    {
#ifdef Q_OS_WIN
        // Application and system folders only, never the current folder.
        handle =
            LoadLibraryExW(reinterpret_cast<const wchar_t *>(name.utf16()), nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
#else
        // A bare name goes through the loader's search (no current folder);
        // the library stays mapped, as it may leave threads or handlers behind.
        if (!name.contains(QLatin1Char('/')))
            handle = dlopen(name.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
#endif
    }
    ~Library()
    {
#ifdef Q_OS_WIN
        if (handle) FreeLibrary(static_cast<HMODULE>(handle));
#else
        if (handle) dlclose(handle);
#endif
    }
    // A copy would release the same handle a second time.
    Library(const Library &) = delete;
    Library &operator=(const Library &) = delete;

    // F must match the exported function's real signature, as the cast cannot check it. The result
    // is null when the library did not load or lacks the symbol.
    template <typename F>
    F resolve(const char *symbol) const
    {
        if (!handle) return nullptr;
#ifdef Q_OS_WIN
        return reinterpret_cast<F>(GetProcAddress(static_cast<HMODULE>(handle), symbol));
#else
        return reinterpret_cast<F>(dlsym(handle, symbol));
#endif
    }

private:
    void *handle = nullptr;
};

std::wstring wide(const QString &text)
{
    // The encoding follows the size of wchar_t, as the library's wide-character interface expects.
    return text.toStdWString();
}

QString fromWide(const wchar_t *text)
{
    // Copies the characters, so the result does not depend on how long the library keeps its
    // buffer.
    return text ? QString::fromWCharArray(text) : QString();
}

// Accepts whole numbers only: " 1920 " gives 1920, while an empty text or "25.5" gives 0.
int integerValue(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

double realValue(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

// Image, for example, is 0 for callers but 5 for the library.
int mediaInfoStreamKind(int streamKind)
{
    switch (streamKind) {
    case 0: return StreamImage;
    case 1: return StreamVideo;
    case 2: return StreamAudio;
    default: return StreamGeneral;
    }
}

} // namespace

QString mediaInfoLibraryName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("MediaInfo.dll");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("libmediainfo.0.dylib");
#else
    return QStringLiteral("libmediainfo.so.0");
#endif
}

VideoFileInfo probeVideoFile(const QString &path, int streamKind)
{
    return probeVideoFile(path, streamKind, mediaInfoLibraryName());
}

VideoFileInfo probeVideoFile(const QString &path, int streamKind, const QString &libraryName)
{
    VideoFileInfo info;
    // Declared before the function pointers and destroyed on return, after deleteInfo has run.
    const Library library(libraryName);
    const auto newInfo = library.resolve<MiNew>("MediaInfo_New");
    const auto deleteInfo = library.resolve<MiDelete>("MediaInfo_Delete");
    const auto open = library.resolve<MiOpen>("MediaInfo_Open");
    const auto close = library.resolve<MiClose>("MediaInfo_Close");
    const auto option = library.resolve<MiOption>("MediaInfo_Option");
    const auto inform = library.resolve<MiInform>("MediaInfo_Inform");
    const auto get = library.resolve<MiGet>("MediaInfo_Get");
    // All seven functions are required; a library that lacks one is reported like a missing
    // library, before any object exists that would need deleting.
    if (!newInfo || !deleteInfo || !open || !close || !option || !inform || !get) {
        info.report = QStringLiteral("Unable to load ") + libraryName;
        return info;
    }

    void *handle = newInfo();
    if (!handle) {
        info.report = QStringLiteral("Unable to load ") + libraryName;
        return info;
    }
    open(handle, wide(path).c_str());
    // Must come before inform, whose report lists the full set of fields only with this option on.
    option(handle, L"Complete", L"1");
    info.report = fromWide(inform(handle, 0));
    const int kind = mediaInfoStreamKind(streamKind);
    // Stream number 0 is the first stream of the kind. A parameter without a value comes back as
    // empty text, which the number readers turn into 0.
    const auto value = [&](const wchar_t *parameter) {
        return fromWide(get(handle, kind, 0, parameter, InfoText, InfoName));
    };
    // The values are read while the file is still open, so these calls stay ahead of close.
    const int width = integerValue(value(L"Width"));
    const int height = integerValue(value(L"Height"));
    const int duration = integerValue(value(L"Duration"));
    const double frameRate = realValue(value(L"FrameRate"));
    const double bitRate = realValue(value(L"BitRate"));
    close(handle);
    info.width = width;
    info.height = height;
    info.duration = duration;
    info.frameRate = frameRate;
    info.bitRate = bitRate;
    // The last use of the handle; the report and numbers are already copies.
    deleteInfo(handle);
    return info;
}
