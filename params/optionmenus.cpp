/*
 * Keeps the item texts of the option menus in one hash, built at the first lookup and reused until
 * the program ends. A lookup hands out a reference to the stored list, so callers must not expect
 * a list of their own. editWithOptionMenu() writes the menu's answer into the parameter cell and
 * applies it, so the texts serve as data as well as labels.
 */
#include "params/optionmenus.h"

#include <QHash>

namespace {

// Counts from 0: the stem "bit" with 16 gives "bit0" to "bit15".
QStringList numbered(const QString &stem, int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i) items << stem + QString::number(i);
    return items;
}

QHash<int, QStringList> makeTable()
{
    const QStringList bits = numbered(QStringLiteral("bit"), 16);
    QHash<int, QStringList> t;
    // The enum is stored as int to serve as the hash key. A second put for the same menu would
    // replace the first list.
    auto put = [&t](OptionMenu m, const QStringList &items) { t.insert(static_cast<int>(m), items); };
    put(OptionMenu::Alignment,
        {"Left", "Middle", "Right", "T-Left", "T-Middle", "T-Right", "B-Left", "B-Middle", "B-Right"});
    // The type is spelled out because a bare braced list cannot be an operand of +. The result has
    // 20 items: four types, then bit0 to bit15.
    put(OptionMenu::AdjustDataType, QStringList{"char", "short", "uchar", "ushort"} + bits);
    put(OptionMenu::DataType, {"char", "short", "int", "uchar", "ushort", "uint", "longlong", "char_H8", "uchar_H8"});
    put(OptionMenu::IntegerType, {"char", "short", "int", "uchar", "ushort", "uint"});
    put(OptionMenu::OnOff, {"ON", "OFF"});
    put(OptionMenu::PlusMinus, {"+", "-"});
    put(OptionMenu::LoopStop, {"Loop", "Stop"});
    put(OptionMenu::OnceRepeat, {"Once", "Repeat"});
    put(OptionMenu::BarDirection, {"L_to_R", "R_to_L", "U_to_D", "D_to_U"});
    put(OptionMenu::SlideDirection, {"Vertical", "Horizontal", "Vertical-Loop", "Horizontal-Loop"});
    put(OptionMenu::DigitDisplayMode, {"Null", "FontNum", "IconNum"});
    put(OptionMenu::BitIndex, bits);
    put(OptionMenu::Channel, numbered(QStringLiteral("Channel"), 12));
    put(OptionMenu::EnableDisable, {"Enable", "Disable"});
    put(OptionMenu::NeedleType, {"2Ddrawing", "2Dsmooth", "Animation", "Line", "Icon"});
    put(OptionMenu::TimeFormat, {"NULL", "HH:MM:SS", "HH:MM", "MM:SS", "SS"});
    put(OptionMenu::TimerCommand,
        {"0:Pause the timer", "1:Start the timer", "2:Cancel the timer", "3:Show timer at pause state"});
    put(OptionMenu::DateTimeFormat, {"YY/MM/DD HH:MM:SS", "YY/MM/DD", "YY/MM", "MM/DD", "HH:MM:SS", "HH:MM", "MM:SS",
                                     "Week", "YY/MM/DD/HH:MM:SS", "YY/MM/DD/", "YY/MM/", "MM/DD/"});
    put(OptionMenu::BlackWhite, {"Black", "White"});
    put(OptionMenu::NewModify, {"New", "Modify"});
    put(OptionMenu::NormalStar, {"Normal", "Star"});
    put(OptionMenu::TrueFalse, {"true", "false"});
    put(OptionMenu::CurveDirection, {"R-L", "L-R"});
    put(OptionMenu::LeftRight, {"Left", "Right"});
    put(OptionMenu::VideoMode, {"Continue", "Pause", "Close", "SinglePlay", "RepeatPlay"});
    put(OptionMenu::GifStatus, {"Run", "Stop", "Disappear", "RunOnce"});
    return t;
}

} // namespace

const QStringList &optionMenuItems(OptionMenu menu)
{
    static const QHash<int, QStringList> table = makeTable();
    // Static, so that the reference returned for a menu without a list stays valid after the call.
    static const QStringList none;
    const auto it = table.constFind(static_cast<int>(menu));
    return it == table.constEnd() ? none : it.value();
}
