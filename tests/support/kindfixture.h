#pragma once
// The editor state a kind test starts from, made afresh by each KindFixture:
// the newer edition in English at zoom 1, an 800 x 480 page and panel
// without rotation, colour depth 0, nextWriteAddress 0, the new-widget
// rectangle (10, 20, 100 x 40), every slot table empty, a cleared variable
// image and compile log, a parameter model as paraModel, and a project
// folder with Icon/ and FontBin/ as projectDir. The canvas is the parent of
// the widget labels a test creates; they go with the fixture.

#include "support/fontbinwriter.h"
#include "support/projectfolder.h"

#include <QLabel>
#include <QStandardItemModel>
#include <memory>

class RecordWriter;

class KindFixture {
public:
    KindFixture();
    ~KindFixture();
    KindFixture(const KindFixture &) = delete;
    KindFixture &operator=(const KindFixture &) = delete;

    QLabel *canvas() const { return canvasLabel.get(); }
    QStandardItemModel &model() { return tableModel; }
    const ProjectFolder &project() const { return folder; }

    // FontBin/<name> from a font fixture.
    void writeFont(const QString &name, const FontBinFixture &font) const;
    // Icon/<name>, a PNG of that size in one colour.
    void writePicture(const QString &name, int width, int height, QRgb colour = 0xFF336699) const;

private:
    ProjectFolder folder;
    QStandardItemModel tableModel;
    std::unique_ptr<QLabel> canvasLabel;
};

// The bytes a kind's record writer gives for a line (at most bound of
// them), and in count the number it returned.
QByteArray writtenRecord(int (*write)(RecordWriter &, const QString &), const QString &line, int *count = nullptr,
                         int bound = 128);

// The big-endian word of the variable image at a word address.
uint16_t variableImageWord(int address);

// A font whose printable ASCII glyphs are all solid, w wide and h high (the
// tag "AS").
FontBinFixture solidAsciiFont(uint8_t w, uint8_t h);
