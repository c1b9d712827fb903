/*
 * Puts the editor's global state to known values for a test and supplies small input files and
 * readers for what the code under test writes. The constructor points the globals projectDir and
 * paraModel at members of the fixture, and the destructor takes both back; the other globals keep
 * what the test left until the next fixture sets them. Two fixtures must therefore not overlap,
 * since the end of either clears both pointers to the project.
 */
#include "support/kindfixture.h"

#include "flashbuild/buildstate.h"
#include "foundation/common/binio.h"
#include "foundation/edition.h"
#include "foundation/foundationstate.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "project/pagerecord.h"
#include "project/projectstate.h"
#include "support/mediafixtures.h"
#include "widgets/slottables.h"

#include <QDir>
#include <QImage>

KindFixture::KindFixture() : canvasLabel(std::make_unique<QLabel>())
{
    edition = Edition::Plantor;
    languageIndex = 0;
    zoomFactor = 1.0f;
    screenRotation = 0;
    rotatePanelWidth = 800;
    rotatePanelHeight = 480;
    colorDepth = 0;
    nextWriteAddress = 0;
    newWidgetRect = QRect(10, 20, 100, 40);
    currentPageRecord = PageRecord();
    currentPageRecord.W = 800;
    currentPageRecord.H = 480;
    variableImage = QByteArray(variableImageBytes, '\0');
    variableImageSize = variableImageBytes;
    compileErrorLog.clear();
    resetWidgetSlots();
    QDir().mkpath(folder.path() + "Icon");
    QDir().mkpath(folder.path() + "FontBin");
    projectDir = folder.path();
    paraModel = &tableModel;
}

KindFixture::~KindFixture()
{
    // The canvas deletes its child labels while the parameter model and project folder are still
    // in place.
    canvasLabel.reset();
    paraModel = nullptr;
    projectDir.clear();
}

void KindFixture::writeFont(const QString &name, const FontBinFixture &font) const
{
    folder.writeFile("FontBin/" + name, fontBinFileBytes(font));
}

void KindFixture::writePicture(const QString &name, int width, int height, QRgb colour) const
{
    folder.writeFile("Icon/" + name, pngFileBytes(width, height, QColor::fromRgba(colour)));
}

QByteArray writtenRecord(int (*write)(RecordWriter &, const QString &), const QString &line, int *count, int bound)
{
    QByteArray record;
    RecordWriter out(record, bound);
    const int n = write(out, line);
    if (count) *count = n;
    return record;
}

// A word address counts byte pairs: address 3 reads bytes 6 and 7, and 0x12, 0x34 there give
// 0x1234. The address must lie inside the image.
uint16_t variableImageWord(int address)
{
    return uint16_t(uint8_t(variableImage.at(2 * address)) << 8 | uint8_t(variableImage.at(2 * address + 1)));
}

FontBinFixture solidAsciiFont(uint8_t w, uint8_t h)
{
    FontBinFixture f;
    f.tag = "AS";
    f.width = 8;
    f.height = h;
    // The 95 widths cover printable ASCII with the space, while the glyph loop starts at 0x21 and
    // leaves the space without a glyph.
    f.widths = QByteArray(95, char(w));
    for (uint16_t c = 0x21; c <= 0x7E; ++c) f.ascii[c] = fixtureGlyph(f, 0xFF);
    return f;
}
