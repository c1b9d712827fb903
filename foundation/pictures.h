#pragma once
// Picture loading and the preview pictures of the canvas. Every load tries
// Qt's loader first and the editor's bitmap reader only when that fails; a
// 16-bit RGB PNG with a transparent colour is read through libpng in place
// of Qt's PNG reader (foundation/pngtransparency.h).

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>

struct Size16 {
    uint16_t width = 0;
    uint16_t height = 0;
};

// A width x height ARGB32 premultiplied picture, every pixel transparent.
QImage transparentImage(int width, int height);
// The picture, or a 20 x 20 transparent placeholder when neither loader reads it.
QImage loadImageFile(const QString &path);
// That placeholder.
QImage placeholderPicture();
// The same without placeholder: an empty image when neither loader reads it.
// A LookupScope that keeps pictures decodes each file once.
QImage loadPictureFile(const QString &path);
// In a LookupScope that keeps pictures: the files' pictures decoded on the
// machine's threads now, for loadPictureFile to take (a page's icons before
// its widgets are made). Nothing outside such a scope.
void decodePicturesAhead(const QStringList &paths);
// Size as Qt's loader alone reads it, from the head of a PNG or JPEG file;
// (0, 0) when it cannot.
QSize imageFileSize(const QString &path);
// The size loadPictureFile's picture would have, read from the file's head
// where the format declares it (a build asks for the sizes of every page
// picture several times); (0, 0) when the picture cannot be read.
QSize pictureFileSize(const QString &path);

// A copy in ARGB32 premultiplied; mode 1 adds the orange selection frame,
// mode 2 the green one (the older edition shows orange for every mode but 0).
QImage drawSelectionFrame(const QImage &image, int mode);

// Slide-menu preview: the background with the strip's pixels between the
// margins (columns when the flag is set, else rows). A null picture when the
// preview's side (width across, else height) or a side of either picture
// passes largestPanelSide: nothing is decoded or allocated then.
QImage renderSlideMenuImage(uint16_t width, uint16_t height, uint16_t startMargin, uint16_t endMargin,
                            uint8_t directionFlag, const QString &stripPath, const QString &backgroundPath);
// Slider picture: background, bar at (x, y) and the knob placed by the value
// (direction 0 L_to_R, 1 R_to_L, 2 U_to_D, 3 D_to_U).
QImage composeSliderPicture(uint16_t x, uint16_t y, uint16_t minimum, uint16_t maximum, uint16_t value,
                            uint8_t direction, const QString &knobPath, const QString &barPath,
                            const QString &backgroundPath);
// The picture with the orange frame drawn on it when frameFlag is not 0.
QImage loadFramedImage(const QString &path, int frameFlag);
