#pragma once
// The pictures of the design canvas that belong to no widget kind: the page
// background and the video placeholder.

#include <QImage>
#include <QString>
#include <future>

struct PageRecord;

// The background of the page on the canvas at design scale: a colour page
// (no pageImageName) is designWidth x designHeight in the colour of
// pageColorText; a picture page is projectDir + "Picture/" + pageImageName
// (found case-insensitively; Qt's loader, then the bitmap reader). A picture
// neither reads logs "Open fail:" + path and gives opaque black of the design size.
QImage pageBackgroundImage();
// The same of any page's record (its pageImageName and pageColorText).
QImage pageBackgroundImage(const PageRecord &page);

// A page's background, decoded on a worker thread while the page's widgets
// are made (OnThread) or at once on this one. take() waits and gives what pageBackgroundImage(page) would; it
// logs nothing, but sets failedPath to the path that function would have
// logged "Open fail:" with (empty when none).
class PageBackgroundDecode {
public:
    enum Where { Here, OnThread };
    PageBackgroundDecode(const PageRecord &page, Where where);
    QImage take(QString *failedPath);

private:
    QImage ready;
    QString path;
    std::future<QImage> decoding;
};

// The part of a canvas-scale picture under the rectangle (canvas px), w x h,
// premultiplied ARGB; pixels beyond the picture are transparent. A w or h
// not above 0 gives a null image.
QImage pictureUnderRect(const QImage &canvasPicture, int x, int y, int w, int h);

// The video placeholder: width x height, transparent, with "VX-970 video
// play:" + text in magenta Arial of 22 pixels on the base line y =
// height / 2 - 22 from x 10. Left in canvasScratchImage; the result is a copy.
QImage videoPlaceholderImage(int width, int height, const QString &text);
