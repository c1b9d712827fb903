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

protected:
    void paintEvent(QPaintEvent *event) override;
};
