// vxmanualpdf SOURCES PICTURES OUTPUT.pdf PROGRAM VERSION: the user manual of
// one language (docs/manual/<language>) as a PDF, with Qt's own Markdown
// reader and PDF writer: a title page, the contents with page numbers, the
// chapters each from a new page, the pictures of the shot tools scaled to
// the page, a running head and page numbers. A picture a source names that
// is not in PICTURES fails the run, so a build never ships a manual with
// holes in it.
#include "manualsources.h"

#include "foundation/common/savefile.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>
#include <QTextTable>
#include <QVector>
#include <memory>

namespace {

const QColor headingColour(20, 70, 130);
const QColor quietColour(110, 110, 110);
// Screenshots are laid out as a screen of this density would show them,
// then made smaller where the text is narrower.
constexpr double pictureDpi = 150.0;
// A block that never ends a page: a section heading, a picture above its
// caption.
constexpr int keepWithNext = QTextFormat::UserProperty + 1;

struct Style {
    QString family;
    QString mono = QStringLiteral("DejaVu Sans Mono");
    double bodyPt = 10.0;
};

QFont fontOf(const Style &style, double points, bool bold = false)
{
    QFont f(style.family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

struct Heading {
    int level = 0;
    QString text;
    int page = 0; // from 0, within the body
};

class Manual {
public:
    Manual(QPdfWriter &writer, const Style &style, const QString &pictures)
        : writer(writer), style(style), pictures(pictures)
    {
        const QRect paint = writer.pageLayout().paintRectPixels(writer.resolution());
        pageSize = QSizeF(paint.width(), paint.height() - 2 * bandHeight());
    }

    double points(double pt) const { return pt * writer.resolution() / 72.0; }
    double bandHeight() const { return points(22); }

    std::unique_ptr<QTextDocument> document(const QString &markdown) const
    {
        // No layout yet: every change of a laid-out document lays it out
        // again, and the dressing makes hundreds (see layOut).
        auto doc = std::make_unique<QTextDocument>();
        doc->setDefaultFont(fontOf(style, style.bodyPt));
        doc->setDocumentMargin(0);
        doc->setPageSize(pageSize);
        // No HTML: a placeholder such as <name> in the text stays text.
        doc->setMarkdown(markdown, QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub
                                                                   | QTextDocument::MarkdownNoHTML));
        return doc;
    }

    // Headings, code, tables and pictures in the manual's look; every
    // chapter (level-1 heading) but the first from a new page. False when a
    // picture is missing.
    bool dress(QTextDocument &doc, QStringList &missing, bool bordered = true) const
    {
        bool firstChapter = true;
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
            QTextCursor cursor(block);
            QTextBlockFormat bf = block.blockFormat();
            const int level = bf.headingLevel();
            if (level > 0) {
                static const double sizes[] = {20, 14, 12, 11, 10, 10};
                bf.setTopMargin(points(level == 1 ? 0 : level == 2 ? 16 : 10));
                bf.setBottomMargin(points(level == 1 ? 14 : 6));
                if (level == 1 && !firstChapter) bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                if (level == 1) firstChapter = false;
                if (level >= 2) bf.setProperty(keepWithNext, true);
                cursor.setBlockFormat(bf);
                cursor.select(QTextCursor::BlockUnderCursor);
                QTextCharFormat cf;
                cf.setFont(fontOf(style, sizes[qBound(1, level, 6) - 1], true));
                cf.setForeground(headingColour);
                cursor.mergeCharFormat(cf);
                continue;
            }
            if (bf.hasProperty(QTextFormat::BlockCodeFence) || bf.nonBreakableLines()) {
                bf.setBackground(QColor(242, 242, 242));
                bf.setLeftMargin(points(8));
                cursor.setBlockFormat(bf);
                cursor.select(QTextCursor::BlockUnderCursor);
                QTextCharFormat cf;
                cf.setFontFamily(style.mono);
                cf.setFontPointSize(style.bodyPt - 1);
                cursor.mergeCharFormat(cf);
            } else if (!block.textList() && !cursor.currentTable()) {
                bf.setBottomMargin(points(5));
                cursor.setBlockFormat(bf);
            }
            dressPictures(doc, block, missing);
            dressCode(doc, block);
        }
        dropEmptyCodeLines(doc);
        dressTables(doc, bordered);
        return missing.isEmpty();
    }

    // The title page, drawn by hand for a layout of its own: the source's
    // level-1 heading large, its level-2 heading below, its paragraphs, and
    // its picture with the picture's text as caption, all centred.
    void paintCover(QPainter &painter, const QTextDocument &source) const
    {
        const QRect page = writer.pageLayout().paintRectPixels(writer.resolution());
        double y = page.height() * 0.16;
        const auto line = [&](const QString &text, const QFont &font, const QColor &colour, double after) {
            painter.setFont(font);
            painter.setPen(colour);
            const QRectF box(0, y, page.width(), page.height() - y);
            const QRectF used = painter.boundingRect(box, Qt::AlignHCenter | Qt::TextWordWrap, text);
            painter.drawText(box, Qt::AlignHCenter | Qt::TextWordWrap, text);
            y += used.height() + points(after);
        };
        for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
            const int level = block.blockFormat().headingLevel();
            bool picture = false;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat cf = it.fragment().charFormat();
                if (!cf.isImageFormat()) continue;
                picture = true;
                const QTextImageFormat image = cf.toImageFormat();
                const QImage shot(pictures + QLatin1Char('/') + QFileInfo(image.name()).fileName());
                if (shot.isNull()) continue;
                const double width = page.width() * 0.8;
                const double height = width * shot.height() / shot.width();
                y += points(24);
                painter.drawImage(QRectF((page.width() - width) / 2, y, width, height), shot);
                y += height + points(6);
                QFont small = fontOf(style, style.bodyPt - 1);
                small.setItalic(true);
                line(image.property(QTextFormat::ImageAltText).toString(), small, quietColour, 0);
            }
            if (picture || block.text().trimmed().isEmpty()) continue;
            if (level == 1) line(block.text(), fontOf(style, 40, true), headingColour, 10);
            else if (level == 2) line(block.text(), fontOf(style, 22, true), headingColour, 48);
            else line(block.text(), fontOf(style, style.bodyPt + 1), Qt::black, 8);
        }
    }

    // The document laid out once, for the writer, after its dressing.
    void layOut(QTextDocument &doc) const
    {
        doc.documentLayout()->setPaintDevice(&writer);
        doc.markContentsDirty(0, doc.characterCount());
        doc.documentLayout()->documentSize();
    }

    // The page a line at y is on: a line pushed to the next page may start a
    // hair above its top (the painting's clip keeps the hair there).
    int pageOf(double y) const { return int((y + points(1.5)) / pageSize.height()); }

    // A section heading never ends a page, nor a picture its caption: a
    // run of such blocks whose text begins on the next page goes there with
    // it as a whole.
    void keepTogether(QTextDocument &doc) const
    {
        QAbstractTextDocumentLayout *layout = doc.documentLayout();
        const auto kept = [](const QTextBlock &b) { return b.isValid() && b.blockFormat().boolProperty(keepWithNext); };
        // A block pushed past a page's end keeps its top on that page: its
        // first line tells where it is read.
        const auto readFrom = [this, layout](const QTextBlock &b) {
            const double top = layout->blockBoundingRect(b).top();
            return pageOf(b.layout()->lineCount() > 0 ? top + b.layout()->lineAt(0).y() : top);
        };
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
            if (!kept(block) || kept(block.previous())) continue;
            QTextBlock text = block;
            while (kept(text)) text = text.next();
            if (!text.isValid()) break;
            layout->documentSize(); // the layout as it stands now
            if (readFrom(text) > readFrom(block)) {
                QTextBlockFormat bf = block.blockFormat();
                bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                QTextCursor(block).setBlockFormat(bf);
            }
        }
    }

    // The contents: the chapters and their sections with the page each
    // begins on (firstBodyPage: the body's first page number).
    QString contents(const QString &title, const QVector<Heading> &headings, int firstBodyPage) const
    {
        QString html = QStringLiteral("<h1>%1</h1><table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">")
                           .arg(title.toHtmlEscaped());
        for (const Heading &h : headings) {
            if (h.level > 2) continue;
            const QString text = h.text.toHtmlEscaped();
            html += QStringLiteral("<tr><td style=\"padding-left:%1px\">%2</td><td align=\"right\">%3</td></tr>")
                        .arg(h.level == 1 ? 0 : int(points(14)))
                        .arg(h.level == 1 ? QStringLiteral("<b>%1</b>").arg(text) : text)
                        .arg(h.page + firstBodyPage);
        }
        return html + QStringLiteral("</table>");
    }

    QVector<Heading> headings(QTextDocument &doc) const
    {
        QVector<Heading> list;
        doc.documentLayout()->documentSize(); // lays the whole document out
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
            const int level = block.blockFormat().headingLevel();
            if (level == 0) continue;
            const QRectF r = doc.documentLayout()->blockBoundingRect(block);
            list.append({level, block.text(), pageOf(r.top())});
        }
        return list;
    }

    // One document's pages, each with its head (the chapter) and its number.
    void paint(QPainter &painter, QTextDocument &doc, int &pageNumber, const QVector<Heading> &marks,
               const QString &head, bool numbered, bool &first) const
    {
        const int pages = doc.pageCount();
        const QRect paint = writer.pageLayout().paintRectPixels(writer.resolution());
        for (int p = 0; p < pages; ++p) {
            if (!first) writer.newPage();
            first = false;
            ++pageNumber;
            const QRectF body(0, bandHeight(), pageSize.width(), pageSize.height());
            painter.save();
            painter.translate(0, body.top() - p * pageSize.height());
            QAbstractTextDocumentLayout::PaintContext context;
            // A line pushed to the next page may reach a hair above its
            // top: the clip keeps it there.
            context.clip = QRectF(0, p * pageSize.height(), pageSize.width(), pageSize.height() - points(1.5));
            painter.setClipRect(context.clip);
            doc.documentLayout()->draw(&painter, context);
            painter.restore();
            if (!numbered) continue;
            QString chapter;
            for (const Heading &h : marks)
                if (h.level == 1 && h.page <= p) chapter = h.text;
            painter.setFont(fontOf(style, 8));
            painter.setPen(quietColour);
            const QRectF top(0, 0, paint.width(), bandHeight() * 0.7);
            painter.drawText(top, Qt::AlignLeft | Qt::AlignTop, head);
            painter.drawText(top, Qt::AlignRight | Qt::AlignTop, chapter);
            painter.drawLine(QPointF(0, bandHeight() * 0.7), QPointF(paint.width(), bandHeight() * 0.7));
            const QRectF bottom(0, paint.height() - bandHeight() * 0.7, paint.width(), bandHeight() * 0.7);
            painter.drawText(bottom, Qt::AlignHCenter | Qt::AlignBottom, QString::number(pageNumber));
        }
    }

private:
    QPdfWriter &writer;
    const Style style;
    const QString pictures;
    QSizeF pageSize;

    // Code within a line in the fixed-width font.
    void dressCode(QTextDocument &doc, const QTextBlock &block) const
    {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().fontFixedPitch() || fragment.charFormat().isImageFormat()) continue;
            QTextCursor cursor(&doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            QTextCharFormat cf;
            cf.setFontFamily(style.mono);
            cf.setFontPointSize(style.bodyPt - 0.5);
            cf.setForeground(QColor(120, 40, 40));
            cursor.mergeCharFormat(cf);
        }
    }

    void dressPictures(QTextDocument &doc, const QTextBlock &block, QStringList &missing) const
    {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat()) continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            const QString name = image.name();
            const QImage picture(pictures + QLatin1Char('/') + QFileInfo(name).fileName());
            if (picture.isNull()) {
                missing << name;
                continue;
            }
            doc.addResource(QTextDocument::ImageResource, QUrl(name), picture);
            // The layout takes picture sizes in pixels of a 96 dpi screen
            // and scales them to the writer's resolution itself.
            const double toLayout = 96.0 / writer.resolution();
            const double w = picture.width() * 96.0 / pictureDpi;
            const double h = picture.height() * 96.0 / pictureDpi;
            const double scale =
                qMin(1.0, qMin(pageSize.width() * toLayout * 0.98 / w, pageSize.height() * toLayout * 0.62 / h));
            image.setWidth(w * scale);
            image.setHeight(h * scale);
            QTextCursor cursor(&doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
            // A picture alone in its paragraph stands centred, its caption
            // (the alternative text) under it.
            if (block.text().trimmed().size() == 1) {
                QTextBlockFormat bf = block.blockFormat();
                bf.setAlignment(Qt::AlignHCenter);
                bf.setTopMargin(points(4));
                bf.setBottomMargin(points(2));
                const QString caption = image.property(QTextFormat::ImageAltText).toString();
                if (!caption.isEmpty()) bf.setProperty(keepWithNext, true);
                cursor.setBlockFormat(bf);
                if (!caption.isEmpty()) {
                    cursor.movePosition(QTextCursor::EndOfBlock);
                    QTextBlockFormat cb = bf;
                    cb.clearProperty(keepWithNext);
                    cb.setTopMargin(0);
                    cb.setBottomMargin(points(10));
                    QTextCharFormat cf;
                    cf.setFont(fontOf(style, style.bodyPt - 1.5));
                    cf.setFontItalic(true);
                    cf.setForeground(quietColour);
                    cursor.insertBlock(cb, cf);
                    cursor.insertText(caption, cf);
                }
            }
        }
    }

    // The reader ends every code block with an empty line of its own, and
    // gives the text below no distance.
    void dropEmptyCodeLines(QTextDocument &doc) const
    {
        for (QTextBlock block = doc.begin(); block.isValid();) {
            const QTextBlock next = block.next();
            const bool code = block.blockFormat().hasProperty(QTextFormat::BlockCodeFence);
            if (code && block.text().isEmpty() && block.previous().isValid()
                && block.previous().blockFormat().hasProperty(QTextFormat::BlockCodeFence)) {
                QTextCursor cursor(block);
                cursor.movePosition(QTextCursor::PreviousCharacter);
                cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
                cursor.removeSelectedText();
            }
            block = next;
        }
        // A code block's last line keeps the text below at a distance.
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
            const auto isCode = [](const QTextBlock &b) {
                return b.isValid() && b.blockFormat().hasProperty(QTextFormat::BlockCodeFence);
            };
            if (!isCode(block) || isCode(block.next())) continue;
            QTextBlockFormat bf = block.blockFormat();
            bf.setBottomMargin(points(6));
            QTextCursor(block).setBlockFormat(bf);
        }
    }

    void dressTables(QTextDocument &doc, bool bordered) const
    {
        QVector<QTextTable *> tables;
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
            QTextCursor cursor(block);
            QTextTable *t = cursor.currentTable();
            if (t && !tables.contains(t)) tables << t;
        }
        for (QTextTable *t : tables) {
            // The Markdown reader leaves an empty paragraph at the head of
            // the first cell, and margins on its text.
            for (int r = 0; r < t->rows(); ++r)
                for (int c = 0; c < t->columns(); ++c) {
                    const QTextTableCell cell = t->cellAt(r, c);
                    QTextCursor first = cell.firstCursorPosition();
                    if (first.block().text().isEmpty() && first.block() != cell.lastCursorPosition().block()) {
                        first.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
                        first.removeSelectedText();
                    }
                    for (QTextCursor at = cell.firstCursorPosition();;) {
                        QTextBlockFormat bf = at.blockFormat();
                        bf.setTopMargin(0);
                        bf.setBottomMargin(0);
                        at.setBlockFormat(bf);
                        if (at.block() == cell.lastCursorPosition().block() || !at.movePosition(QTextCursor::NextBlock))
                            break;
                    }
                }
            if (!bordered) continue;
            QTextTableFormat tf = t->format();
            tf.setBorder(points(0.5));
            tf.setBorderBrush(QColor(180, 180, 180));
            tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            tf.setCellSpacing(0);
            tf.setCellPadding(points(3));
            tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
            tf.setTopMargin(points(4));
            tf.setBottomMargin(points(8));
            tf.setHeaderRowCount(1);
            t->setFormat(tf);
            for (int c = 0; c < t->columns(); ++c) {
                QTextTableCell cell = t->cellAt(0, c);
                QTextCharFormat cf = cell.format();
                cf.setBackground(QColor(225, 233, 243));
                cell.setFormat(cf);
            }
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        err << "usage: vxmanualpdf SOURCES PICTURES OUTPUT.pdf PROGRAM VERSION\n";
        return 2;
    }
    const QString sources = args.at(1), pictures = args.at(2), output = args.at(3);
    const ManualEdition edition{args.at(4), args.at(5)};
    const bool chinese = QFileInfo(sources).fileName() == QLatin1String("zh");

    const QString title = manualText(sources + QStringLiteral("/title.md"), edition);
    QStringList chapters;
    for (const QString &file : manualChapterFiles(sources)) chapters << manualText(file, edition);
    if (title.isEmpty() || chapters.isEmpty()) {
        err << "vxmanualpdf: no title.md or no chapters in " << sources << "\n";
        return 1;
    }
    // Every picture the sources name, before a page is written.
    QStringList missing;
    for (const QString &name : manualPictureNames(title + QLatin1Char('\n') + chapters.join(QLatin1Char('\n'))))
        if (QImage(pictures + QLatin1Char('/') + QFileInfo(name).fileName()).isNull()) missing << name;
    if (!missing.isEmpty()) {
        err << "vxmanualpdf: pictures missing in " << pictures << ": " << missing.join(QStringLiteral(", ")) << "\n";
        return 1;
    }

    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly)) {
        err << "vxmanualpdf: cannot write " << output << "\n";
        return 1;
    }
    QPdfWriter writer(&file);
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 16, 20, 14), QPageLayout::Millimeter);
    const QString manualTitle = chinese ? QStringLiteral("%1 用户手册 %2") : QStringLiteral("%1 User Manual %2");
    writer.setTitle(manualTitle.arg(edition.program, edition.version));
    writer.setCreator(QStringLiteral("Serivox tools"));

    Style style;
    style.family = chinese ? QStringLiteral("WenQuanYi Micro Hei") : QStringLiteral("DejaVu Sans");
    const Manual manual(writer, style, pictures);

    auto cover = manual.document(title);
    auto body = manual.document(chapters.join(QStringLiteral("\n\n")));
    manual.dress(*body, missing);
    manual.layOut(*body);
    manual.keepTogether(*body);
    const QVector<Heading> marks = manual.headings(*body);
    const QString contentsTitle = chinese ? QStringLiteral("目录") : QStringLiteral("Contents");
    // The contents' length does not depend on its numbers: lay it out once
    // to know where the body begins.
    auto contents = manual.document(QString());
    contents->setHtml(manual.contents(contentsTitle, marks, 0));
    manual.dress(*contents, missing, false);
    manual.layOut(*contents);
    const int firstBodyPage = 1 + contents->pageCount() + 1;
    contents = manual.document(QString());
    contents->setHtml(manual.contents(contentsTitle, marks, firstBodyPage));
    manual.dress(*contents, missing, false);
    manual.layOut(*contents);

    QPainter painter(&writer);
    int pageNumber = 0;
    bool first = true;
    const QString head = manualTitle.arg(edition.program, edition.version);
    manual.paintCover(painter, *cover);
    ++pageNumber;
    first = false;
    manual.paint(painter, *contents, pageNumber, {}, head, true, first);
    manual.paint(painter, *body, pageNumber, marks, head, true, first);
    if (!painter.end() || !commitSaveFile(file)) {
        err << "vxmanualpdf: cannot write " << output << "\n";
        return 1;
    }
    QTextStream(stdout) << output << ": " << pageNumber << " pages\n";
    return 0;
}
