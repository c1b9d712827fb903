/*
 * Walks the panel's paragraphs and their text fragments, ending a line at each line separator and
 * at each paragraph's end.
 */
#include "panellines.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

QVector<PanelLine> panelLines(const QPlainTextEdit *panel)
{
    QVector<PanelLine> lines;
    for (QTextBlock block = panel->document()->begin(); block.isValid(); block = block.next()) {
        PanelLine line;
        bool started = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QColor colour = fragment.charFormat().foreground().color();
            for (const QChar c : fragment.text()) {
                if (c == QChar::LineSeparator) {
                    lines << line;
                    line = PanelLine();
                    started = false;
                    continue;
                }
                // Only the first character sets the colour, so later colour changes within the
                // line are not reported. A line without text keeps an invalid colour.
                if (!started) line.colour = colour;
                started = true;
                line.text += c;
            }
        }
        lines << line;
    }
    return lines;
}
