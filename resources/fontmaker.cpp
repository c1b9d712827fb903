/*
 * Draws a system font into a numbered font file of the project and shows beforehand what it will
 * look like. The widgets hold the state: drawing() turns them into a description, from which the
 * size, the preview and the finished file are all derived. A change of font, height, character set
 * or range goes through followFont, which also resets the width and the proposed name; a change of
 * width or name refreshes only what depends on it. makeFont checks name and size again, draws with
 * a progress box, writes the file, and then announces it with fontMade.
 */
#include "resources/fontmaker.h"

#include "foundation/fontbin.h"
#include "foundation/formstyle.h"
#include "foundation/messagebox.h"
#include "foundation/textrender.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFontComboBox>
#include <QFontInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The last rule finds the preview by its object name, so label_Preview must stay the same here and
// in the constructor.
const char *const makerStyle =
    "QPushButton{background: #ffffff;border: 2px solid #d9dfe7;border-radius: 4px;color: #333333;"
    "padding: 4px 16px;}"
    "QPushButton:hover{background: #0090ff;border-radius: 4px;color: #fefefe;}"
    "QPushButton:disabled{background: #cccccc;color:#666666}"
    "QLabel#label_Preview{background: #1e1e1e;}";

constexpr int previewHeight = 120;
constexpr int previewWidth = 520;

struct CharsetName {
    FontBinCharset charset;
    const char *name;
};
// The combo box is filled in this order and retranslate looks captions up by item index, so the
// items must not be sorted or filtered. The names are only marked for translation here; tr() is
// applied in retranslate.
const CharsetName charsetNames[] = {
    {FontBinCharset::Ascii, QT_TRANSLATE_NOOP("FontMaker", "ASCII")},
    {FontBinCharset::Gb2312, QT_TRANSLATE_NOOP("FontMaker", "GB2312")},
    {FontBinCharset::Gbk, QT_TRANSLATE_NOOP("FontMaker", "GBK")},
    {FontBinCharset::Big5, QT_TRANSLATE_NOOP("FontMaker", "Big5")},
    {FontBinCharset::Unicode, QT_TRANSLATE_NOOP("FontMaker", "Unicode range")},
    {FontBinCharset::UnicodeWidths, QT_TRANSLATE_NOOP("FontMaker", "Unicode range, each glyph its own width")},
};

bool isUnicodeSet(FontBinCharset charset)
{
    return charset == FontBinCharset::Unicode || charset == FontBinCharset::UnicodeWidths;
}

// Letters and digits of ASCII, '_' and '-' stay: the name becomes part of a
// path, and the module's tools take plain names.
QString plainName(const QString &typed)
{
    // " Noto Sans " becomes "Noto_Sans": the ends are trimmed first, then each UTF-16 unit outside
    // the kept set turns into one underscore. Empty input stays empty, which fontName handles.
    QString out;
    for (const QChar c : typed.trimmed()) {
        const bool kept =
            (c.unicode() < 0x80 && c.isLetterOrNumber()) || c == QLatin1Char('_') || c == QLatin1Char('-');
        out += kept ? c : QLatin1Char('_');
    }
    return out.left(64);
}

// The few characters the preview shows.
QString sampleText(const FontBinDrawing &d)
{
    switch (d.charset) {
    case FontBinCharset::Ascii: return QStringLiteral("AaBb 0123 ?!");
    case FontBinCharset::Gb2312:
    case FontBinCharset::Gbk: return QString::fromUtf8("Aa 中文字库 123");
    case FontBinCharset::Big5: return QString::fromUtf8("Aa 中文字庫 123");
    case FontBinCharset::Unicode:
    case FontBinCharset::UnicodeWidths: break;
    }
    QString text = QStringLiteral("Aa ");
    // Takes the first eight visible characters of the chosen range. Empty slots and spaces are
    // passed over without counting, so a range with fewer visible characters gives a shorter
    // sample.
    for (int slot = 0, shown = 0; slot < fontBinTableSlots(d) && shown < 8; ++slot) {
        const QChar c = fontBinTableCharacter(d, slot);
        if (c.isNull() || c.isSpace()) continue;
        text += c;
        ++shown;
    }
    return text;
}

// A UTF-16 code in upper-case hex, as code charts write it.
class CodeBox : public QSpinBox {
public:
    explicit CodeBox(QWidget *parent) : QSpinBox(parent)
    {
        setRange(0, 0xFFFF);
        setDisplayIntegerBase(16);
        setPrefix(QStringLiteral("U+"));
        setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("U+FFFF")) + 40);
    }

protected:
    QString textFromValue(int value) const override
    {
        // Pads to four digits, so 0x4E shows as "004E". The "U+" is the spin box's prefix and must
        // not be added here, or it would appear twice.
        return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
    }
};

} // namespace

FontMaker::FontMaker(const QString &folder, int idCount, int64_t sizeLimit, QWidget *parent)
    : QDialog(parent), folder(folder), idCount(idCount), sizeLimit(sizeLimit)
{
    setObjectName(QStringLiteral("FontMaker"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    QFont look = font();
    look.setPointSize(10);
    setFont(look);

    familyBox = new QFontComboBox(this);
    familyBox->setObjectName(QStringLiteral("comboBox_Family"));
    // The family the editor's own texts are drawn in, not the one it asks
    // for (which the system may not have).
    familyBox->setCurrentFont(QFont(QFontInfo(look).family()));
    widthBox = new QSpinBox(this);
    widthBox->setObjectName(QStringLiteral("spinBox_Width"));
    widthBox->setRange(1, 255);
    heightBox = new QSpinBox(this);
    heightBox->setObjectName(QStringLiteral("spinBox_Height"));
    heightBox->setRange(6, 255);
    heightBox->setValue(24);
    pixelSizeLabel = new QLabel(this);
    auto *size = new QHBoxLayout;
    size->addWidget(widthBox);
    size->addWidget(new QLabel(QStringLiteral("x"), this));
    size->addWidget(heightBox);
    size->addWidget(pixelSizeLabel, 1);

    charsetBox = new QComboBox(this);
    charsetBox->setObjectName(QStringLiteral("comboBox_Charset"));
    // Items start without text; retranslate fills it in. The character set travels as item data,
    // which charset() reads back.
    for (const CharsetName &c : charsetNames) charsetBox->addItem(QString(), int(c.charset));
    firstBox = new CodeBox(this);
    firstBox->setObjectName(QStringLiteral("spinBox_First"));
    lastBox = new CodeBox(this);
    lastBox->setObjectName(QStringLiteral("spinBox_Last"));
    firstBox->setValue(0x4E00);
    lastBox->setValue(0x9FA5);
    auto *range = new QHBoxLayout;
    range->addWidget(firstBox);
    range->addWidget(new QLabel(QStringLiteral("-"), this));
    range->addWidget(lastBox);
    range->addStretch(1);

    nameEdit = new QLineEdit(this);
    nameEdit->setObjectName(QStringLiteral("lineEdit_Name"));
    fileLabel = new QLabel(this);
    fileLabel->setObjectName(QStringLiteral("label_File"));
    fileLabel->setWordWrap(true);
    previewLabel = new QLabel(this);
    previewLabel->setObjectName(QStringLiteral("label_Preview"));
    previewLabel->setFixedSize(previewWidth, previewHeight);
    previewLabel->setAlignment(Qt::AlignCenter);
    madeLabel = new QLabel(this);
    madeLabel->setObjectName(QStringLiteral("label_Made"));
    madeLabel->setWordWrap(true);

    form = new QFormLayout;
    // Keeps each label with its untranslated caption, so that retranslate can set the text again
    // after a language change. The field is a template parameter because some rows take a widget
    // and others a layout.
    const auto addRow = [this](const char *caption, auto *field) {
        auto *label = new QLabel(this);
        rowLabels.append({label, caption});
        form->addRow(label, field);
    };
    addRow(QT_TR_NOOP("Font"), familyBox);
    addRow(QT_TR_NOOP("Glyph size"), size);
    addRow(QT_TR_NOOP("Character set"), charsetBox);
    addRow(QT_TR_NOOP("Unicode range"), range);
    addRow(QT_TR_NOOP("Name"), nameEdit);
    addRow(QT_TR_NOOP("File"), fileLabel);
    addRow(QT_TR_NOOP("Preview"), previewLabel);

    makeButton = new QPushButton(this);
    makeButton->setObjectName(QStringLiteral("pushButton_Make"));
    closeButton = new QPushButton(this);
    closeButton->setObjectName(QStringLiteral("pushButton_Close"));
    // Enter in the font's box or the name takes the typed text; it never
    // writes a font.
    makeButton->setAutoDefault(false);
    closeButton->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(madeLabel, 1);
    buttons->addWidget(makeButton);
    buttons->addWidget(closeButton);

    auto *page = new QVBoxLayout(this);
    page->addLayout(form);
    page->addLayout(buttons);
    setFormStyleSheet(this, QString::fromLatin1(makerStyle));

    // Connected only after all widgets exist and have their starting values, since the slots read
    // nearly all of them. The followFont call at the end then does the first full update.
    connect(familyBox, &QFontComboBox::currentFontChanged, this, &FontMaker::followFont);
    connect(heightBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &FontMaker::followFont);
    connect(charsetBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FontMaker::followFont);
    connect(firstBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &FontMaker::followFont);
    connect(lastBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &FontMaker::followFont);
    // Does not go through followFont, which would at once replace the width just chosen by the
    // suggested one.
    connect(widthBox, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] {
        showFile();
        showPreview();
    });
    // textEdited fires for typing only, not for setText, so the name followFont proposes doesn't
    // count as the user's own. Once set, the flag stays set and the name no longer follows the
    // font.
    connect(nameEdit, &QLineEdit::textEdited, this, [this] {
        nameEdited = true;
        showFile();
    });
    connect(makeButton, &QPushButton::clicked, this, &FontMaker::makeFont);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    retranslate();
    followFont();
}

FontBinCharset FontMaker::charset() const
{
    return FontBinCharset(charsetBox->currentData().toInt());
}

FontBinDrawing FontMaker::drawing() const
{
    // The boxes' ranges make the narrowing casts lossless: width and height end at 255, the codes
    // at 0xFFFF. The two codes may be entered in either order; 9FA5 to 4E00 gives the same range
    // as 4E00 to 9FA5.
    FontBinDrawing d;
    const QString family = familyBox->currentFont().family();
    d.font = QFont(family);
    d.font.setPixelSize(fontBinPixelSize(family, heightBox->value()));
    d.width = uint8_t(widthBox->value());
    d.height = uint8_t(heightBox->value());
    d.charset = charset();
    d.firstCode = uint16_t(std::min(firstBox->value(), lastBox->value()));
    d.lastCode = uint16_t(std::max(firstBox->value(), lastBox->value()));
    // A fixed-pitch font keeps its cells where it is all there is.
    d.asciiInCells = d.charset == FontBinCharset::Ascii && QFontInfo(d.font).fixedPitch();
    return d;
}

QString FontMaker::fontName() const
{
    const QString name = plainName(nameEdit->text());
    // The test is case-sensitive: "MyFont" stays as it is, while "myfont" becomes "Font_myfont".
    // An empty name becomes plain "Font", so the result always holds the word.
    if (name.contains(QLatin1String("Font"))) return name;
    return name.isEmpty() ? QStringLiteral("Font") : QStringLiteral("Font_") + name;
}

QString FontMaker::nextFileName() const
{
    if (folder.isEmpty()) return QString();
    // Looked up in the folder at each call, so the answer changes once a file is made. Id 7 with
    // the name "Font_Arial_24" gives "07_Font_Arial_24.bin".
    const int id = nextFreeFontId(folder, idCount);
    if (id < 0) return QString();
    return QStringLiteral("%1_%2.bin").arg(id, 2, 10, QLatin1Char('0')).arg(fontName());
}

int64_t FontMaker::fileSize() const
{
    const FontBinDrawing d = drawing();
    // Each pixel row is rounded up to whole bytes: 12 x 24 takes (12 + 7) / 8 = 2 bytes a row and
    // 48 a glyph. The 95 fixed glyphs then make 4560 bytes, and each table slot adds 48, or 49
    // where it also stores its own width.
    const int64_t glyph = int64_t((d.width + 7) / 8) * d.height;
    const int64_t slot = glyph + (d.charset == FontBinCharset::UnicodeWidths ? 1 : 0);
    return 104 + 95 * glyph + int64_t(fontBinTableSlots(d)) * slot;
}

void FontMaker::followFont()
{
    const bool unicode = isUnicodeSet(charset());
    firstBox->setEnabled(unicode);
    lastBox->setEnabled(unicode);
    const FontBinDrawing d = drawing();
    pixelSizeLabel->setText(tr("pixels (the font drawn at %1 px)").arg(d.font.pixelSize()));
    {
        // Without the blocker the new width would trigger showFile and showPreview here, before
        // the name is updated, and both run again below.
        const QSignalBlocker quiet(widthBox);
        widthBox->setValue(fontBinSuggestedWidth(d));
    }
    // Arial at height 24 proposes "Font_Arial_24". plainName also replaces the spaces of a family
    // name, so the field shows what the file will really be called.
    if (!nameEdited)
        nameEdit->setText(
            plainName(QStringLiteral("Font_") + d.font.family() + QLatin1Char('_') + QString::number(d.height)));
    showFile();
    showPreview();
}

void FontMaker::showFile()
{
    const QString name = nextFileName();
    // Rounds up for display, so 4664 bytes show as 5 KB. The limit below is compared in bytes, not
    // in these rounded figures.
    const int64_t kb = (fileSize() + 1023) / 1024;
    bool makeable = false;
    // The folder is tested first because nextFileName returns an empty name both without a project
    // and when no id is free. Only the last branch enables the button.
    if (folder.isEmpty()) {
        fileLabel->setText(tr("No project is open: open or make a project first."));
    } else if (name.isEmpty()) {
        fileLabel->setText(
            tr("Every font id from 00 to %1 is taken in FontBin/.").arg(idCount - 1, 2, 10, QLatin1Char('0')));
    } else if (fileSize() > sizeLimit) {
        fileLabel->setText(tr("%1 KB: more than the project's flash holds (%2 KB).").arg(kb).arg(sizeLimit / 1024));
    } else {
        fileLabel->setText(tr("FontBin/%1 (%2 KB)").arg(name).arg(kb));
        makeable = true;
    }
    makeButton->setEnabled(makeable);
}

void FontMaker::showPreview()
{
    // The sample takes the same way as a real font: its glyphs are drawn, turned into file bytes
    // and rendered from those, so the preview shows the glyph data rather than the system font.
    const FontBinDrawing d = drawing();
    const QImage text =
        renderTextImageOfFont(sampleText(d), fontBinFileBytes(drawSomeFontBinGlyphs(d, sampleText(d))), 0xFFFFFF);
    if (text.isNull()) {
        previewLabel->setPixmap(QPixmap());
        return;
    }
    // Twice the size where it fits, so that single pixels can be seen.
    const int scale = text.height() * 2 <= previewHeight && text.width() * 2 <= previewWidth ? 2 : 1;
    QImage shown(previewWidth, previewHeight, QImage::Format_RGB32);
    shown.fill(QColor(0x1e, 0x1e, 0x1e));
    QPainter painter(&shown);
    const QSize size = text.size() * scale;
    // Centres the sample. One larger than the preview gets offset 0 on that side, so its beginning
    // stays visible and the rest is cut off.
    painter.drawImage(QRect(QPoint((previewWidth - std::min(size.width(), previewWidth)) / 2,
                                   (previewHeight - std::min(size.height(), previewHeight)) / 2),
                            size),
                      text);
    painter.end();
    previewLabel->setPixmap(QPixmap::fromImage(shown));
}

bool FontMaker::makeFont()
{
    const QString name = nextFileName();
    // Checked again because the folder may have changed since the file line was last shown.
    // showFile then puts the reason in the file line and disables the button.
    if (name.isEmpty() || fileSize() > sizeLimit) {
        showFile();
        return false;
    }
    const QString path = folder + name;
    // The name is appended directly, so folder has to end in a slash. An existing file of that
    // name is refused, not overwritten.
    if (!QDir().mkpath(folder) || QFile::exists(path)) {
        showBlueMessage(tr("Can't write %1").arg(QDir::toNativeSeparators(path)), tr("Warning"));
        return false;
    }
    const FontBinDrawing d = drawing();
    QProgressDialog progress(tr("Drawing the glyphs of %1").arg(name), tr("Cancel"), 0, 95 + fontBinTableSlots(d),
                             this);
    // For a window-modal progress box setValue also processes events, which is how a click on
    // Cancel gets through while the drawing loop runs. Fonts expected to finish within half a
    // second show no box.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    FontBinContent content;
    const bool drawn = drawFontBin(d, content, [&progress](int done, int) {
        progress.setValue(done);
        return !progress.wasCanceled();
    });
    progress.reset();
    // Stopping leaves nothing behind, as the file is written only after all glyphs are drawn.
    if (!drawn) return false;
    QString error;
    if (!writeFontBinFile(path, content, &error)) {
        showBlueMessage(tr("Can't write %1: %2").arg(QDir::toNativeSeparators(path), error), tr("Warning"));
        return false;
    }
    // Remembered so that retranslate can rebuild the line in another language. The id is now
    // taken, so showFile moves on to the next free one before fontMade goes out.
    lastMade = name;
    madeLabel->setText(tr("Made FontBin/%1").arg(name));
    showFile();
    emit fontMade(name);
    return true;
}

void FontMaker::changeEvent(QEvent *event)
{
    // setFont in the constructor can already send a change event here while the widget pointers
    // are still null, so retranslate must run for language changes only.
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

void FontMaker::retranslate()
{
    setWindowTitle(tr("Font maker"));
    for (const auto &row : qAsConst(rowLabels)) row.first->setText(tr(row.second));
    for (int i = 0; i < charsetBox->count(); ++i) charsetBox->setItemText(i, tr(charsetNames[i].name));
    makeButton->setText(tr("Make font"));
    closeButton->setText(tr("Close"));
    if (!lastMade.isEmpty()) madeLabel->setText(tr("Made FontBin/%1").arg(lastMade));
    // Texts with values in them are composed anew from the present choices; showFile does the same
    // for the file line.
    pixelSizeLabel->setText(tr("pixels (the font drawn at %1 px)").arg(drawing().font.pixelSize()));
    showFile();
}
