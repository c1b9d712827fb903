#pragma once
// The user manual's sources (docs/manual/<language>/): a title page,
// title.md, and the chapters NN-<topic>.md in the order of their numbers,
// Markdown each. A picture is named as ![caption](name.png) and found by
// its bare name in the pictures folder the shot tools fill.
//
// The title page and the chapters may write {program} and {version}: the
// edition's name and version; {edition} is the name in lower case, as the
// shot tools begin the names of an edition's own pictures.

#include <QString>
#include <QStringList>

struct ManualEdition {
    QString program; // "Plantor", "Tervain"
    QString version; // "V1.0", "V2.20"
};

// The chapter files of a language folder, sorted; empty when there are none.
QStringList manualChapterFiles(const QString &folder);
// The file's text with {program} and {version} replaced; "" when it cannot be
// read.
QString manualText(const QString &file, const ManualEdition &edition);
// The pictures the Markdown text names, in order, each once.
QStringList manualPictureNames(const QString &markdown);
// The level-3 headings of the text ("### Caption (Word)" gives "Caption (Word)").
QStringList manualSubsectionHeadings(const QString &markdown);
// The text below the level-3 heading up to the next heading of level 3 or
// less; "" when there is no such heading.
QString manualSubsection(const QString &markdown, const QString &heading);
