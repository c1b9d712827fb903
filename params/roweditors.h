#pragma once
// What a double-click on a row of the parameter table opens, per kind and
// row, as data: the page's rows and each kind's rows. A kind adds its rows to
// its table in roweditors.cpp; the double-click editor names no kind. A row
// without an entry opens nothing (the cell is then typed in place).

#include "params/optionmenus.h"

#include <QString>

class MainWindow;

// The editor a row opens. Each writes its non-empty result into the row's
// Data cell and applies the table; a dismissed menu or a cancelled dialog
// changes nothing.
enum class CellEditor : uint8_t {
    Option,        // the option menu `menu`
    Alignment,     // the first `count` alignments
    Font,          // chooseFont
    ConstantText,  // chooseConstantText
    ImageFormat,   // chooseImageFormat
    Page,          // choosePage
    ColorHex,      // chooseColorHex with `title`
    NumberedImage, // chooseNumberedImageFile in `folder`, then the order check of `end`
    LanguageText,  // openLanguageTextEditor while `when` holds; writes and applies nothing
    PagePicture,   // the page's picture row
    PageColour,    // the page's colour row
    Custom,        // `custom` does the row's whole work
};

// Which end of a numbered picture series a row holds (checkIconIdOrder).
enum class IconEnd : uint8_t { None, First, Last };

struct RowEditor {
    int row = -1;
    CellEditor editor = CellEditor::Custom;
    OptionMenu menu = OptionMenu::EnableDisable;
    int count = 0;                                         // Alignment: entries offered
    const char *title = nullptr;                           // ColorHex (untranslated), NumberedImage (translated)
    const char *folder = nullptr;                          // NumberedImage: subfolder of projectDir
    const char *filter = nullptr;                          // NumberedImage (translated)
    IconEnd end = IconEnd::None;                           // NumberedImage
    const char *otherEndKey = nullptr;                     // NumberedImage: the editing record's field of the other end
    bool (*when)() = nullptr;                              // the row acts only while true (null: always)
    void (*custom)(MainWindow &window, int row) = nullptr; // Custom
};

// Builders of the entries.
constexpr RowEditor editorRow(int row, CellEditor editor)
{
    RowEditor e;
    e.row = row;
    e.editor = editor;
    return e;
}
constexpr RowEditor optionRow(int row, OptionMenu menu)
{
    RowEditor e = editorRow(row, CellEditor::Option);
    e.menu = menu;
    return e;
}
constexpr RowEditor alignmentRow(int row, int count)
{
    RowEditor e = editorRow(row, CellEditor::Alignment);
    e.count = count;
    return e;
}
constexpr RowEditor colorRow(int row, const char *title)
{
    RowEditor e = editorRow(row, CellEditor::ColorHex);
    e.title = title;
    return e;
}
constexpr const char *pictureTitle = "Select a picture";
constexpr const char *pictureFilter = "file(*.jpg *jpeg *bmp *.png)";
constexpr RowEditor pictureRow(int row, const char *folder, IconEnd end = IconEnd::None,
                               const char *otherEndKey = nullptr, const char *title = pictureTitle,
                               const char *filter = pictureFilter)
{
    RowEditor e = editorRow(row, CellEditor::NumberedImage);
    e.folder = folder;
    e.end = end;
    e.otherEndKey = otherEndKey;
    e.title = title;
    e.filter = filter;
    return e;
}
constexpr RowEditor languageRow(int row, bool (*when)())
{
    RowEditor e = editorRow(row, CellEditor::LanguageText);
    e.when = when;
    return e;
}
constexpr RowEditor customRow(int row, void (*custom)(MainWindow &, int))
{
    RowEditor e = editorRow(row, CellEditor::Custom);
    e.custom = custom;
    return e;
}

// The rows of the page ("label_Show") or of one kind.
struct RowEditorTable {
    const char *prefix = nullptr; // a kind prefix, or "label_Show"
    const RowEditor *rows = nullptr;
    int count = 0;
};

// The table of a canvas label's name: exactly "label_Show" is the page, any
// other name its kind's (kindOfName); null for no kind.
const RowEditorTable *rowEditorsOf(const QString &name);
// The entry of a row in a table; null when the row opens nothing.
const RowEditor *rowEditorOf(const RowEditorTable &table, int row);
// All tables (the page's first), for tests that check them as data.
int rowEditorTableCount();
const RowEditorTable &rowEditorTable(int index);
