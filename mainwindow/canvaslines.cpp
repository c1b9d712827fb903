#include "mainwindow/canvaslines.h"

#include "foundation/valuenames.h"
#include "widgets/linememo.h"

#include <cstring>

namespace {

// The head of a line and its slot, as read.
struct ReadHead {
    WidgetCommon head;
    int slot = -1;
};

} // namespace

bool canvasLineOf(const QString &line, CanvasLine *out)
{
    const WidgetKind *kind = kindOfName(line);
    if (!kind || !kind->functions || !kind->functions->lineHead) return false;
    // The canvas walks every line of the page for each selection change.
    thread_local LineMemo<ReadHead> heads;
    const ReadHead &read = heads.value(line, LineMemoReader{kind, kind->functions}, [&] {
        ReadHead made;
        made.head = kind->functions->lineHead(line);
        made.slot = numberInText(made.head.objectName);
        return made;
    });
    CanvasLine found;
    found.kind = kind;
    found.head = read.head;
    found.slot = read.slot;
    if (found.slot < 0 || found.slot >= kind->capacity) return false;
    found.label = kind->widgets[found.slot].data();
    if (out) *out = found;
    return true;
}

bool anyLineSelected(const QStringList &lines)
{
    // Mostly none is set at all.
    bool anySet = false;
    for (const WidgetKind &kind : widgetKinds())
        if (std::memchr(kind.selected, 1, size_t(kind.capacity))) anySet = true;
    if (!anySet) return false;
    for (const QString &line : lines) {
        CanvasLine at;
        if (canvasLineOf(line, &at) && at.kind->selected[at.slot] == 1) return true;
    }
    return false;
}
