#pragma once
// The widget-name check of a page's lines.

#include <QStringList>

// Removes, with a log line each, the entries whose name (longer than two
// characters) is no page or widget name, and the later entries of a name
// already seen. 1 when it removed anything, else 0.
int checkPageWidgetNames(QStringList &lines);
