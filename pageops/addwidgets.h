#pragma once
// The add-widget actions of the palette: per action the creation frame's name
// and text, the kind's palette word and the status-bar text.

struct AddWidgetAction {
    const char *action;     // object name of the form action
    const char *frameName;  // selectFrame's object name while armed
    const char *frameText;  // selectFrame's text
    const char *kindWord;   // what createPendingWidget receives
    const char *statusText; // the status bar's text while armed
};
constexpr int addWidgetActionCount = 32;
extern const AddWidgetAction addWidgetActions[addWidgetActionCount];
// The palette word of a static text: a label with the static-text flag.
constexpr const char *staticTextWord = "Statictext";
