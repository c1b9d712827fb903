#pragma once
// The editor's log panel read back line by line, each with the colour it
// begins in; several lines may share one paragraph of the panel.

#include <QColor>
#include <QString>
#include <QVector>

class QPlainTextEdit;

struct PanelLine {
    QString text;
    QColor colour;
};

QVector<PanelLine> panelLines(const QPlainTextEdit *panel);
