// Labels of the clock, timer and media kinds.
#include "catalog/propertylabels.h"

// Each hand has the same four rows, _L, _S, _W and Color, under its own prefix. The header's
// extern declaration gives this const table external linkage; without it the name would be local
// to this file.
const PropertyLabelTable ClockPropertyLabels{
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"name", "name", "控件名称"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"parameterAddr", "parameterAddr", "参数地址"},
    {"hourHand_L", "hourHand_L", "时针长端长度"},
    {"hourHand_S", "hourHand_S", "时针短端长度"},
    {"hourHand_W", "hourHand_W", "时针宽度"},
    {"hourHandColor", "hourHandColor", "时针颜色"},
    {"minuteHand_L", "minuteHand_L", "分针长端长度"},
    {"minuteHand_S", "minuteHand_S", "分针短端长度"},
    {"minuteHand_W", "minuteHand_W", "分针宽度"},
    {"minuteHandColor", "minuteHandColor", "分针颜色"},
    {"secondHand_L", "secondHand_L", "秒针长端长度"},
    {"secondHand_S", "secondHand_S", "秒针短端长度"},
    {"secondHand_W", "secondHand_W", "秒针宽度"},
    {"secondHandColor", "secondHandColor", "秒针颜色"},
    {"background", "background", "背景图"},
    {"centerIcon", "centerIcon", "时钟中心图标"},
};

// The overlay row comes last and is the one the older edition's list leaves out.
const PropertyLabelTable RTCPropertyLabels{
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"name", "name", "控件名称"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"parameterAddr", "parameterAddr", "参数地址"},
    {"firstIcon", "firstIcon", "首张图片"},
    {"lastIcon", "lastIcon", "末张图片"},
    {"displayFormat", "displayFormat", "显示形式"},
    {"overlay", "overlay", "叠加"},
};

// Must stay below RTCPropertyLabels: tables in one source file are built in the order they are
// defined, and this one copies from the finished table. Twelve rows become eleven.
const PropertyLabelTable RTCPropertyLabelsOlder = RTCPropertyLabels.olderEdition({"overlay"});

// Four rows show the English text "    _value", while their Chinese texts differ (stop time,
// current count, initial state, assigned value). The leading spaces set each one under the address
// row above it, so the order of the list matters to the reader.
const PropertyLabelTable uitimerPropertyLabels{
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"name", "name", "控件名称"},
    {"parameterAddr", "parameterAddr", "参数地址"},
    {"byteLength", "byteLength", "数据长度(byte)"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"presetAddr", "presetAddr", "预设值地址"},
    {"presetAddr_value", "    _value", "    _停止时间"},
    {"countAddr", "countAddr", "计数值地址"},
    {"countAddr_value", "    _value", "    _当前计时值"},
    {"controlAddr", "controlAddr", "计时器控制地址"},
    {"controlAddr_value", "    _value", "    _初始状态"},
    {"firstIcon", "firstIcon", "首张素材"},
    {"lastIcon", "lastIcon", "末张素材"},
    {"displayFormat", "displayFormat", "显示模式"},
    {"countMode", "countMode", "计时模式"},
    {"globalCounting", "globalCounting", "全局计时使能"},
    {"reportToHost", "reportToHost", "串口返回使能"},
    {"writeAddr", "writeAddr", "操作地址"},
    {"writeAddr_value", "    _value", "    _赋值"},
};

// No row is dropped. Only the Chinese text of byteLength changes, losing its "(byte)"; the English
// text stays as it is. It has to follow the table it copies.
const PropertyLabelTable uitimerPropertyLabelsOlder =
    uitimerPropertyLabels.olderEdition({}, {{"byteLength", olderLengthLabel}});

// Here both address rows come before the position and size rows, and listKeys keeps that order.
const PropertyLabelTable cameraPropertyLabels{
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"name", "name", "控件名称"},
    {"parameterAddr", "parameterAddr", "参数地址"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"direction", "direction", "画面方向"},
    {"system", "system", "系统"},
    {"channel", "channel", "通道数"},
    {"contrast", "contrast", "反差"},
    {"bright", "bright", "明亮度"},
    {"saturation", "saturation", "饱和度"},
    {"hue", "hue", "色调"},
    {"blueMode", "blueMode", "蓝色模式"},
    {"defaultState", "defaultState", "默认状态"},
};

// The key writeAddr is worded differently here than in the camera table, so a label has to be
// taken from the table of the item's own kind.
const PropertyLabelTable videoPropertyLabels{
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"name", "name", "控件名称"},
    {"parameterAddr", "parameterAddr", "参数地址"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"videoID", "videoID", "视频ID"},
    {"progress", "progress", "进度"},
    {"mode", "mode'", "播放模式"},
    {"writeAddr", "writeAddr", "操作地址"},
    {"writeAddr_value", "    _value", "    _赋值"},
};

// There is no parameterAddr or writeAddr row: contains is false for both, and label returns the
// bare key.
const PropertyLabelTable wavPropertyLabels{
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"name", "name", "控件名称"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"wavID", "wavID", "音频ID"},
    {"repeat", "repeat", "循环使能"},
};
