#pragma once
// What the clone and the paste of widgets share: the refusal of a full kind
// and the language-table row of the copy.

#include <QString>

struct WidgetKind;

// The kind's limit text: untranslated in the "Message" box where its row
// says so, else translated under "Warning".
void showKindLimit(const WidgetKind &kind);

// The language-table row of a copy named newName from the copied widget's
// row: the new name, empty address and length columns, then the row's texts
// (its fourth field on), one line end. A row without texts gives newName +
// ",,,\n" for a clone and newName + ",,\n" for a paste.
enum class CopyKind { Clone, Paste };
QString copiedLanguageRow(const QString &newName, const QString &row, CopyKind copy);

// The copy's row of the page table: with the multi-language flag the copied
// widget's row of sourceTable under the new name (nothing when it has none),
// else no row of the new name in table.
void copyLanguageRow(bool multiLanguage, const QString &sourceName, const QString &sourceTable, const QString &newName,
                     const QString &table, CopyKind copy);
