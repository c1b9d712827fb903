#pragma once
// The parts of a widget that the widget adjustment dialog (params/dialog.h)
// places with the mouse, as data of the kinds: a slider's touch area and
// bar, a needle's pivot, a number display, the page a keypad opens... A kind
// lists one AdjustmentRow per part and names the list on its registry row
// (WidgetKind::adjustments); the rows' builders are in widgets/kindkit.h.
// The dialog and its hand-back (MainWindow::Update_from_Dialog) read only
// these rows; the double-click that opens the dialog is the row's cell
// editor (CellEditor::Adjustment, widgets/celleditors.h).

#include <QImage>
#include <QString>
#include <cstdint>

struct WidgetKind;

// What the dialog shows under the part.
enum class AdjustBase : uint8_t {
    KindPicture,     // the widget's picture (AdjustmentItem::kindPicture) at the canvas zoom
    Composite,       // adjustmentImage with the widget's picture at the zoom drawn on it
    AdjustmentImage, // adjustmentImage as it stands (the page a keyboard or pop-up opens over)
    LinkedPage,      // the page the item's page field names, at the zoom
};

// The overlay: what stands for the part and where its size comes from.
enum class AdjustOverlay : uint8_t {
    Rectangle,     // an empty rectangle of the item's w x h (typed text: the font's height)
    IconPicture,   // the Icon-folder picture AdjustmentItem::picture, its size
    PagePicture,   // the page the item's page field names, its size
    Crosshair,     // a 51 x 51 crosshair: x, y are the point at its centre (a pivot)
    NumberPicture, // AdjustmentItem::numberPicture, its size
    SlideButton,   // the Icon picture straight above the picture's centre at the radius
};

// What the dialog reads of the widget for one request, in design pixels;
// its OK hands the placed values back in the same form.
struct AdjustmentItem {
    int x = 0, y = 0; // corner; the anchor when anchored; the pivot under a crosshair
    int w = 0, h = 0; // Rectangle: the size
    // A Rectangle of typed text is as high as the glyphs of font fontId;
    // without a font file h, and 16 without that.
    bool typedText = false;
    int fontId = -1;
    int radius = 0;       // SlideButton: distance from the picture's centre
    QString alignment;    // anchored: "Middle" (x is the centre), "Right" (the right edge), other (left)
    QString page;         // PagePicture overlay or LinkedPage base: the page field ("Page0003")
    QString picture;      // IconPicture, SlideButton: the Icon-folder file
    QImage kindPicture;   // KindPicture, Composite bases: the widget at design scale
    QImage numberPicture; // NumberPicture
};

// One table row the hand-back writes from the editing record, as the
// kind's table shows it: the field's 16 bits in decimal, signed or not.
struct AdjustHandBack {
    int row = -1;
    int64_t (*value)() = nullptr;
    bool isSigned = false;
};

struct AdjustmentRow {
    // Which request the row answers: a request holding the marker after its
    // first character ("touch"); without one, the adjustment mode (0: any).
    const char *marker = nullptr;
    int mode = 0;
    AdjustBase base = AdjustBase::KindPicture;
    AdjustOverlay overlay = AdjustOverlay::Rectangle;
    bool anchored = false; // x is read and written through the alignment
    // A hand-back for another widget than the current one shows no box.
    bool quietWhenInactive = false;
    // The item of the request (the editing record's, or the request line's
    // record), and the placed item into the editing record.
    AdjustmentItem (*read)(const QString &request) = nullptr;
    void (*write)(const AdjustmentItem &placed) = nullptr;
    // The rows the hand-back writes before it applies the table.
    const AdjustHandBack *handBack = nullptr;
    int handBackCount = 0;

    constexpr AdjustmentRow marked(const char *text) const
    {
        AdjustmentRow r = *this;
        r.marker = text;
        return r;
    }
    constexpr AdjustmentRow inMode(int adjustmentMode) const
    {
        AdjustmentRow r = *this;
        r.mode = adjustmentMode;
        return r;
    }
    constexpr AdjustmentRow quiet() const
    {
        AdjustmentRow r = *this;
        r.quietWhenInactive = true;
        return r;
    }
    template <int N>
    constexpr AdjustmentRow handsBack(const AdjustHandBack (&rows)[N]) const
    {
        AdjustmentRow r = *this;
        r.handBack = rows;
        r.handBackCount = N;
        return r;
    }
};

// The kind's row for a request and the adjustment mode: the first whose
// marker the request holds after its first character, or, for a row
// without one, whose mode is 0 or the mode. Null when none answers.
const AdjustmentRow *adjustmentRowOf(const WidgetKind &kind, const QString &request, int mode);
// The hand-back row's text: the field's low 16 bits in decimal, as int16
// when signed (0xFFF0: "-16" signed, "65520" unsigned).
QString handBackText(const AdjustHandBack &row);
