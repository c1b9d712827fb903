#pragma once
// The emulated screen's label. It draws its picture at its top-left corner
// at the picture's own pixel ratio, so on a scaled desktop 100 % stays one
// screen pixel per module pixel (the label's stock drawing rounds the
// picture's size to whole logical pixels and may cut its last column).

#include <QLabel>

class ScreenLabel : public QLabel {
    Q_OBJECT

public:
    explicit ScreenLabel(QWidget *parent = nullptr);

    // The rectangle (in picture pixels) of screen, under a black overlay of
    // alpha backlight, put into the picture in place, as a whole new picture
    // of screen would show it; only that part of the label is painted
    // again. False, changing nothing, when the picture is not screen's size
    // or cannot show the part's translucent pixels.
    bool replacePart(const QImage &screen, const QRect &rect, uint8_t backlight);

protected:
    void paintEvent(QPaintEvent *event) override;
};
