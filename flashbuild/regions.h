#pragma once
// The region builders of the flash image. Each is called with the image
// address at which its region will lie, writes its section-directory entry,
// puts its region (table addresses absolute) into out, logs its work, and
// returns the region's size in bytes, or -1 when it has nothing to place
// (the running address stays). The build adds the size to
// currentImageAddress and shows it as the region's CurrentSize.

#include "foundation/flashboundary.h"

#include <QStringList>
#include <QVector>
#include <cstdint>

// The chip position 3 form of the GIF, picture and icon regions: a table or
// picture that would run across chip3FlashBoundary starts at it instead,
// after 0xFF filler, and no Info listing is written. Each builder names its
// own further differences.
enum class RegionForm { Regular, Chip3 };
// Where a piece of size bytes due at address goes in a region of the form.
inline BoundaryPlace placePiece(RegionForm form, uint64_t address, uint64_t size)
{
    return form == RegionForm::Chip3 ? placeOffBoundary(address, size) : BoundaryPlace{address, 0};
}

class ImageSink;

// The font region (Font_all.bin), entry 2. The fonts the widgets of the
// pages use (checkFontFiles) are copied whole behind a table of (address,
// length) per id, 0 to the highest listed id.
int buildFontRegion(uint32_t start, const QStringList &pageNames, ImageSink &out);
// Marks in used (one byte per id, 0..used.size() - 1) the font ids the
// widgets of the pages name, and their static texts' fonts; logs every id at
// or above the count as missing.
void checkFontFiles(QByteArray &used, const QStringList &pageNames);

// The sound region (Wav_all.bin), entry 3: every listed sound behind a table
// of (address, length) per id, 0 to the highest id.
int buildSoundRegion(uint32_t start, ImageSink &out);

// The GIF files of a Gif folder by id: the file of id i is the first listed
// path (subfolders included) that begins with i as four digits. count() is
// the highest leading four-digit number among the listed paths + 1, 0 with
// none, wherever in the listing it stands.
struct GifFileList {
    QVector<QString> fileOfId; // "" for an id without a file
    int count() const { return fileOfId.size(); }
};
GifFileList gifFilesById(const QString &folder);
// Gif/gif_all.bin, entry 5: one 0xFF byte when start is odd, a table of
// (address, frame count) per GIF id, then the frame blocks of the GIFs the
// widgets use, each as encodeGifFile made it for its address and held to
// the room the flash has left. Entry 5 is (table address, count); no GIF
// file with a number: (table address, 0), no file, -1. Chip3: no odd byte,
// the blocks made by encodeGifFileAt, an entry holding where its block's
// frame table lies.
int buildGifRegion(uint32_t start, const QStringList &pageNames, ImageSink &out, RegionForm form = RegionForm::Regular);
// Marks in marks (one byte per id, 0 on entry) 0x80 | the format code of
// the last gif widget of the pages naming each id; logs the widgets whose
// gifName has no number or names an id at or above marks.size(). users, when
// given, gets per id the gif widgets naming it ("Page0: gif_1").
void checkGifFiles(QByteArray &marks, const QStringList &pageNames, QVector<QStringList> *users = nullptr);

// The page picture region (picture_all.bin), entry 4: one 12-byte entry per
// page of pageList (colour, shared or encoded picture), then the pictures.
// Chip3: never the compressed format; a moved table's filler takes the odd
// byte's place.
int buildPictureRegion(uint32_t start, ImageSink &out, RegionForm form = RegionForm::Regular);

// The icon region (icon_all.bin), entry 6: per language set a table of
// 12-byte entries (icons, then needle frames), then the pictures; of two
// pictures of one id in a language folder the first listed. Chip3: needle
// frames always in format 2.
int buildIconRegion(uint32_t start, const QStringList &pageNames, ImageSink &out,
                    RegionForm form = RegionForm::Regular);
// The icon reference marks (one byte per id, 0 on entry) from the widgets of
// the pages; logs broken ranges and conflicting formats. users, when given,
// gets per id the widgets that mark it ("Page0: icon_1"), in page order.
void checkIconReferences(QByteArray &marks, const QStringList &pageNames, QVector<QStringList> *users = nullptr);
// The same marks (count ids) of the pages' lines as given, saying nothing.
QByteArray iconReferenceMarks(int count, const QVector<QStringList> &pages);

// The region's pictures (the base set's icons and needle frames; the page
// pictures) started on the build's threads before the page steps, the icons
// by the marks of the pages' lines as given; the builders above take them
// (picturework.h).
void startIconRegionAhead(const QVector<QStringList> &pages, RegionForm form);
void startPictureRegionAhead(RegionForm form);
// For each prefix the first subfolder of folder (by name, case ignored)
// whose name begins with it (case kept), else the prefix itself.
QStringList findSubfoldersByPrefix(const QStringList &prefixes, const QString &folder);

// MultiLanguage/MultiLanguage.bin, entry 10: for languages >= 2 a table of
// (address, length) per language, then per language the records (writeAddr,
// n, text bytes) of the multi-language widgets' table rows, pages in order;
// the file stays after the build. Fewer languages: entry (start, 0), no
// file, -1.
int buildMultiLanguageRegion(uint32_t start, const QStringList &pageNames, int languages, ImageSink &out);
// The static text region (Constant_para_all.bin), entry 12: a table of one
// address per static text and language (languages >= 1, language-major;
// 0xFFFFFFFF for a number without a row), then the records. Sets
// languageCount to languages.
int buildTextRegion(uint32_t start, int languages, ImageSink &out);
