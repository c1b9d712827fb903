/*
 * Lists the Icon folder once, at construction, and serves names, numbers and pictures from that
 * listing, reading a picture only when it is first asked for.
 */
#include "widgets/iconrun.h"

#include "foundation/foundationstate.h"
#include "foundation/resourcelists.h"
#include "foundation/valuenames.h"
#include "widgets/kindkit.h"

IconRunByPlace::IconRunByPlace(const QString &first) : IconRunByPlace(first, projectDir) {}

// start searches names, so names must stay declared before it in the class.
IconRunByPlace::IconRunByPlace(const QString &first, const QString &projectFolder)
    : folder(projectFolder),
      names(listImageFiles(projectFolder + QStringLiteral("Icon/"))),
      start(first.isEmpty() ? -1 : int(names.indexOf(first)))
{
}

QString IconRunByPlace::name(int k) const
{
    if (start < 0 || k < 0) return QString();
    return names.value(start + k);
}

int IconRunByPlace::number(int k) const
{
    return leadingFourDigitNumber(name(k));
}

const QImage &IconRunByPlace::picture(int k)
{
    const QString file = name(k);
    if (file.isEmpty()) return none;
    auto it = loaded.find(k);
    // A null picture is stored as well, so a file that failed to load is not tried again.
    if (it == loaded.end()) it = loaded.insert(k, iconFilePicture(folder, file));
    return *it;
}
