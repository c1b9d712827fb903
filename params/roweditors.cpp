// The row editors of the page and of every kind, as data. A kind whose rows
// land fills its array and points its entry in the list at it.
#include "params/roweditors.h"

#include "mainwindow/editorstate.h"
#include "widgets/kinds.h"
#include "widgets/text/label.h"

namespace {

template <int N>
constexpr RowEditorTable table(const char *prefix, const RowEditor (&rows)[N])
{
    return RowEditorTable{prefix, rows, N};
}
constexpr RowEditorTable noRows(const char *prefix)
{
    return RowEditorTable{prefix, nullptr, 0};
}

// The current widget's flag field of that key is 1.
bool currentFlagIsOne(const char *key)
{
    if (!currentWidgetLabel) return false;
    const WidgetKind *kind = kindOfName(currentWidgetLabel->objectName());
    if (!kind || !kind->functions || !kind->functions->editFieldText) return false;
    return kind->functions->editFieldText(key) == QLatin1String("1");
}

// --- The page ---------------------------------------------------------------

const RowEditor pageRows[] = {
    editorRow(5, CellEditor::PagePicture),    editorRow(6, CellEditor::PageColour),     editorRow(7, CellEditor::Page),
    editorRow(9, CellEditor::Page),           editorRow(11, CellEditor::Page),          editorRow(13, CellEditor::Page),
    optionRow(15, OptionMenu::EnableDisable), optionRow(18, OptionMenu::EnableDisable),
};

// --- Texts and numbers ------------------------------------------------------

// A text label hands its text to the language editor; a static text does not.
bool labelTakesLanguageTexts()
{
    return labelEditRecord.multiLanguage == 1 && labelEditRecord.staticText == 0;
}
bool textrollTakesLanguageTexts()
{
    return currentFlagIsOne("multi-language");
}

const RowEditor labelRows[] = {
    editorRow(10, CellEditor::Font),          alignmentRow(12, 9),
    optionRow(13, OptionMenu::EnableDisable), colorRow(14, "Select Label Color"),
    colorRow(15, "Select Label Color"),       languageRow(16, labelTakesLanguageTexts),
    optionRow(17, OptionMenu::EnableDisable), optionRow(18, OptionMenu::EnableDisable),
    editorRow(19, CellEditor::ConstantText),
};

const RowEditor numberRows[] = {
    editorRow(9, CellEditor::Font),           alignmentRow(11, 3),
    optionRow(14, OptionMenu::DataType),      colorRow(17, "Select Number Color"),
    optionRow(19, OptionMenu::EnableDisable),
};

const RowEditor pngNumberRows[] = {
    optionRow(10, OptionMenu::DataType),
    alignmentRow(11, 3),
    pictureRow(12, "Icon", IconEnd::First, "lastIcon"),
    pictureRow(13, "Icon", IconEnd::Last, "firstIcon"),
    optionRow(15, OptionMenu::EnableDisable),
};

const RowEditor textrollRows[] = {
    editorRow(10, CellEditor::Font),          colorRow(12, "Select TextRoll Color"),
    colorRow(13, "Select TextRoll Color"),    alignmentRow(16, 3),
    optionRow(17, OptionMenu::EnableDisable), languageRow(18, textrollTakesLanguageTexts),
    optionRow(19, OptionMenu::EnableDisable), optionRow(20, OptionMenu::EnableDisable),
};

const RowEditor autoVarRows[] = {
    optionRow(14, OptionMenu::DataType),
    optionRow(17, OptionMenu::PlusMinus),
    optionRow(18, OptionMenu::EnableDisable),
};

// --- Icons, images and gauges ---------------------------------------------------

const RowEditor iconRows[] = {
    pictureRow(8, "Icon", IconEnd::First, "lastIcon"),
    pictureRow(9, "Icon", IconEnd::Last, "firstIcon"),
    editorRow(10, CellEditor::ImageFormat),
    optionRow(14, OptionMenu::EnableDisable),
};

// --- Sliders ------------------------------------------------------------------

const RowEditor sliderRows[] = {
    pictureRow(15, "Icon"),
    pictureRow(16, "Icon"),
    pictureRow(17, "Icon"),
    optionRow(18, OptionMenu::BarDirection),
    optionRow(19, OptionMenu::EnableDisable),
};

// --- Every table, the page's first; one entry per kind ------------------------

const RowEditorTable tables[] = {
    table("label_Show", pageRows),
    table("label", labelRows),
    table("number", numberRows),
    noRows("button"),
    table("icon", iconRows),
    noRows("bitIcon"),
    noRows("gif"),
    noRows("video"),
    table("autoVar", autoVarRows),
    noRows("varAdj"),
    table("slider", sliderRows),
    noRows("RTC"),
    noRows("uitimer"),
    noRows("camera"),
    noRows("qrcode"), // no row of a QR code has an editor
    noRows("Clock"),
    noRows("keypad"),
    noRows("kbkey"),
    table("textroll", textrollRows),
    table("pngNumber", pngNumberRows),
    noRows("wav"),
    noRows("slmenu"),
    noRows("rtouch"),
    noRows("progress"),
    noRows("rProgress"),
    noRows("enkeyB"),
    noRows("cnkeyB"),
    noRows("batVar"),
    noRows("popbox"),
    noRows("curve"),
    noRows("needle"),
    noRows("encoder"),
};

} // namespace

const RowEditorTable *rowEditorsOf(const QString &name)
{
    if (name == QLatin1String("label_Show")) return &tables[0];
    const WidgetKind *kind = kindOfName(name);
    if (!kind) return nullptr;
    for (const RowEditorTable &t : tables)
        if (qstrcmp(t.prefix, kind->prefix) == 0) return &t;
    return nullptr;
}

const RowEditor *rowEditorOf(const RowEditorTable &table, int row)
{
    for (int i = 0; i < table.count; ++i)
        if (table.rows[i].row == row) return &table.rows[i];
    return nullptr;
}

int rowEditorTableCount()
{
    return int(sizeof(tables) / sizeof(tables[0]));
}

const RowEditorTable &rowEditorTable(int index)
{
    return tables[index];
}
