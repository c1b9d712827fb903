#pragma once
// A run of pictures of the project's Icon folder addressed by place in its
// listing (listImageFiles: the folder's pictures sorted by name), as some
// kinds' previews address their digits: picture k of the run is the k-th
// name after the first one's. With pictures numbered one after another the
// places and the numbers agree. Each picture is read once (iconFilePicture:
// a name that is not bare reads nothing); a place past the listing is no
// picture (null, width 0).

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

class IconRunByPlace {
public:
    // The run of projectDir's Icon folder from first on.
    explicit IconRunByPlace(const QString &first);
    // The run of the Icon folder under projectFolder (ending in "/").
    IconRunByPlace(const QString &first, const QString &projectFolder);

    // first is a name of the listing (compared exactly).
    bool found() const { return start >= 0; }
    // The name at place k of the run; empty past the listing.
    QString name(int k) const;
    // Its picture number (leadingFourDigitNumber); -1 for none.
    int number(int k) const;
    const QImage &picture(int k);
    int width(int k) { return picture(k).width(); }

private:
    QString folder;
    QStringList names;
    int start = -1;
    QHash<int, QImage> loaded;
    QImage none;
};
