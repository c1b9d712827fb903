#pragma once
// The emulated screen's label. It draws its picture at its top-left corner
// at the picture's own pixel ratio, so on a scaled desktop 100 % stays one
// screen pixel per module pixel (the label's stock drawing rounds the
// picture's size to whole logical pixels and may cut its last column).

#include <QLabel>
#include <cstdint>

class ScreenLabel : public QLabel {
    Q_OBJECT

public:
    explicit ScreenLabel(QWidget *parent = nullptr);

    // Shows the work thread's screen of the given size at 100 % straight
    // from the frame hand-over, under a black overlay of alpha backlight,
    // as a picture of it would show; the label then keeps no picture.
    void showHandedScreen(const QSize &size, uint8_t backlight);
    bool showsHandedScreen() const { return handed; }
    QSize handedScreenSize() const { return handedSize; }
    // Paints again the rectangle (in screen pixels) of the handed screen.
    void paintHandedPart(const QRect &rect);

    // A picture ends showing the handed screen.
    void setPixmap(const QPixmap &picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool handed = false;
    QSize handedSize;
    uint8_t handedBacklight = 0;
};
