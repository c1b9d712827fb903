#pragma once
// What opening a project and creating one share: the question boxes, the
// panel geometry from the settings form, the two backup copies of a page
// file, the design file a restore may load and the first pages from the
// project's pictures.

#include "foundation/prompts.h"

#include <QString>
#include <QStringList>

class DialogProjectSetting;

// True when the path holds ".uiprj" at a position above 0: a project file
// is named.
bool namesProjectFile(const QString &path);

// A project question: question icon, title "Message", the text in blue, and
// the buttons in order with their translated captions; Enter answers
// defaultButton (none: Qt's choice).
QMessageBox::StandardButton askProjectQuestion(const QString &text, const QList<QMessageBox::StandardButton> &buttons,
                                               QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// designWidth, designHeight and screenRotation from the panel size and the
// rotation index: 1 and 3 exchange the sides; an index other than 1..3
// counts as 0.
void applyPanelGeometry(int width, int height, int rotateIndex);

// Which backup copy of the page file the open refreshes: with both copies
// present the older by modification time (to the second; equal times give
// .bak1), else .bak when only .bak1 exists, else .bak1.
QString pageBackupTarget(const QString &pageFile);

// The file a restore loads for the page: projectDir + "Plugin/" + the
// recorded file's name when that is the page's own PageNNNN.cfg or
// PageNNNN.cfb1..50 and the file exists; else the page's .cfg.
QString restoredDesignFile(int page, const QString &recorded);

// True when file lies below folder (both made absolute and clean; links
// resolved where the files exist).
bool fileIsBelowFolder(const QString &file, const QString &folder);

// The first pages from the pictures below pictureFolder: per page number 0 ..
// the highest leading four-digit number, the picture (relative to the folder)
// the sorted walk meets last with that number, or "" for none. Empty when no
// picture has a number.
QStringList numberedPagePictures(const QString &pictureFolder);
// The pages of pictures picked one by one below pictureFolder: one page per
// picture with a leading four-digit number, in the order of the numbers (of
// the names for equal ones), as paths relative to the folder; the picked
// files without a number are left out and listed in *unnumbered.
QStringList pickedPagePictures(const QString &pictureFolder, const QStringList &files, QStringList *unnumbered);
