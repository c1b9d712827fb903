#pragma once
// The widget adjustment dialog ("Widget adjustment"): a part of a widget (a
// slider's touch area, a pivot, a number display, the page a keypad
// opens...) is a highlighted rectangle over a picture, dragged and resized
// with the mouse or typed as X, Y, W, H, Cen-X and Cen-Y. What a request
// shows and what OK writes are the kinds' adjustment rows
// (widgets/adjustment.h); the dialog names no kind.
//
// The main window sends a request (a widget name and ":touch" or ":sIcon",
// or a widget's line) with adjustmentMode and adjustmentImage set; OK writes
// the placed part into the kind's editing record and answers the request
// unchanged, Cancel, Escape and a close through the frame answer "". Every
// way out answers once and then asks for the mask to close.

#include "foundation/answeringdialog.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <cstdint>

class QLabel;
class QLineEdit;
struct AdjustmentItem;
struct AdjustmentRow;
namespace Ui {
class Dialog;
} // namespace Ui

class Dialog : public AnsweringDialog {
    Q_OBJECT

public:
    explicit Dialog(QWidget *parent = nullptr);
    ~Dialog() override;

    // The buttons' texts; the title and the field labels stay.
    void setChineseTexts();
    void setEnglishTexts();

    Ui::Dialog *ui;

    // The part being placed, in design pixels (16 bits, as the records keep them).
    uint16_t itemX = 0, itemY = 0, itemW = 0, itemH = 0;
    QString requestText;
    // 1 while the shown X is the alignment's anchor (a number display):
    // anchorAlignment 1 "Middle" (the centre), 2 "Right" (the right edge), 0 the left edge.
    int anchorMode = 0;
    int anchorAlignment = 0;
    // The overlay: a child of label_Img named "Touch".
    QLabel *overlay() const { return overlayLabel; }

signals:
    void Update_to_MainWindow(QString msgStr);
    void Background_mask_Close_Signal();

public slots:
    // A request: the picture, the overlay and the values of the row it
    // selects; a request no row answers only shows the values again.
    void Update_from_MainWindow(QString msgStr);

private slots:
    void on_pushButton_clicked();
    void on_pushButton_Cancel_clicked();
    void on_lineEdit_X_editingFinished();
    void on_lineEdit_Y_editingFinished();
    void on_lineEdit_W_editingFinished();
    void on_lineEdit_H_editingFinished();
    void on_lineEdit_CenX_editingFinished();
    void on_lineEdit_CenY_editingFinished();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void sendAnswer(const QString &text) override;

private:
    enum class Typed { X, Y, W, H, CenX, CenY };
    void takeTyped(Typed field);
    // The values into the six fields (except after a typed centre).
    void showValues();
    // The overlay within the picture by the item, which stays as it is.
    void placeOverlay();
    void setPicture(const QImage &picture, bool normalStyle);
    void setOverlayPicture(const QImage &designPicture);
    void clearOverlayPicture();
    QPoint onPicture(const QPoint &dialogPoint) const;
    int centreX() const;
    int centreY() const;

    QLabel *overlayLabel = nullptr;
    const AdjustmentRow *row = nullptr; // the row the request selected; null: none
    int radiusOfPlacement() const;
    int grabOffsetX = 0, grabOffsetY = 0;
    QPointer<QLabel> dragTarget;
    int resizeMode = 0;
    int pressX = 0, pressY = 0;
    int gapRight = 0, gapBottom = 0;
};
