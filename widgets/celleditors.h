#pragma once
// What a double-click on a Data cell of the parameter table opens, as data: a
// kind names it on the row of its field table (FieldSpec::opens, kindkit.h),
// the page on its rows (params/roweditors.cpp). The editors themselves are
// the parameter editing's (params/). Each writes its non-empty result into
// the row's Data cell and applies the table; a dismissed menu or a cancelled
// dialog changes nothing.

#include <cstdint>

struct WidgetCommon;

// The fixed option menus of the parameter table (params/optionmenus.h holds
// their items).
enum class OptionMenu {
    Alignment,
    AdjustDataType,
    DataType,
    IntegerType,
    OnOff,
    PlusMinus,
    LoopStop,
    OnceRepeat,
    BarDirection,
    SlideDirection,
    DigitDisplayMode,
    BitIndex,
    Channel,
    EnableDisable,
    NeedleType,
    TimeFormat,
    TimerCommand,
    DateTimeFormat,
    BlackWhite,
    NewModify,
    NormalStar,
    TrueFalse,
    CurveDirection,
    LeftRight,
    VideoMode,
    GifStatus,
};

enum class CellEditor : uint8_t {
    None,            // the cell is typed in place
    Option,          // the option menu `menu`
    Alignment,       // the first `count` alignments
    Font,            // chooseFont; with gbkFontOnly a font of the GBK encoding only
    ConstantText,    // chooseConstantText
    ImageFormat,     // chooseImageFormat
    Page,            // choosePage
    ColorHex,        // chooseColorHex with `title`
    NumberedImage,   // chooseNumberedImageFile in `folder`, then the order check of `end`
    LanguageText,    // openLanguageTextEditor; writes and applies nothing
    PagePicture,     // the page's picture row
    PageColour,      // the page's colour row
    Adjustment,      // the widget adjustment dialog for a part of the widget (adjustMode, message, background)
    ControlModeList, // the control-mode list dialog for the item of row - controlModeFirstRow
    Shut,            // nothing opens and the cell takes no typing (a row shut while its condition holds)
};

// What the adjustment dialog shows behind the part (adjustmentImage).
enum class AdjustBackground : uint8_t {
    Kept,        // adjustmentImage as the last request left it
    NamedPage,   // the page the field pageKey names, else the current page, with its widgets
    UnderWidget, // the current page's background under the widget, at the canvas zoom
};

// The encoder's item rows: row controlModeFirstRow + k holds item k.
constexpr int controlModeFirstRow = 6;
constexpr int controlModeItemCount = 16;

// Which end of a numbered picture series a row holds (checkIconIdOrder).
enum class IconEnd : uint8_t { None, First, Last };

struct CellEditorSpec {
    CellEditor editor = CellEditor::None;
    OptionMenu menu = OptionMenu::EnableDisable;
    int count = 0;                     // Alignment: entries offered
    const char *title = nullptr;       // ColorHex (untranslated), NumberedImage (translated)
    const char *folder = nullptr;      // NumberedImage: subfolder of projectDir
    const char *filter = nullptr;      // NumberedImage (translated)
    IconEnd end = IconEnd::None;       // NumberedImage
    const char *otherEndKey = nullptr; // NumberedImage: the editing record's field of the other end
    // NumberedImage: the filter offered instead while filterSwitched() holds
    // (a state of the project, such as its chip), asked at the double-click.
    const char *switchedFilter = nullptr;
    bool (*filterSwitched)() = nullptr;
    // Adjustment: the mode it sets (0: adjustmentMode stays), the request's
    // text after the widget name (null: the widget's whole line), the
    // background and the field that names its page.
    int adjustMode = 0;
    const char *message = nullptr;
    AdjustBackground background = AdjustBackground::Kept;
    const char *pageKey = nullptr;
    // Font: a chosen font whose file is not a GBK font ("GK") is refused with a
    // warning; the cell stays as it was.
    bool gbkFontOnly = false;
    // The row opens its editor only while this holds for the editing record (null: always).
    bool (*when)(const WidgetCommon &record) = nullptr;
    // While this holds for the editing record the row is shut: no editor
    // opens and the cell cannot be typed into (null: never).
    bool (*shutWhen)(const WidgetCommon &record) = nullptr;
    // Option: choosing exactly this word first empties the Data cell of
    // emptiedRow, before the chosen word is applied (null: no such word).
    const char *emptyingChoice = nullptr;
    int emptiedRow = -1;
};

constexpr const char *pictureTitle = "Select a picture";
constexpr const char *pictureFilter = "file(*.jpg *jpeg *bmp *.png)";

// Builders of the specs.
constexpr CellEditorSpec cellEditor(CellEditor editor)
{
    CellEditorSpec e;
    e.editor = editor;
    return e;
}
constexpr CellEditorSpec gbkFontEditor()
{
    CellEditorSpec e = cellEditor(CellEditor::Font);
    e.gbkFontOnly = true;
    return e;
}
constexpr CellEditorSpec optionEditor(OptionMenu menu)
{
    CellEditorSpec e = cellEditor(CellEditor::Option);
    e.menu = menu;
    return e;
}
constexpr CellEditorSpec alignmentEditor(int count)
{
    CellEditorSpec e = cellEditor(CellEditor::Alignment);
    e.count = count;
    return e;
}
constexpr CellEditorSpec colourEditor(const char *title)
{
    CellEditorSpec e = cellEditor(CellEditor::ColorHex);
    e.title = title;
    return e;
}
constexpr CellEditorSpec pictureEditor(const char *folder, IconEnd end = IconEnd::None,
                                       const char *otherEndKey = nullptr)
{
    CellEditorSpec e = cellEditor(CellEditor::NumberedImage);
    e.folder = folder;
    e.end = end;
    e.otherEndKey = otherEndKey;
    e.title = pictureTitle;
    e.filter = pictureFilter;
    return e;
}
// The adjustment dialog with the request "name" + suffix ("name:touch"), in
// the mode as it stands.
constexpr CellEditorSpec adjustmentEditor(const char *suffix)
{
    CellEditorSpec e = cellEditor(CellEditor::Adjustment);
    e.message = suffix;
    return e;
}
// The adjustment dialog in mode with the widget's line as request.
constexpr CellEditorSpec adjustmentEditor(int mode, AdjustBackground background = AdjustBackground::Kept,
                                          const char *pageKey = nullptr)
{
    CellEditorSpec e = cellEditor(CellEditor::Adjustment);
    e.adjustMode = mode;
    e.background = background;
    e.pageKey = pageKey;
    return e;
}
constexpr CellEditorSpec languageEditor(bool (*when)(const WidgetCommon &))
{
    CellEditorSpec e = cellEditor(CellEditor::LanguageText);
    e.when = when;
    return e;
}
