#pragma once
// Help > Directions for use: the editor's manual, one PDF per edition and
// language ("Plantor_CH_V1.0.pdf", its English twin "Plantor_EN_V1.0.pdf";
// Tervain's "Tervain_CH_V2.20.pdf" and "Tervain_EN_V2.20.pdf").

#include <QString>
#include <QStringList>

// The document of an edition in a language (1 Chinese, else English).
QString helpDocumentName(bool olderEdition, int language);
// The documents F1 opens, the first found: the language's, then the Chinese
// one, which every copy of an edition has had.
QStringList helpDocumentNames(bool olderEdition, int language);
// Where the document is looked for, in order: the current directory (where
// the editor has always looked), then, since a program started from a desktop
// menu runs in the user's home, beside the program and in the installed
// manual folder (<program folder>/../share/serivox/manual).
QStringList helpDocumentPlaces(const QString &name);
// The first of those places that holds the file; "" when none does.
QString findHelpDocument(const QString &name);
// The first of names found, each looked for in all its places before the next.
QString findHelpDocument(const QStringList &names);
// The folders of helpDocumentPlaces, in their order.
QStringList helpDocumentFolders();
