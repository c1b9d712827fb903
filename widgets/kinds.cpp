#include "widgets/kinds.h"

#include "widgets/slottables.h"

namespace {

// Main test order. Columns: prefix, capacity, slot table, selected flags, palette
// word, address words, limit text, touch kind, functions.
WidgetKind kindRows[widgetKindCount] = {
    {"label", labelCapacity, labelWidgets, labelSelected, "Label", 20, "New Label id is over the maximum", false, nullptr},
    {"number", numberCapacity, numberWidgets, numberSelected, "Number", 4, "New Number id is over the maximum", false, nullptr},
    {"button", buttonCapacity, buttonWidgets, buttonSelected, "Button", 0, "New Button id is over the maximum", true, nullptr},
    {"icon", iconCapacity, iconWidgets, iconSelected, "Icon", 1, "New Icon id is over the maximum", false, nullptr},
    {"bitIcon", bitIconCapacity, bitIconWidgets, bitIconSelected, "BitIcon", 1, "New Icon id is over the maximum", false, nullptr},
    {"gif", gifCapacity, gifWidgets, gifSelected, "Gif", 1, "New Gif id is over the maximum", false, nullptr},
    {"varAdj", varAdjCapacity, varAdjWidgets, varAdjSelected, "VarAdjust", 1, "New varAdj id is over the maximum", true, nullptr},
    {"slider", sliderCapacity, sliderWidgets, sliderSelected, "Slider", 1, "New Slider id is over the maximum", true, nullptr},
    {"RTC", RTCCapacity, RTCWidgets, RTCSelected, "RTC", 0, "New RTC id is over the maximum", false, nullptr},
    {"uitimer", uitimerCapacity, uitimerWidgets, uitimerSelected, "UITimer", 3, "New UITimer id is over the maximum", false, nullptr},
    {"qrcode", qrcodeCapacity, qrcodeWidgets, qrcodeSelected, "QRCode", 100, "New QRCode id is over the maximum", false, nullptr},
    {"Clock", ClockCapacity, ClockWidgets, ClockSelected, "Clock", 0, "New Clock id is over the maximum", false, nullptr},
    {"keypad", keypadCapacity, keypadWidgets, keypadSelected, "Keypad", 0, "New Keypad id is over the maximum", true, nullptr},
    {"kbkey", kbkeyCapacity, kbkeyWidgets, kbkeySelected, "KBkey", 0, "New KBkey id is over the maximum", true, nullptr},
    {"textroll", textrollCapacity, textrollWidgets, textrollSelected, "TextRoll", 32, "New Textroll id is over the maximum", false, nullptr},
    {"pngNumber", pngNumberCapacity, pngNumberWidgets, pngNumberSelected, "PngNumber", 4, "New pngNumber id is over the maximum", false, nullptr},
    {"wav", wavCapacity, wavWidgets, wavSelected, "Wav", 0, "New Wav id is over the maximum", false, nullptr},
    {"slmenu", slmenuCapacity, slmenuWidgets, slmenuSelected, "SlideMenu", 1, "New SlMenu id is over the maximum", true, nullptr},
    {"rtouch", rtouchCapacity, rtouchWidgets, rtouchSelected, "RingTouch", 1, "New RTouch id is over the maximum", true, nullptr},
    {"progress", progressCapacity, progressWidgets, progressSelected, "Progress", 1, "New Progress id is over the maximum", false, nullptr},
    {"rProgress", rProgressCapacity, rProgressWidgets, rProgressSelected, "RingProgress", 1, "New rProgress id is over the maximum", false, nullptr},
    {"enkeyB", enkeyBCapacity, enkeyBWidgets, enkeyBSelected, "EN_KeyBoard", 0, "New EN_KB id is over the maximum", true, nullptr},
    {"cnkeyB", cnkeyBCapacity, cnkeyBWidgets, cnkeyBSelected, "CN_KeyBoard", 0, "New CN_KB id is over the maximum", true, nullptr},
    {"batVar", batVarCapacity, batVarWidgets, batVarSelected, "BatchVar", 0, "New batVar id is over the maximum", true, nullptr},
    {"curve", curveCapacity, curveWidgets, curveSelected, "Curve", 0, "New Curve id is over the maximum", false, nullptr},
    {"popbox", popboxCapacity, popboxWidgets, popboxSelected, "PopupBox", 0, "New PopBox id is over the maximum", true, nullptr},
    {"encoder", encoderCapacity, encoderWidgets, encoderSelected, "Encoder", 1, "New Encoder id is over the maximum", true, nullptr},
    {"camera", cameraCapacity, cameraWidgets, cameraSelected, "Camera", 1, "New camera id is over the maximum", false, nullptr},
    {"video", videoCapacity, videoWidgets, videoSelected, "Video", 0, "New Video id is over the maximum", false, nullptr},
    {"autoVar", autoVarCapacity, autoVarWidgets, autoVarSelected, "AutoVar", 1, "New autoVar id is over the maximum", false, nullptr},
    {"needle", needleCapacity, needleWidgets, needleSelected, "Needle", 1, "New needle id is over the maximum", false, nullptr},
};

bool beginsWith(const QString &text, const char *prefix)
{
    return text.startsWith(QLatin1String(prefix), Qt::CaseSensitive);
}

} // namespace

WidgetKindList widgetKinds()
{
    return WidgetKindList{kindRows};
}

const WidgetKind *kindOfName(const QString &nameOrLine)
{
    for (const WidgetKind &kind : widgetKinds())
        if (beginsWith(nameOrLine, kind.prefix)) return &kind;
    return nullptr;
}

WidgetKind *kindByPrefix(const QString &prefix)
{
    for (WidgetKind &kind : widgetKinds())
        if (prefix == QLatin1String(kind.prefix)) return &kind;
    return nullptr;
}

const WidgetKind *kindByWord(const QString &kindWord)
{
    for (const WidgetKind &kind : widgetKinds())
        if (kindWord == QLatin1String(kind.kindWord)) return &kind;
    return nullptr;
}
