#pragma once
// A widget line as the canvas walks meet it: its kind, the head of its
// record, its slot and canvas label.

#include "widgets/kinds.h"

#include <QLabel>
#include <QString>
#include <QStringList>

struct CanvasLine {
    const WidgetKind *kind = nullptr;
    WidgetCommon head;
    int slot = -1;           // the name's whole number (label_65537 is not slot 1)
    QLabel *label = nullptr; // the slot's canvas label; null when free
};

// False for a page line, a line of no kind or of a kind whose roles have not
// landed, and a slot not below the capacity; true with out filled otherwise
// (the label may still be null).
bool canvasLineOf(const QString &line, CanvasLine *out);
// True when the selected flag of any widget line among lines is set.
bool anyLineSelected(const QStringList &lines);
