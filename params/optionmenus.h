#pragma once
// The fixed item lists of the parameter table's option menus, English in both
// interface languages and independent of the cell's current value.

#include <QStringList>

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

const QStringList &optionMenuItems(OptionMenu menu);
