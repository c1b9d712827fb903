#include "mainwindow/canvaslines.h"

#include "foundation/valuenames.h"

bool canvasLineOf(const QString &line, CanvasLine *out)
{
    const WidgetKind *kind = kindOfName(line);
    if (!kind || !kind->functions || !kind->functions->lineHead) return false;
    CanvasLine found;
    found.kind = kind;
    found.head = kind->functions->lineHead(line);
    found.slot = numberInText(found.head.objectName);
    if (found.slot < 0 || found.slot >= kind->capacity) return false;
    found.label = kind->widgets[found.slot].data();
    if (out) *out = found;
    return true;
}

bool anyLineSelected(const QStringList &lines)
{
    for (const QString &line : lines) {
        CanvasLine at;
        if (canvasLineOf(line, &at) && at.kind->selected[at.slot] == 1) return true;
    }
    return false;
}
