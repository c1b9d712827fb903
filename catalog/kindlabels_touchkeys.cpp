// Labels of the buttons, keys and keyboards.
#include "catalog/propertylabels.h"

// The hostControl_triggerValue row is shown as an indented "    _triggerValue" and reads as part
// of hostControl, so the two must stay next to each other.
const PropertyLabelTable buttonPropertyLabels{
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"name", "name", "控件名称"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"returnValue", "returnValue", "串口返回值"},
    {"unpressedIcon", "unpressedIcon", "未按图标"},
    {"pressedIcon", "pressedIcon", "按下图标"},
    {"pageGoto", "pageGoto", "跳转页面"},
    {"reportToHost", "reportToHost", "串口返回使能"},
    {"hostControl", "hostControl", "键码触发使能"},
    {"hostControl_triggerValue", "    _triggerValue", "    _键码触发值"},
    {"overlay", "overlay", "叠加"},
};

// Fifteen rows less overlay leave fourteen. The source table has to be defined above this line, or
// the copy would be made from a table not yet built.
const PropertyLabelTable buttonPropertyLabelsOlder = buttonPropertyLabels.olderEdition({"overlay"});

// Three pairs of coordinates with keys of their own: X and Y for the item, kpad_X and kpad_Y for
// the keyboard that pops up, input_X and input_Y for the number box.
const PropertyLabelTable keypadPropertyLabels{
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"name", "name", "控件名称"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"byteLength", "byteLength", "数据长度(byte)"},
    {"kpad_X", "kpad_X", "键盘弹出X坐标"},
    {"kpad_Y", "kpad_Y", "键盘弹出Y坐标"},
    {"input_X", "input_X", "数字输入框X坐标"},
    {"input_Y", "input_Y", "数字输入框Y坐标"},
    {"input_Max", "input_Max", "输入最大值"},
    {"input_Min", "input_Min", "输入最小值"},
    {"integerDigit", "integerDigit", "数字整数位数"},
    {"decimalDigit", "decimalDigit", "数字小数位数"},
    {"fontWidth", "fontWidth", "数字字体宽度"},
    {"inputLimit", "inputLimit", "输入限制开关"},
    {"alignment", "alignment", "对齐方式"},
    {"cursorColor", "cursorColor", "光标颜色"},
    {"fontID", "fontID", "字库ID"},
    {"dataType", "dataType", "数据类型"},
    {"pageID", "pageID", "键盘页ID"},
    {"fontColor", "fontColor", "字体颜色"},
    {"reportToHost", "reportToHost", "串口返回使能"},
    {"backgroundPage", "backgroundPage", "背景页ID"},
    {"hostControl", "hostControl", "键码触发使能"},
    {"hostControl_triggerValue", "    _triggerValue", "    _键码触发值"},
};

// All 29 rows stay; the change only takes the unit off the Chinese byteLength label.
const PropertyLabelTable keypadPropertyLabelsOlder =
    keypadPropertyLabels.olderEdition({}, {{"byteLength", olderLengthLabel}});

// A single key has no address row and no reportToHost row, only its code and the page shown while
// pressed.
const PropertyLabelTable kbkeyPropertyLabels{
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"name", "name", "控件名称"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"keyCode", "keyCode", "按键键码"},
    {"pressPage", "pressPage", "按下页面"},
};

// The keyboard's position is keyboard_X and keyboard_Y here but kpad_X and kpad_Y in the keypad
// table, with the same Chinese texts. The text box likewise is entryBox_X where the keypad has
// input_X, so code for one kind can't reuse the other's keys.
const PropertyLabelTable enkeyBPropertyLabels{
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"name", "name", "控件名称"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"wordLength", "wordLength", "数据长度(word)"},
    {"fontID", "fontID", "字库ID"},
    {"fontWidth", "fontWidth", "字体宽度"},
    {"fontHeight", "fontHeight", "字体高度"},
    {"cursorColor", "cursorColor", "光标颜色"},
    {"fontColor", "fontColor", "字体颜色"},
    {"entryBox_X", "entryBox_X", "输入框X坐标"},
    {"entryBox_Y", "entryBox_Y", "输入框Y坐标"},
    {"pageID", "pageID", "键盘页ID"},
    {"keyboard_X", "keyboard_X", "键盘弹出X坐标"},
    {"keyboard_Y", "keyboard_Y", "键盘弹出Y坐标"},
    {"inputMode", "inputMode", "输入模式"},
    {"displayFormat", "displayFormat", "显示形式"},
    {"reportToHost", "reportToHost", "串口返回使能"},
    {"backgroundPage", "backgroundPage", "背景页ID"},
    {"hostControl", "hostControl", "键码触发使能"},
    {"hostControl_triggerValue", "    _triggerValue", "    _键码触发值"},
};

// The length key of this kind is wordLength. A change that named byteLength would find no such key
// in the copy and be passed over in silence, leaving the label with its unit.
const PropertyLabelTable enkeyBPropertyLabelsOlder =
    enkeyBPropertyLabels.olderEdition({}, {{"wordLength", olderLengthLabel}});

// Each of these rows is also in the enkeyB table with the same labels. What is absent here is the
// font, the colours, the input box, the keyboard's position and displayFormat.
const PropertyLabelTable cnkeyBPropertyLabels{
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"name", "name", "控件名称"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"wordLength", "wordLength", "数据长度(word)"},
    {"pageID", "pageID", "键盘页ID"},
    {"inputMode", "inputMode", "输入模式"},
    {"reportToHost", "reportToHost", "串口返回使能"},
    {"backgroundPage", "backgroundPage", "背景页ID"},
    {"hostControl", "hostControl", "键码触发使能"},
    {"hostControl_triggerValue", "    _triggerValue", "    _键码触发值"},
};

// Rewords wordLength as for enkeyB and drops nothing.
const PropertyLabelTable cnkeyBPropertyLabelsOlder =
    cnkeyBPropertyLabels.olderEdition({}, {{"wordLength", olderLengthLabel}});

// The button's rows without returnValue, plus writeAddr and its indented value row: a press is
// described by an address and the value assigned to it.
const PropertyLabelTable batVarPropertyLabels{
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"name", "name", "控件名称"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"unpressedIcon", "unpressedIcon", "未按图标"},
    {"pressedIcon", "pressedIcon", "按下图标"},
    {"pageGoto", "pageGoto", "跳转页面"},
    {"writeAddr", "writeAddr", "操作变量地址"},
    {"writeAddr_value", "    _value", "    _赋值"},
    {"reportToHost", "reportToHost", "串口返回使能"},
    {"hostControl", "hostControl", "键码触发使能"},
    {"hostControl_triggerValue", "    _triggerValue", "    _键码触发值"},
    {"overlay", "overlay", "叠加"},
};

// Sixteen rows less overlay leave fifteen; the rest keep their order and labels.
const PropertyLabelTable batVarPropertyLabelsOlder = batVarPropertyLabels.olderEdition({"overlay"});

// L1 and L2 have the same text in both languages, so those two rows look alike whichever language
// is chosen.
const PropertyLabelTable slmenuPropertyLabels{
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"name", "name", "控件名称"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"L1", "L1", "L1"},
    {"L2", "L2", "L2"},
    {"direction", "direction", "滑动方向"},
    {"foreground", "foreground", "前景图"},
    {"background", "background", "背景图"},
    {"minValue", "minValue", "最小值"},
    {"maxValue", "maxValue", "最大值"},
    {"defaultValue", "defaultValue", "默认值"},
    {"adjStep", "adjStep", "步进"},
    {"reportToHost", "reportToHost", "串口返回使能"},
};
