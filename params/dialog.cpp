/*
 * Lets the user place and size one part of a widget on a picture. Update_from_MainWindow finds the
 * adjustment row for the widget's line and sets up the picture, the overlay label and the item's
 * geometry; typed fields and mouse drags change that geometry, and OK passes it to the row's write
 * function before answering. The item is kept in 16-bit design units by its left and top edge,
 * while labels and mouse work in canvas pixels, so a change on one side has to be carried to the
 * other.
 */
#include "params/dialog.h"

#include "foundation/colors.h"
#include "foundation/common/hextext.h"
#include "foundation/filenames.h"
#include "foundation/fontbin.h"
#include "foundation/pictures.h"
#include "foundation/valuenames.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/zoom.h"
#include "params/paramstate.h"
#include "project/pagelist.h"
#include "project/projectstate.h"
#include "ui_dialog.h"
#include "widgets/kindkit.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace {

const char *const buttonFrameStyle =
    "QPushButton{background: #ffffff;border: 2px solid #d9dfe7;border-radius: 4px;color: #333333;}"
    "QPushButton:hover{background: #0090ff;border-radius: 4px;color: #fefefe;}"
    "QPushButton:disabled{background: #cccccc;color:#666666}QFrame{background: #ffffff;}";

// The crosshair's side in design pixels; x, y of the item lie at its centre.
constexpr int crosshairSide = 51;
// Half of 51 rounded up, matching centreX: x = 100 puts the left edge at 74, and 74 + 25 + 1 gives
// 100 again.
constexpr int crosshairHalf = 26;
// The grip at the overlay's lower right corner and the smallest overlay, canvas pixels.
constexpr int gripPixels = 9;
// Applies to dragging the grip; a typed size may be smaller.
constexpr int smallestSide = 20;

QImage crosshairPicture()
{
    QImage picture(crosshairSide, crosshairSide, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QPen pen(QColor(255, 0, 0, 128), 1);
    pen.setDashPattern({3, 4});
    painter.setPen(pen);
    // Index 25 is the middle of the 51 pixels 0 to 50, so both arms are equally long.
    painter.drawLine(0, 25, 50, 25);
    painter.drawLine(25, 0, 25, 50);
    return picture;
}

// An Icon-folder picture, or the 20 x 20 placeholder when it cannot be read.
QImage iconOrPlaceholder(const QString &name)
{
    const QImage picture = iconPicture(name);
    return picture.isNull() ? placeholderPicture() : picture;
}

QImage filledDesignPage(const QColor &colour)
{
    QImage page(designWidth, designHeight, QImage::Format_ARGB32);
    if (!page.isNull()) page.fill(colour);
    return page;
}

// The page a page field ("Page0003") names, at design scale: its picture
// from Picture/, or a design-size page in its colour. A field naming no page
// and a picture that cannot be read give a black design-size page.
QImage linkedPagePicture(const QString &pageField)
{
    const int number = numberInText(pageField);
    // The number in the field is used as an index into pageList, so it is checked against the
    // list's size first.
    if (number < 0 || number >= pageList.size()) return filledDesignPage(Qt::black);
    const PageListEntryRecord entry = splitPageListEntry(pageList.at(number));
    if (!entry.pictureName.isEmpty()) {
        // The name is appended to the Picture folder's path, so anything but a bare file name
        // gives the black page instead.
        if (!isBareFileName(entry.pictureName)) return filledDesignPage(Qt::black);
        const QImage picture = loadPictureFile(projectDir + QStringLiteral("Picture/") + entry.pictureName);
        return picture.isNull() ? filledDesignPage(Qt::black) : picture;
    }
    const QString colour = entry.colorText.isEmpty() ? QStringLiteral("RGBColor(0,0,0)") : entry.colorText;
    return filledDesignPage(parseRgbColorText(colour));
}

// adjustmentImage with the widget's canvas picture drawn on it at (0, 0).
QImage compositeOf(const QImage &widgetOnCanvas)
{
    // The result has the size of adjustmentImage; a widget picture reaching beyond it is cut off.
    QImage picture(adjustmentImage.size(), QImage::Format_ARGB32_Premultiplied);
    // A painter cannot draw on a null image, which is what an empty adjustmentImage leads to.
    if (picture.isNull()) return picture;
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.drawImage(0, 0, adjustmentImage);
    if (!widgetOnCanvas.isNull()) painter.drawImage(0, 0, widgetOnCanvas);
    return picture;
}

// The height of a typed text: its font's glyphs; without a font file the
// record's font height, else 16.
int typedTextHeight(const AdjustmentItem &item)
{
    FontBinInfo info;
    if (kit::fontInfoOfId(item.fontId, &info) && info.glyphHeight > 0) return info.glyphHeight;
    return item.h > 0 ? item.h : 16;
}

// 0 keeps the left edge as the anchor, 1 is the middle and 2 the right edge; an unknown alignment
// counts as left.
int anchorOf(const QString &alignment)
{
    if (alignment == QLatin1String("Middle")) return 1;
    if (alignment == QLatin1String("Right")) return 2;
    return 0;
}

} // namespace

Dialog::Dialog(QWidget *parent) : AnsweringDialog(parent), ui(new Ui::Dialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint);
    // Closing this dialog must not count as closing the application's last window.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Widget adjustment"));
    ui->scrollArea->setWidget(ui->label_Img);
    ui->frame_2->setStyleSheet(QString::fromLatin1(buttonFrameStyle));
    ui->widget->setStyleSheet(QStringLiteral("QWidget{background:#F0F2F5;}QLineEdit{background: #ffffff;}"));

    // As a child of the picture label the overlay scrolls with it, and its position is in the
    // picture's own pixels.
    overlayLabel = new QLabel(QStringLiteral("Touch"), ui->label_Img);
    overlayLabel->setObjectName(QStringLiteral("Touch"));
    overlayLabel->setAutoFillBackground(true);
    overlayLabel->setFrameShape(QFrame::NoFrame);
    overlayLabel->setStyleSheet(normalWidgetStyle);
    overlayLabel->setGeometry(0, 0, 25, 25);
}

Dialog::~Dialog()
{
    // Frees the form structure; the widgets it points to are deleted by their Qt parents.
    delete ui;
}

void Dialog::setChineseTexts()
{
    ui->pushButton->setText(QStringLiteral("确定"));
    ui->pushButton_Cancel->setText(QStringLiteral("取消"));
}

void Dialog::setEnglishTexts()
{
    ui->pushButton->setText(QStringLiteral("OK"));
    ui->pushButton_Cancel->setText(QStringLiteral("Cancel"));
}

// --- Request ------------------------------------------------------------------

void Dialog::Update_from_MainWindow(QString msgStr)
{
    ui->lineEdit_X->setFocus();
    requestText = msgStr;
    expectAnswer();
    // Left over from an earlier request, these would shift an item that has no anchor; the number
    // case sets them again.
    anchorMode = anchorAlignment = 0;
    // The centre can be typed for a crosshair alone, whose case enables both fields.
    ui->lineEdit_CenX->setEnabled(false);
    ui->lineEdit_CenY->setEnabled(false);

    const WidgetKind *kind = kindOfName(msgStr);
    row = kind ? adjustmentRowOf(*kind, msgStr, adjustmentMode) : nullptr;
    if (!row || !row->read) {
        // A null row makes the OK handler skip the write, so a line without an adjustment changes
        // no record.
        row = nullptr;
        showValues();
        return;
    }
    const AdjustmentItem item = row->read(msgStr);

    // The kind's picture and the linked page come in design scale and are converted;
    // adjustmentImage is used as it is, without scaling.
    switch (row->base) {
    case AdjustBase::KindPicture: setPicture(designImageToCanvas(item.kindPicture), true); break;
    case AdjustBase::Composite: setPicture(compositeOf(designImageToCanvas(item.kindPicture)), true); break;
    case AdjustBase::AdjustmentImage: setPicture(adjustmentImage, false); break;
    case AdjustBase::LinkedPage: setPicture(designImageToCanvas(linkedPagePicture(item.page)), true); break;
    }

    QLabel *o = overlayLabel;
    // Positions are taken from the signed values: a part may begin left of
    // or above the picture.
    int left = designToCanvas(item.x);
    int top = designToCanvas(item.y);
    switch (row->overlay) {
    case AdjustOverlay::Rectangle:
        // The label may still show the picture of an earlier request.
        clearOverlayPicture();
        itemW = uint16_t(item.w);
        itemH = uint16_t(item.typedText ? typedTextHeight(item) : item.h);
        o->resize(designToCanvas(int(itemW)), designToCanvas(int(itemH)));
        break;
    case AdjustOverlay::IconPicture:
    case AdjustOverlay::PagePicture: {
        const QImage picture =
            row->overlay == AdjustOverlay::IconPicture ? iconOrPlaceholder(item.picture) : linkedPagePicture(item.page);
        setOverlayPicture(picture);
        // The item takes the unscaled picture's size, while setOverlayPicture gives the label the
        // scaled one.
        itemW = uint16_t(picture.width());
        itemH = uint16_t(picture.height());
        break;
    }
    case AdjustOverlay::NumberPicture:
        setOverlayPicture(item.numberPicture);
        itemW = uint16_t(item.numberPicture.width());
        itemH = uint16_t(item.numberPicture.height());
        if (row->anchored) {
            // The record's x is the anchor, so the label moves left by half or all of its width.
            // At zoom 1, x = 200 and a width of 80 put it at 160 for Middle and 120 for Right.
            anchorMode = 1;
            anchorAlignment = anchorOf(item.alignment);
            if (anchorAlignment == 1) left -= o->width() / 2;
            if (anchorAlignment == 2) left -= o->width();
        }
        break;
    case AdjustOverlay::Crosshair:
        setOverlayPicture(crosshairPicture());
        itemW = itemH = crosshairSide;
        // The half side is subtracted in design units before the conversion; near the picture's
        // edge the result may be negative.
        left = designToCanvas(item.x - crosshairHalf);
        top = designToCanvas(item.y - crosshairHalf);
        ui->lineEdit_CenX->setEnabled(true);
        ui->lineEdit_CenY->setEnabled(true);
        break;
    case AdjustOverlay::SlideButton: {
        const QImage picture = iconOrPlaceholder(item.picture);
        setOverlayPicture(picture);
        itemW = uint16_t(picture.width());
        itemH = uint16_t(picture.height());
        const int pw = ui->label_Img->width(), ph = ui->label_Img->height();
        // The button starts straight above the picture's centre, radius away. With a picture 400
        // high, a button 40 high, radius 100 and zoom 0.5, top is 200 - 20 - 50 = 130;
        // radiusOfPlacement then finds a distance of 50, which is 100 in design units.
        left = pw / 2 - o->width() / 2;
        top = int(float(ph / 2 - o->height() / 2) - float(item.radius) * zoomFactor);
        break;
    }
    }
    // The stored X of a number is its anchor; the item keeps its left edge.
    switch (row->overlay) {
    // The position follows from the radius and the picture's size, so it is converted back from
    // the canvas.
    case AdjustOverlay::SlideButton:
        itemX = uint16_t(canvasToDesign(left));
        itemY = uint16_t(canvasToDesign(top));
        break;
    case AdjustOverlay::Crosshair:
        // Computed from the record's values rather than from the label's, which avoids a rounding
        // through the zoom.
        itemX = uint16_t(item.x - crosshairHalf);
        itemY = uint16_t(item.y - crosshairHalf);
        break;
    default:
        // Uses the same integer half as shownX, so the anchor comes back exactly: 200 with width
        // 81 gives 160, and 160 + 40 is 200.
        itemX = uint16_t(item.x - (anchorAlignment == 1 ? itemW / 2 : anchorAlignment == 2 ? itemW : 0));
        itemY = uint16_t(item.y);
        break;
    }
    o->move(left, top);
    o->show();
    o->setStyleSheet(selectedWidgetStyle);
    o->raise();
    showValues();
}

// The label takes the picture's size, and that size later bounds typing and dragging. A null
// picture leaves an empty label of size 0.
void Dialog::setPicture(const QImage &picture, bool normalStyle)
{
    QLabel *img = ui->label_Img;
    if (picture.isNull()) img->clear();
    else img->setPixmap(QPixmap::fromImage(picture));
    img->setGeometry(0, 0, picture.width(), picture.height());
    if (normalStyle) img->setStyleSheet(normalWidgetStyle);
}

void Dialog::setOverlayPicture(const QImage &designPicture)
{
    const QImage scaled = designImageToCanvas(designPicture);
    // An unreadable picture shrinks the overlay to nothing instead of leaving the earlier one
    // visible.
    if (scaled.isNull()) {
        clearOverlayPicture();
        overlayLabel->resize(0, 0);
        return;
    }
    overlayLabel->setPixmap(QPixmap::fromImage(scaled));
    overlayLabel->resize(scaled.size());
}

void Dialog::clearOverlayPicture()
{
    overlayLabel->clear();
}

// --- Values -------------------------------------------------------------------

int Dialog::centreX() const
{
    // An odd width rounds up: 51 adds 25 + 1. takeTyped subtracts the same two terms, so a typed
    // centre reads back unchanged.
    return uint16_t(itemX + itemW / 2 + itemW % 2);
}

int Dialog::centreY() const
{
    return uint16_t(itemY + itemH / 2 + itemH % 2);
}

namespace {
// The X the field shows: the anchor of an anchored item.
uint16_t shownX(uint16_t x, uint16_t w, int anchorMode, int alignment)
{
    // Without an anchor the field shows the left edge that itemX holds.
    if (anchorMode != 1) return x;
    if (alignment == 1) return uint16_t(x + w / 2);
    if (alignment == 2) return uint16_t(x + w);
    return x;
}
} // namespace

// setText does not raise editingFinished, so refreshing the fields does not lead back into
// takeTyped.
void Dialog::showValues()
{
    ui->lineEdit_X->setText(toDecimalText(shownX(itemX, itemW, anchorMode, anchorAlignment)));
    ui->lineEdit_Y->setText(toDecimalText(itemY));
    ui->lineEdit_W->setText(toDecimalText(itemW));
    ui->lineEdit_H->setText(toDecimalText(itemH));
    ui->lineEdit_CenX->setText(toDecimalText(centreX()));
    ui->lineEdit_CenY->setText(toDecimalText(centreY()));
}

// Moves the label to the item's geometry but keeps it within the picture; the item's own values
// stay as typed.
void Dialog::placeOverlay()
{
    const int pw = ui->label_Img->width(), ph = ui->label_Img->height();
    const auto along = [](int start, int size, int room, int *place, int *length) {
        // An item larger than the picture covers the full length, from 0.
        if (size > room) {
            *place = 0;
            *length = room;
            return;
        }
        *place = std::max(0, start);
        // With a room of 400, a size of 100 and a start of 350, the label is pulled back to 300.
        if (*place + size > room) *place = std::max(0, room - size);
        *length = size;
    };
    int left = 0, width = 0, top = 0, height = 0;
    along(designToCanvas(int(itemX)), designToCanvas(int(itemW)), pw, &left, &width);
    along(designToCanvas(int(itemY)), designToCanvas(int(itemH)), ph, &top, &height);
    overlayLabel->setGeometry(left, top, width, height);
}

// Reads one field, updates the item and then the label. A value that changes nothing returns
// early, so leaving a field untouched does not move the overlay.
void Dialog::takeTyped(Typed field)
{
    QLineEdit *edit = nullptr;
    switch (field) {
    case Typed::X: edit = ui->lineEdit_X; break;
    case Typed::Y: edit = ui->lineEdit_Y; break;
    case Typed::W: edit = ui->lineEdit_W; break;
    case Typed::H: edit = ui->lineEdit_H; break;
    case Typed::CenX: edit = ui->lineEdit_CenX; break;
    case Typed::CenY: edit = ui->lineEdit_CenY; break;
    }
    const int value = digitsToInt(edit->text());
    const uint16_t v = uint16_t(value);
    switch (field) {
    case Typed::X:
        if (value == itemX) return;
        // Undoes shownX: the typed number is the anchor, the stored one the left edge.
        itemX = anchorMode == 1 && anchorAlignment == 1   ? uint16_t(value - itemW / 2)
                : anchorMode == 1 && anchorAlignment == 2 ? uint16_t(value - itemW)
                                                          : v;
        break;
    case Typed::Y:
        if (value == itemY) return;
        itemY = v;
        break;
    case Typed::W:
        if (value == itemW) return;
        itemW = v;
        break;
    case Typed::H:
        if (value == itemH) return;
        itemH = v;
        break;
    case Typed::CenX:
        if (value == centreX()) return;
        // Typing 100 for a width of 51 stores 100 - 25 - 1 = 74.
        itemX = uint16_t(value - itemW / 2 - itemW % 2);
        break;
    case Typed::CenY:
        if (value == centreY()) return;
        itemY = uint16_t(value - itemH / 2 - itemH % 2);
        break;
    }
    placeOverlay();
    // A typed centre changes one edge, so just that edge's field is refreshed; other edits can
    // change several fields.
    if (field == Typed::CenX) ui->lineEdit_X->setText(toDecimalText(shownX(itemX, itemW, anchorMode, anchorAlignment)));
    else if (field == Typed::CenY) ui->lineEdit_Y->setText(toDecimalText(itemY));
    else showValues();
}

// editingFinished comes on Enter and when the field loses focus, so this can run twice for one
// value; takeTyped has to bear that.
void Dialog::on_lineEdit_X_editingFinished()
{
    takeTyped(Typed::X);
}
void Dialog::on_lineEdit_Y_editingFinished()
{
    takeTyped(Typed::Y);
}
void Dialog::on_lineEdit_W_editingFinished()
{
    takeTyped(Typed::W);
}
void Dialog::on_lineEdit_H_editingFinished()
{
    takeTyped(Typed::H);
}
void Dialog::on_lineEdit_CenX_editingFinished()
{
    takeTyped(Typed::CenX);
}
void Dialog::on_lineEdit_CenY_editingFinished()
{
    takeTyped(Typed::CenY);
}

// --- Drag ---------------------------------------------------------------------

QPoint Dialog::onPicture(const QPoint &dialogPoint) const
{
    // Mapping through the label takes the scroll position into account.
    return ui->label_Img->mapFrom(this, dialogPoint);
}

void Dialog::mousePressEvent(QMouseEvent *event)
{
    QLabel *img = ui->label_Img;
    // Takes the selected look off the previous target; the picture itself has no such look.
    const auto unselect = [this, img] {
        if (dragTarget && dragTarget != img) dragTarget->setStyleSheet(normalWidgetStyle);
    };
    if (event->button() == Qt::RightButton) {
        unselect();
        dragTarget = nullptr;
        return;
    }
    QWidget *hit = childAt(event->pos());
    if (hit && hit == overlayLabel) {
        unselect();
        dragTarget = overlayLabel;
        const QPoint p = onPicture(event->pos());
        pressX = overlayLabel->x();
        pressY = overlayLabel->y();
        // The gaps and offsets keep the point under the mouse fixed during the drag. With the
        // overlay at 50, 100 wide, and a press at 145, the right gap is 5 and the grab offset 95.
        gapRight = overlayLabel->x() + overlayLabel->width() - p.x();
        gapBottom = overlayLabel->y() + overlayLabel->height() - p.y();
        grabOffsetX = p.x() - overlayLabel->x();
        grabOffsetY = p.y() - overlayLabel->y();
        // Both gaps must be within the grip: a press near just one edge moves the overlay.
        resizeMode = gapRight <= gripPixels && gapBottom <= gripPixels ? 1 : 0;
        overlayLabel->setStyleSheet(selectedWidgetStyle);
        overlayLabel->raise();
    } else if (hit == img) {
        unselect();
        dragTarget = img;
    } else {
        unselect();
        dragTarget = nullptr;
    }
}

void Dialog::mouseMoveEvent(QMouseEvent *event)
{
    QLabel *img = ui->label_Img;
    // The picture can be the target of a press but is not draggable.
    if (!dragTarget || dragTarget == img) return;
    const QPoint p = onPicture(event->pos());
    const int pw = img->width(), ph = img->height();
    if (resizeMode == 1) {
        // Adding the gap keeps the edge as far from the mouse as at the press: overlay at 50,
        // mouse at 165 and gap 5 give a width of 120.
        int width = std::max(smallestSide, p.x() - pressX + gapRight);
        // The picture's edge is applied after the smallest side and wins over it, so an overlay
        // close to the edge can end up narrower than that.
        if (pressX + width > pw) width = pw - pressX;
        int height = std::max(smallestSide, p.y() - pressY + gapBottom);
        if (pressY + height > ph) height = ph - pressY;
        overlayLabel->setGeometry(pressX, pressY, width, height);
        itemW = uint16_t(canvasToDesign(width));
        itemH = uint16_t(canvasToDesign(height));
    } else {
        int x = p.x() - grabOffsetX, y = p.y() - grabOffsetY;
        if (x < 0) x = 0;
        if (y < 0) y = 0;
        // An overlay wider than the picture stays at 0 rather than going negative.
        if (x + overlayLabel->width() > pw) x = std::max(0, pw - overlayLabel->width());
        if (y + overlayLabel->height() > ph) y = std::max(0, ph - overlayLabel->height());
        overlayLabel->move(x, y);
        // The press position follows the move, since a resize measures from it.
        pressX = x;
        pressY = y;
        itemX = uint16_t(canvasToDesign(x));
        itemY = uint16_t(canvasToDesign(y));
    }
    showValues();
}

void Dialog::mouseReleaseEvent(QMouseEvent *)
{
    // Ends the drag, so later moves without a press leave the overlay alone.
    if (dragTarget && dragTarget != ui->label_Img) dragTarget = nullptr;
}

// --- Ways out -----------------------------------------------------------------

int Dialog::radiusOfPlacement() const
{
    const QLabel *img = ui->label_Img;
    // Measures from the picture's centre to the overlay's centre in canvas pixels; the direction
    // is lost, as the row takes a radius alone.
    const int dx = img->width() / 2 - (overlayLabel->x() + overlayLabel->width() / 2);
    const int dy = img->height() / 2 - (overlayLabel->y() + overlayLabel->height() / 2);
    const int d = int(std::sqrt(double(dx) * dx + double(dy) * dy));
    return canvasToDesign(d);
}

void Dialog::on_pushButton_clicked()
{
    // A field being edited finishes before the values are taken.
    QWidget *focused = focusWidget();
    // The focused widget is read before this line, because afterwards it would be the button. The
    // move makes the field finish its edit; the loop below takes the value directly as well, which
    // changes nothing the second time.
    ui->pushButton->setFocus(Qt::OtherFocusReason);
    const QPair<QLineEdit *, Typed> fields[] = {
        {ui->lineEdit_X, Typed::X}, {ui->lineEdit_Y, Typed::Y},       {ui->lineEdit_W, Typed::W},
        {ui->lineEdit_H, Typed::H}, {ui->lineEdit_CenX, Typed::CenX}, {ui->lineEdit_CenY, Typed::CenY},
    };
    for (const auto &field : fields)
        if (focused == field.first && field.first->isEnabled()) takeTyped(field.second);

    // Rows without a write function are answered all the same, but nothing is stored.
    if (row && row->write) {
        AdjustmentItem placed;
        // The record wants the anchor back, not the left edge held in itemX.
        placed.x = shownX(itemX, itemW, anchorMode, anchorAlignment);
        placed.y = itemY;
        placed.w = itemW;
        placed.h = itemH;
        // A crosshair's record holds its centre, so the edges set above are replaced.
        if (row->overlay == AdjustOverlay::Crosshair) {
            placed.x = centreX();
            placed.y = centreY();
        }
        // Taken from the label's place on the canvas, not from itemX and itemY.
        if (row->overlay == AdjustOverlay::SlideButton) placed.radius = radiusOfPlacement();
        row->write(placed);
    }
    // The answer follows the write, so whoever receives it finds the new values in place.
    answerOnce(requestText);
    close();
}

void Dialog::on_pushButton_Cancel_clicked()
{
    // The row's write function is not called, so the placement is dropped.
    reject();
}

void Dialog::sendAnswer(const QString &text)
{
    // The answer goes out first; with direct connections its receivers have finished before the
    // second signal is sent.
    emit Update_to_MainWindow(text);
    emit Background_mask_Close_Signal();
}
