#pragma once
// The editor's own font maker, which Tool > Font tool opens when the sibling
// font tool is not beside the editor: a system font drawn at a glyph size in
// one of the font-bin format's character sets, previewed as the canvas will
// show it, and written into the project's FontBin folder under the lowest
// free id ("NN_<name>.bin", the name holding "Font" so that the project
// lists it).

#include "foundation/common/fontbinwriter.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <cstdint>

class QComboBox;
class QFontComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class FontMaker : public QDialog {
    Q_OBJECT

public:
    // folder: the project's FontBin folder ending in "/", made when missing;
    // empty while no project is open (nothing can be made then). Ids are
    // taken below idCount; a file larger than sizeLimit bytes is refused.
    FontMaker(const QString &folder, int idCount, int64_t sizeLimit, QWidget *parent = nullptr);

    // What the choices describe.
    FontBinDrawing drawing() const;
    // The file the next font gets, relative to the folder; "" when no id is free.
    QString nextFileName() const;
    // Bytes of the file the choices make.
    int64_t fileSize() const;

    // Draws the whole set and writes the file; false when nothing was
    // written (stopped, no free id, too large, or a write that failed:
    // the last two say so in a box).
    bool makeFont();

signals:
    // A font was written: its name relative to the folder.
    void fontMade(const QString &fileName);

protected:
    void changeEvent(QEvent *event) override;

private:
    const QString folder;
    const int idCount;
    const int64_t sizeLimit;
    bool nameEdited = false;
    QString lastMade;

    QFormLayout *form = nullptr;
    QList<QPair<QLabel *, const char *>> rowLabels; // and their captions
    QFontComboBox *familyBox = nullptr;
    QSpinBox *widthBox = nullptr;
    QSpinBox *heightBox = nullptr;
    QLabel *pixelSizeLabel = nullptr;
    QComboBox *charsetBox = nullptr;
    QSpinBox *firstBox = nullptr;
    QSpinBox *lastBox = nullptr;
    QLineEdit *nameEdit = nullptr;
    QLabel *fileLabel = nullptr;
    QLabel *previewLabel = nullptr;
    QLabel *madeLabel = nullptr;
    QPushButton *makeButton = nullptr;
    QPushButton *closeButton = nullptr;

    FontBinCharset charset() const;
    QString fontName() const;
    // The width that holds the set, the name that follows the font (unless
    // typed), then the file line and the preview.
    void followFont();
    void showFile();
    void showPreview();
    void retranslate();
};
