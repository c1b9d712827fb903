// The option and chooser menus of the parameter table.
#include "foundation/constanttext.h"
#include "foundation/fontbin.h"
#include "foundation/foundationstate.h"
#include "mainwindow/mainwindow.h"
#include "params/choicemenu.h"
#include "params/optionmenus.h"
#include "project/dialogprojectsettingform.h"

namespace {

// The plain choosers below differ only in the list they name; the texts and their order live in
// optionMenuItems. The list is a flat one, so an entry's text is also its answer.
QString chooseOption(OptionMenu menu)
{
    return runChoiceMenu(optionMenuItems(menu));
}

// The list, or the two placeholders that answer "" when there is nothing.
QString chooseOrPlaceholders(const QStringList &list, const QString &placeholderStem,
                             const ChoiceMenuLook &look = ChoiceMenuLook())
{
    // The caller's look applies to a filled list only; the placeholders take the default one. With
    // the stem "NoConstant_Num" they read "NoConstant_Num1" and "NoConstant_Num2", and picking
    // either gives the caller an empty text, which it has to take as no choice.
    if (!list.isEmpty()) return runChoiceMenu(list, look);
    return runChoiceMenu({{placeholderStem + "1", QString()}, {placeholderStem + "2", QString()}});
}

// The chip position whose format list is the short one.
constexpr int shortFormatChip = 3;

} // namespace

QString MainWindow::chooseAlignment(int count)
{
    const QStringList &all = optionMenuItems(OptionMenu::Alignment);
    // Offers the first count entries, so the order of the alignment list matters to callers. The
    // lower bound is needed because mid() takes a negative length as "to the end". With a list of
    // three, a count of 2 offers the first two, 5 offers all three and -1 offers none.
    return runChoiceMenu(all.mid(0, qBound(0, count, all.size())));
}

QString MainWindow::chooseAdjustDataType()
{
    return chooseOption(OptionMenu::AdjustDataType);
}
QString MainWindow::chooseDataType()
{
    return chooseOption(OptionMenu::DataType);
}
QString MainWindow::chooseIntegerType()
{
    return chooseOption(OptionMenu::IntegerType);
}
QString MainWindow::chooseOnOff()
{
    return chooseOption(OptionMenu::OnOff);
}
QString MainWindow::choosePlusMinus()
{
    return chooseOption(OptionMenu::PlusMinus);
}
QString MainWindow::chooseLoopStop()
{
    return chooseOption(OptionMenu::LoopStop);
}
QString MainWindow::chooseOnceRepeat()
{
    return chooseOption(OptionMenu::OnceRepeat);
}
QString MainWindow::chooseBarDirection()
{
    return chooseOption(OptionMenu::BarDirection);
}
QString MainWindow::chooseSlideDirection()
{
    return chooseOption(OptionMenu::SlideDirection);
}
QString MainWindow::chooseDigitDisplayMode()
{
    return chooseOption(OptionMenu::DigitDisplayMode);
}
QString MainWindow::chooseBitIndex()
{
    return chooseOption(OptionMenu::BitIndex);
}
QString MainWindow::chooseEnableDisable()
{
    return chooseOption(OptionMenu::EnableDisable);
}
QString MainWindow::chooseNeedleType()
{
    return chooseOption(OptionMenu::NeedleType);
}
QString MainWindow::chooseTimeFormat()
{
    return chooseOption(OptionMenu::TimeFormat);
}
QString MainWindow::chooseTimerCommand()
{
    return chooseOption(OptionMenu::TimerCommand);
}
QString MainWindow::chooseDateTimeFormat()
{
    return chooseOption(OptionMenu::DateTimeFormat);
}
QString MainWindow::chooseBlackWhite()
{
    return chooseOption(OptionMenu::BlackWhite);
}
QString MainWindow::chooseNewModify()
{
    return chooseOption(OptionMenu::NewModify);
}
QString MainWindow::chooseNormalStar()
{
    return chooseOption(OptionMenu::NormalStar);
}
QString MainWindow::chooseTrueFalse()
{
    return chooseOption(OptionMenu::TrueFalse);
}
QString MainWindow::chooseCurveDirection()
{
    return chooseOption(OptionMenu::CurveDirection);
}
QString MainWindow::chooseLeftRight()
{
    return chooseOption(OptionMenu::LeftRight);
}
QString MainWindow::chooseVideoMode()
{
    return chooseOption(OptionMenu::VideoMode);
}
QString MainWindow::chooseGifStatus()
{
    return chooseOption(OptionMenu::GifStatus);
}

int MainWindow::chooseChannel()
{
    const QString chosen = chooseOption(OptionMenu::Channel);
    // The answer is the position in the same list the menu was built from, counted from 0, so
    // reordering that list changes the numbers callers get. An empty answer becomes -1, which
    // keeps it apart from the first entry's 0.
    return chosen.isEmpty() ? -1 : optionMenuItems(OptionMenu::Channel).indexOf(chosen);
}

QString MainWindow::chooseFont()
{
    // The folder name is appended directly, so projectDir has to end with a separator. The list is
    // built at each call, so a font file added since the last menu is offered without a restart.
    const QStringList fonts = listFontBinFiles(projectDir + QStringLiteral("FontBin/"));
    if (!fonts.isEmpty()) return runChoiceMenu(fonts);
    // A newcomer learns here where the fonts come from.
    return runChoiceMenu(
        {{QStringLiteral("NoFont1"), QString()},
         {QStringLiteral("NoFont2"), QString()},
         {tr("No font file in FontBin/: font files are made by the font tool (Tool > Font tool)"), QString()}});
}

QString MainWindow::chooseConstantText()
{
    ChoiceMenuLook look;
    // The height is fixed whatever the number of rows, so a long table needs the scrolling set
    // next to reach its last entries.
    look.fixedHeight = 800;
    look.scrollable = true;
    return chooseOrPlaceholders(readCsvFirstColumn(projectDir + QStringLiteral("Constant_text.csv")),
                                QStringLiteral("NoConstant_Num"), look);
}

// The formats follow the project setting dialog's two combo boxes as they stand at the call, so
// that dialog has to exist by then. An answer is a format name, or empty for the blank entry.
QString MainWindow::chooseImageFormat()
{
    const bool rgb565 = projectSettingDialog->ui->comboBox_RGBIF->currentIndex() == 0;
    // The chip is told by its position in the combo box, not by its text: inserting or moving an
    // entry there means adjusting shortFormatChip as well.
    const bool shortList = projectSettingDialog->ui->comboBox_ICType->currentIndex() == shortFormatChip;
    const QString colour = rgb565 ? QStringLiteral("RGB565") : QStringLiteral("RGB888");
    // These three are offered for every chip, and only the first depends on the colour setting.
    // With the chip at position 3 and the colour box at 1, the whole menu is "RGB888", "softpng"
    // and "aRGB4444".
    QVector<ChoiceItem> items = choiceItems({colour, "softpng", "aRGB4444"});
    if (!shortList) {
        // With RGB565 the menu grows to seven entries, without "aRGB8888". The other branch makes
        // eight, counting the blank one, and its compressed colour format is still "RGB565_zip"
        // although the plain one is "RGB888".
        if (rgb565) items += choiceItems({"RGB565_zip", "softpng_zip", "aRGB4444_zip", "aRGB8565"});
        else // the blank entry names no storage format the compile knows
            items += QVector<ChoiceItem>{{"RGB565_zip", "RGB565_zip"},
                                         {"softpng_zip", "softpng_zip"},
                                         {" ", QString()},
                                         {"aRGB8888", "aRGB8888"},
                                         {"aRGB8565", "aRGB8565"}};
    }
    return runChoiceMenu(items);
}

QString MainWindow::choosePage()
{
    const QStringList pages = pageNameList();
    // Without pages no menu opens at all, unlike the font and constant text choosers, which show
    // placeholders; the caller gets the empty text at once.
    if (pages.isEmpty()) return QString();
    return runChoiceMenu(pages);
}
