// Labels of the text and number kinds.
#include "catalog/propertylabels.h"

// "encoding" is listed twice, so the 25 entries give a listSize of 25 but a size of 24. Code that
// walks listKeys meets that key twice. The key "multi-language" is shown as "multiLanguage", so
// the shown text can't serve as a key.
const PropertyLabelTable labelPropertyLabels{
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"name", "name", "控件名称"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"parameterAddr", "parameterAddr", "参数地址"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"wordLength", "wordLength", "数据长度(Word)"},
    {"fontID", "fontID", "字库ID"},
    {"fontWidth", "fontWidth", "字体宽度"},
    {"fontHeight", "fontHeight", "字体高度"},
    {"encoding", "encoding", "字库编码"},
    {"alignment", "alignment", "对齐方式"},
    {"encoding", "encoding", "字库编码"},
    {"backgroundColor", "backgroundColor", "背景色使能"},
    {"background_Color", "    _color", "    _颜色"},
    {"fontColor", "fontColor", "字体颜色"},
    {"defaultText", "defaultText", "初始字符串"},
    {"passwordMode", "passwordMode", "密码模式"},
    {"multi-language", "multiLanguage", "多国语言"},
    {"multi-language_Setting", "    _Setting", "    _设置"},
    {"Constant_Num", "Constant_Num", "固定变量编号"},
    {"overlay", "overlay", "叠加"},
};

// The copy follows the key list, so "encoding" still appears twice: 23 listed keys, 22 distinct
// ones. The wordLength label keeps its unit, as no change is passed for it.
const PropertyLabelTable labelPropertyLabelsOlder = labelPropertyLabels.olderEdition({"Constant_Num", "overlay"});

// The length key is byteLength here, whereas the label and rolling text tables use wordLength. The
// row unitSymbol_length is shown as an indented "    _length" below its unitSymbol row.
const PropertyLabelTable numberPropertyLabels{
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"name", "name", "控件名称"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"parameterAddr", "parameterAddr", "参数地址"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"byteLength", "byteLength", "数据长度(byte)"},
    {"fontWidth", "fontWidth", "字体宽度"},
    {"fontID", "fontID", "字库ID"},
    {"encoding", "encoding", "字库编码"},
    {"alignment", "alignment", "对齐方式"},
    {"dataType", "dataType", "数据类型"},
    {"integerDigit", "integerDigit", "数字整数位数"},
    {"decimalDigit", "decimalDigit", "数字小数位数"},
    {"unitSymbol", "unitSymbol", "单位字符"},
    {"unitSymbol_length", "    _length", "单位字符长度"},
    {"fontColor", "fontColor", "字体颜色"},
    {"defaultNumber", "defaultNumber", "初始数字"},
    {"leadingZero", "leadingZero", "前置补零"},
    {"overlay", "overlay", "叠加"},
};

// Drops one row, 23 to 22, and rewords another. Both steps work on a copy, so numberPropertyLabels
// itself is unchanged and only has to be defined earlier.
const PropertyLabelTable numberPropertyLabelsOlder =
    numberPropertyLabels.olderEdition({"overlay"}, {{"byteLength", olderLengthLabel}});

// Digits come from a range of pictures, so firstIcon and lastIcon stand where the number table has
// its font and unit rows.
const PropertyLabelTable pngNumberPropertyLabels{
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"name", "name", "控件名称"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"parameterAddr", "parameterAddr", "参数地址"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"byteLength", "byteLength", "数据长度(byte)"},
    {"integerDigit", "integerDigit", "数字整数位数"},
    {"decimalDigit", "decimalDigit", "数字小数位数"},
    {"dataType", "dataType", "数据类型"},
    {"alignment", "alignment", "对齐方式"},
    {"firstIcon", "firstIcon", "首张图片"},
    {"lastIcon", "lastIcon", "末张图片"},
    {"defaultNumber", "defaultNumber", "初始数字"},
    {"leadingZero", "leadingZero", "前置补零"},
    {"overlay", "overlay", "叠加"},
};

// The same two changes as for the number table: 19 rows become 18, and the Chinese byteLength
// label loses its unit.
const PropertyLabelTable pngNumberPropertyLabelsOlder =
    pngNumberPropertyLabels.olderEdition({"overlay"}, {{"byteLength", olderLengthLabel}});

// The key "interval" has no unit although the shown text is "interval(10ms)". The autoVar table
// uses "interval(10ms)" as the key itself, so the two keys can't be exchanged between the tables.
const PropertyLabelTable textrollPropertyLabels{
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"name", "name", "控件名称"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"parameterAddr", "parameterAddr", "参数地址"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"wordLength", "wordLength", "数据长度(Word)"},
    {"fontWidth", "fontWidth", "字体宽度"},
    {"fontHeight", "fontHeight", "字体高度"},
    {"fontID", "fontID", "字库ID"},
    {"encoding", "encoding", "字库编码"},
    {"fontColor", "fontColor", "字体颜色"},
    {"backgroundColor", "backgroundColor", "背景色"},
    {"trailingSpace", "trailingSpace", "字符串首尾间隔"},
    {"interval", "interval(10ms)", "间隔(10ms)"},
    {"alignment", "alignment", "对齐方式"},
    {"scrollMode", "scrollMode", "滚动使能"},
    {"defaultText", "defaultText", "初始字符串"},
    {"transparency", "transparency", "背景透明使能"},
    {"multi-language", "multiLanguage", "多国语言"},
};

// The unit in "size(50pixels)" is part of the key, so a lookup of plain "size" would miss and
// return "size".
const PropertyLabelTable qrcodePropertyLabels{
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"name", "name", "控件名称"},
    {"parameterAddr", "parameterAddr", "参数地址"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"byteLength", "byteLength", "数据长度(byte)"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"size(50pixels)", "size(50pixels)", "尺寸x50px"},
    {"content", "content", "初始值"},
};

// Keeps all twelve rows in their order; only the Chinese length label differs from the newer list.
const PropertyLabelTable qrcodePropertyLabelsOlder =
    qrcodePropertyLabels.olderEdition({}, {{"byteLength", olderLengthLabel}});

// The indented dataType row describes the targetAddr row above it, though its key has no
// targetAddr prefix. Moving it would set it under another row. Two more indented rows,
// presetAddr_value and writeAddr_value, share the English text "    _value" and are told apart by
// key.
const PropertyLabelTable autoVarPropertyLabels{
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"name", "name", "控件名称"},
    {"parameterAddr", "parameterAddr", "参数地址"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"presetAddr", "presetAddr", "变量地址"},
    {"presetAddr_value", "    _value", "    _初始化值"},
    {"loopCode", "loopCode", "循环控制值"},
    {"onceCode", "onceCode", "单次执行值"},
    {"stopCode", "stopCode", "停止控制值"},
    {"stepValue", "stepValue", "步进"},
    {"interval(10ms)", "interval(10ms)", "步进间隔(10ms)"},
    {"targetAddr", "targetAddr", "目标变量地址"},
    {"dataType", "    dataType", "    _数据类型"},
    {"minValue", "minValue", "最小值"},
    {"maxValue", "maxValue", "最大值"},
    {"gradation", "gradation", "自动变化模式"},
    {"reportToHost", "reportToHost", "串口反馈使能"},
    {"writeAddr", "writeAddr", "操作变量地址"},
    {"writeAddr_value", "    _value", "    _赋值"},
};
