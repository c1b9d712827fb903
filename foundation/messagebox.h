#pragma once
// The editor's three message boxes: blue text, 18 px font, no icon, no parent.
// The text is escaped, since it often carries names read from project files.

#include <QMessageBox>
#include <QString>

void showBlueInfo(const QString &text);
void showBlueMessage(const QString &text, const QString &title);
// Yes or No; closing the box any other way answers No.
QMessageBox::StandardButton askBlueYesNo(const QString &text, const QString &title);

// The rich text the boxes show for text; each line feed breaks the line.
QString blueMessageText(const QString &text);
