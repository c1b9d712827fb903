// Labels of the rows of an encoder item, one table per control mode.
#include "catalog/propertylabels.h"

// The key "writeAddr-" ends in a hyphen, unlike "writeAddr" of modes 2 and 3. Lookup is exact, so
// asking this table for "writeAddr" finds nothing and gives that word back in either language.
const PropertyLabelTable controlMode1PropertyLabels{
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"controlMode", "controlMode", "功能名称"},
    {"reportToHost", "reportToHost", "串口返回使能"},
    {"pageGoto", "pageGoto", "跳转页面"},
    {"writeAddr-", "writeAddr-", "操作变量地址"},
    {"writeAddr_value", "    _value", "    _赋值"},
};

// "Disable" has an empty Chinese text. Since the key is present, its Chinese label is an empty
// string and not the key, as a missing entry would give.
const PropertyLabelTable controlMode2PropertyLabels{
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"controlMode", "controlMode", "功能名称"},
    {"reportToHost", "reportToHost", "串口返回使能"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"minValue", "minValue", "最小值"},
    {"maxValue", "maxValue", "最大值"},
    {"adjStep", "adjStep", "步进"},
    {"gradation", "gradation", "变量变化模式"},
    {"loop", "loop", "循环使能"},
    {"Disable", "Disable", ""},
};

// The first eight rows of mode 2 with the same labels, without gradation, loop and Disable.
const PropertyLabelTable controlMode3PropertyLabels{
    {"Parameter", "Parameter", "参数"},         {"Data", "Data", "数据"},
    {"controlMode", "controlMode", "功能名称"}, {"reportToHost", "reportToHost", "串口返回使能"},
    {"writeAddr", "writeAddr", "变量地址"},     {"minValue", "minValue", "最小值"},
    {"maxValue", "maxValue", "最大值"},         {"adjStep", "adjStep", "步进"},
};

// The three gestures share shown texts such as "    _value", so only the prefixed key tells their
// rows apart. The "(50ms)" belongs to the key and must be given in a lookup.
const PropertyLabelTable controlMode4PropertyLabels{
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"controlMode", "controlMode", "功能名称"},
    {"singleClickPageGoto", "singleClickPageGoto", "单击跳转页面"},
    {"singleClickReport", "singleClickReport", "单击串口返回使能"},
    {"singleClick_Addr", "singleClick_Addr", "操作变量地址"},
    {"singleClick_Addr_value", "    _value", "    _赋值"},
    {"doubleClickPageGoto", "doubleClickPageGoto", "双击跳转页面"},
    {"doubleClickTimeGap(50ms)", "doubleClickTimeGap(50ms)", "双击触发的有效时间(50ms)"},
    {"doubleClickReport", "doubleClickReport", "双击串口返回使能"},
    {"doubleClick_Addr", "doubleClick_Addr", "操作变量地址"},
    {"doubleClick_Addr_value", "    _value", "    _赋值"},
    {"longPressPageGoto", "longPressPageGoto", "长按跳转页面"},
    {"longPressDuration(50ms)", "longPressDuration(50ms)", "长按触发的有效时间(50ms)"},
    {"longPressReport", "longPressReport", "长按串口返回使能"},
    {"longPress_Addr", "longPress_Addr", "操作变量地址"},
    {"longPress_Addr_value", "    _value", "    _赋值"},
};
