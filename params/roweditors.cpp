/*
 * Finds the editor that a row of the parameter table opens: rows of label_Show come from a fixed
 * table here, and for other names the widget kind's own function answers.
 */
#include "params/roweditors.h"

#include "widgets/kinds.h"

namespace {

struct PageRowEditor {
    int row;
    CellEditorSpec editor;
};

const PageRowEditor pageRows[] = {
    {5, cellEditor(CellEditor::PagePicture)},
    {6, cellEditor(CellEditor::PageColour)},
    {7, cellEditor(CellEditor::Page)},
    {9, cellEditor(CellEditor::Page)},
    {11, cellEditor(CellEditor::Page)},
    {13, cellEditor(CellEditor::Page)},
    {15, optionEditor(OptionMenu::EnableDisable)},
    {18, optionEditor(OptionMenu::EnableDisable)},
};

} // namespace

const CellEditorSpec *cellEditorOfRow(const QString &name, int row)
{
    if (name == QLatin1String("label_Show")) {
        for (const PageRowEditor &e : pageRows)
            if (e.row == row) return &e.editor;
        return nullptr;
    }
    const WidgetKind *kind = landedKindOfName(name);
    // A name without a kind, or a kind without a cellEditor function, opens nothing.
    return kind && kind->functions->cellEditor ? kind->functions->cellEditor(row) : nullptr;
}
