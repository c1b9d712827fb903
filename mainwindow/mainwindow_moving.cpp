// Moving and resizing widget records: a moved or resized canvas label carries
// its geometry into its kind's editing record and the page's lines, and the
// alignment tools align the widgets of a dragged area.
#include "mainwindow/mainwindow.h"

#include "foundation/edition.h"
#include "foundation/log.h"
#include "foundation/pictures.h"
#include "mainwindow/canvaslines.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/pagelines.h"
#include "mainwindow/zoom.h"
#include "widgets/kindkit.h"

#include <QPixmap>

namespace {

// Label geometry is converted from canvas pixels to design units before it reaches a record. For a
// single dragged widget the kind's editing record is changed and the parameter table refilled, and
// the caller commits the line afterwards. Moving a selection instead loads, changes and commits
// each widget's line through that same editing record. Aligning goes round the record: it rewrites
// the lines directly, sets the labels from the result and then brings the editing record into
// step.
const QString canvasName = QStringLiteral("label_Show");

// A kind is returned only if it has an editHead function, so callers that get one may call it
// without a further test. The canvas, unknown names and kinds without a record give null.
const WidgetKind *widgetKindOf(const QString &name)
{
    if (name == canvasName) return nullptr;
    const WidgetKind *kind = kindOfName(name);
    return kind && kind->functions && kind->functions->editHead ? kind : nullptr;
}

// Record fields hold 16 bits and nothing is clamped here: a value above 32767 wraps, 40000
// becoming -25536.
int16_t toField(int value)
{
    return static_cast<int16_t>(value);
}

// The resize's building blocks on the editing record and the moved label.
class Resize {
public:
    // The record is held by reference, so every assignment through it changes the kind's editing
    // record at once. The kind must come from widgetKindOf, since editHead is called unchecked.
    Resize(const WidgetKind &k, QLabel *l) : kind(k), f(*k.functions), label(l), record(f.editHead()) {}

    void canvasGeometry()
    {
        const QRect design = canvasToDesign(label->geometry());
        record.X = toField(design.x());
        record.Y = toField(design.y());
        record.W = toField(design.width());
        record.H = toField(design.height());
    }
    void sizeFromLabel()
    {
        record.W = toField(canvasToDesign(label->width()));
        record.H = toField(canvasToDesign(label->height()));
    }
    // The picture at the zoom as the label's pixmap, the label fitted to it.
    void render(const QImage &picture, bool framed = true)
    {
        QImage shown = designImageToCanvas(picture);
        // With no picture the label keeps its pixmap and its dragged size.
        if (shown.isNull()) return;
        // The frame is drawn after zooming, so its line is not scaled with the picture.
        if (framed) shown = drawSelectionFrame(shown, 1);
        label->setPixmap(QPixmap::fromImage(shown));
        label->resize(shown.size());
    }
    void sizedBy(const QImage &picture)
    {
        // The record takes the picture's own size and the label the zoomed one: at zoom 2 a 120 by
        // 40 picture is stored as 120 by 40 although it shows larger. An empty picture changes
        // neither.
        if (picture.width() <= 0) return;
        record.W = toField(picture.width());
        record.H = toField(picture.height());
        render(picture);
    }
    void finish(MainWindow &window)
    {
        // The position is read again here because several resize rules set only the size.
        record.X = toField(canvasToDesign(label->x()));
        record.Y = toField(canvasToDesign(label->y()));
        if (f.fillParaTable) f.fillParaTable();
        window.attachParaModel();
    }
    bool fieldSet(const char *key) const { return f.editFieldText && !f.editFieldText(key).isEmpty(); }
    bool condition() const
    {
        // Without a field name the condition holds. With one field that field must be filled, and
        // with two either one or both, as eitherField says; the older edition may put its own
        // field in place of the first.
        const ResizeRules &r = kind.resize;
        const char *first = isOlderEdition() && r.olderField ? r.olderField : r.field;
        if (!first) return true;
        if (!r.otherField) return fieldSet(first);
        return r.eitherField ? fieldSet(first) || fieldSet(r.otherField) : fieldSet(first) && fieldSet(r.otherField);
    }
    QImage picture() const
    {
        // A missing function gives a null image, which render and the width tests of the callers
        // take as nothing to draw.
        switch (kind.resize.source) {
        case ResizeSource::IconPicture:
            return f.editFieldText ? iconPicture(f.editFieldText(kind.resize.field)) : QImage();
        case ResizeSource::Scratch: return canvasScratchImage.copy();
        case ResizeSource::Paint: break;
        }
        return f.preview ? f.preview(PreviewAsk{PreviewRule::Always}).image : QImage();
    }
    void log() const
    {
        if (!kind.resize.log) return;
        QString line = QString::fromUtf8(kind.resize.log);
        line.replace(QLatin1String("%name"), record.objectName);
        line.replace(QLatin1String("%slot"), QString::number(record.slot));
        appendLog(line);
    }

    const WidgetKind &kind;
    const KindFunctions &f;
    QLabel *label;
    WidgetCommon &record;
};

} // namespace

void MainWindow::storeWidgetPosition(const QString &name)
{
    const WidgetKind *kind = widgetKindOf(name);
    if (!kind || !currentWidgetLabel) return;
    // The kind's editing record must already hold this widget: only X and Y are replaced, and the
    // rest is later committed as it stands.
    WidgetCommon &record = kind->functions->editHead();
    record.X = toField(canvasToDesign(currentWidgetLabel->x()));
    record.Y = toField(canvasToDesign(currentWidgetLabel->y()));
    if (kind->functions->fillParaTable) kind->functions->fillParaTable();
    attachParaModel();
}

void MainWindow::moveSelection(int dx, int dy)
{
    const bool older = isOlderEdition();
    for (int i = 0; i < pageLines.size(); ++i) {
        const QString line = pageLines.at(i);
        CanvasLine at;
        if (!canvasLineOf(line, &at) || !at.label) continue;
        // Lock value 2 keeps a widget in place, except in the older edition, which does not look
        // at the lock.
        if (at.kind->selected[at.slot] != 1 || (!older && at.head.lock == 2)) continue;
        const KindFunctions &f = *at.kind->functions;
        if (!f.loadEditRecord || !f.editHead) continue;
        at.label->move(at.label->pos() + QPoint(dx, dy));
        // Loading comes before the coordinates are set, as it would overwrite them. It also
        // replaces whatever the kind's editing record held, so after the loop that record holds
        // the last moved widget of its kind.
        f.loadEditRecord(line);
        WidgetCommon &record = f.editHead();
        record.X = toField(canvasToDesign(at.label->x()));
        record.Y = toField(canvasToDesign(at.label->y()));
        commitWidgetLine(record.objectName, pageLines);
    }
}

void MainWindow::applyWidgetResize(const QString &name)
{
    const WidgetKind *kind = widgetKindOf(name);
    if (!kind || !currentWidgetLabel) return;
    Resize r(*kind, currentWidgetLabel);
    switch (kind->resize.rule) {
    case ResizeRule::Plain: r.canvasGeometry(); break;
    case ResizeRule::PaintRaisesHeight:
        r.canvasGeometry();
        r.render(r.picture());
        // The width stays as dragged, but the height is taken from the label after the painted
        // picture was fitted to it.
        r.record.H = toField(canvasToDesign(r.label->height()));
        break;
    // The record keeps the dragged size even when the label has taken the picture's size.
    case ResizeRule::PaintKeepsSize:
        r.canvasGeometry();
        r.render(r.picture());
        break;
    case ResizeRule::Sized:
    case ResizeRule::WidthThenSized:
        if (!r.condition()) {
            r.canvasGeometry();
            break;
        }
        // The dragged width goes in first as input for the picture; sizedBy then replaces it with
        // the width that came out, unless the picture is empty.
        if (kind->resize.rule == ResizeRule::WidthThenSized) r.record.W = toField(canvasToDesign(r.label->width()));
        {
            const QImage picture = r.picture();
            r.log();
            r.sizedBy(picture);
        }
        break;
    case ResizeRule::LabelSizeThenSized:
        // The label's size counts only while the size field is empty; a picture with a width
        // overrides it in either case.
        if (!r.fieldSet(kind->resize.sizeField)) r.sizeFromLabel();
        r.sizedBy(r.picture());
        break;
    case ResizeRule::SizedWithField:
        if (!r.condition()) {
            r.canvasGeometry();
            break;
        }
        if (const QImage picture = r.picture(); picture.width() > 0) {
            // Here the size field decides what is stored, the picture's size if it is filled and
            // the dragged size if not. The label shows the picture both ways.
            if (r.fieldSet(kind->resize.sizeField)) {
                r.record.W = toField(picture.width());
                r.record.H = toField(picture.height());
            } else {
                r.sizeFromLabel();
            }
            r.render(picture);
        }
        break;
    case ResizeRule::LabelSizeUnframed:
        // The dragged size is the fallback that remains when no picture comes back.
        r.sizeFromLabel();
        if (const QImage picture = r.picture(); picture.width() > 0) {
            r.record.W = toField(picture.width());
            r.record.H = toField(picture.height());
            r.render(picture, false);
        }
        break;
    }
    r.finish(*this);
}

void MainWindow::reapplyGeometry()
{
    const bool older = isOlderEdition();
    const int canvasWidth = canvasToDesign(ui->label_Show->width());
    const int canvasHeight = canvasToDesign(ui->label_Show->height());
    // A reference outside the canvas goes back to 0, not to the nearest edge.
    if (alignRefX < 0) alignRefX = 0;
    if (alignRefY < 0) alignRefY = 0;
    if (alignRefX > canvasWidth) alignRefX = 0;
    if (alignRefY > canvasHeight) alignRefY = 0;
    const int left = canvasToDesign(layoutAreaX);
    const int top = canvasToDesign(layoutAreaY);
    const int right = canvasToDesign(layoutAreaX + layoutAreaW);
    const int bottom = canvasToDesign(layoutAreaY + layoutAreaH);

    auto align = [](WidgetCommon &r) {
        // In 16 bits, as the record holds them.
        const auto sum16 = [](int a, int b, int c) { return static_cast<int16_t>(static_cast<uint16_t>(a + b - c)); };
        switch (alignMode) {
        case 1: r.X = toField(alignRefX); break;
        // Right edges meet: a reference at 100, 200 wide, puts a widget 50 wide at 100 + 200 - 50
        // = 250. One 400 wide would come to -100 and is held at 0.
        case 2: r.X = std::max<int16_t>(0, sum16(alignRefX, alignRefW, r.W)); break;
        case 3: r.Y = toField(alignRefY); break;
        case 4: r.Y = std::max<int16_t>(0, sum16(alignRefY, alignRefH, r.H)); break;
        case 5: r.W = toField(alignRefW); break;
        case 6: r.H = toField(alignRefH); break;
        case 7:
            r.W = toField(alignRefW);
            r.H = toField(alignRefH);
            break;
        default: break;
        }
    };

    for (int i = 0; i < pageLines.size(); ++i) {
        const QString line = pageLines.at(i);
        CanvasLine at;
        if (!canvasLineOf(line, &at) || !at.label) continue;
        const WidgetCommon &head = at.head;
        if (!older && head.lock == 2) continue;
        // Only the top left corner is tested, and strictly: in an area from 100 to 300 a widget at
        // x 100 is left out and one at 101 is taken, even if it reaches past 300.
        if (!(left < head.X && head.X < right && top < head.Y && head.Y < bottom)) continue;
        const KindFunctions &f = *at.kind->functions;
        if (!f.rewriteLine || !f.lineHead) continue;
        const QString rewritten = f.rewriteLine(line, align);
        // The geometry is read back from the rewritten line, so the label shows what the line
        // really holds after the 16-bit fields.
        const WidgetCommon aligned = f.lineHead(rewritten);
        at.label->setGeometry(designToCanvas(QRect(aligned.X, aligned.Y, aligned.W, aligned.H)));
        pageLines[i] = rewritten;
        const ResizeRule rule = at.kind->resize.rule;
        const bool painted = rule == ResizeRule::PaintRaisesHeight || rule == ResizeRule::PaintKeepsSize;
        // The preview is given the rewritten line to paint from, since the editing record may hold
        // another widget or the old geometry.
        const Preview preview = painted && f.preview
                                    ? f.preview(PreviewAsk{PreviewRule::Always, PreviewPurpose::Canvas, &rewritten})
                                    : Preview();
        if (preview.drawn) {
            const QImage shown = designImageToCanvas(preview.image);
            if (shown.width() > 0) {
                at.label->setPixmap(QPixmap::fromImage(shown));
                at.label->resize(shown.size());
            }
        }
        // The editing record holding this widget would write the old
        // geometry back at the next commit.
        followRewrittenLine(rewritten, at.label);
    }
}
