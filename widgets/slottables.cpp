/*
 * Defines the canvas label tables and the selected flags of the widget kinds, a kind's two tables
 * sharing their slot numbers, and the functions that empty them. These functions name no table:
 * they walk widgetKinds() and use each row's capacity, widgets and selected, so a table is reached
 * only through its kind's row. Resetting merely drops the pointers, while deleting destroys the
 * labels as well.
 */
#include "widgets/slottables.h"

#include "widgets/kinds.h"

// A QPointer starts out null, so every slot reads as free before anything is placed.
QPointer<QLabel> labelWidgets[labelCapacity];
QPointer<QLabel> numberWidgets[numberCapacity];
QPointer<QLabel> buttonWidgets[buttonCapacity];
QPointer<QLabel> iconWidgets[iconCapacity];
QPointer<QLabel> bitIconWidgets[bitIconCapacity];
QPointer<QLabel> gifWidgets[gifCapacity];
QPointer<QLabel> varAdjWidgets[varAdjCapacity];
QPointer<QLabel> sliderWidgets[sliderCapacity];
QPointer<QLabel> RTCWidgets[RTCCapacity];
QPointer<QLabel> uitimerWidgets[uitimerCapacity];
QPointer<QLabel> qrcodeWidgets[qrcodeCapacity];
QPointer<QLabel> ClockWidgets[ClockCapacity];
QPointer<QLabel> keypadWidgets[keypadCapacity];
QPointer<QLabel> kbkeyWidgets[kbkeyCapacity];
QPointer<QLabel> textrollWidgets[textrollCapacity];
QPointer<QLabel> pngNumberWidgets[pngNumberCapacity];
QPointer<QLabel> wavWidgets[wavCapacity];
QPointer<QLabel> slmenuWidgets[slmenuCapacity];
QPointer<QLabel> rtouchWidgets[rtouchCapacity];
QPointer<QLabel> progressWidgets[progressCapacity];
QPointer<QLabel> rProgressWidgets[rProgressCapacity];
QPointer<QLabel> enkeyBWidgets[enkeyBCapacity];
QPointer<QLabel> cnkeyBWidgets[cnkeyBCapacity];
QPointer<QLabel> batVarWidgets[batVarCapacity];
QPointer<QLabel> curveWidgets[curveCapacity];
QPointer<QLabel> popboxWidgets[popboxCapacity];
QPointer<QLabel> encoderWidgets[encoderCapacity];
QPointer<QLabel> cameraWidgets[cameraCapacity];
QPointer<QLabel> videoWidgets[videoCapacity];
QPointer<QLabel> autoVarWidgets[autoVarCapacity];
QPointer<QLabel> needleWidgets[needleCapacity];

// Sized by the same constant as the kind's label table, so one slot number is valid in both; being
// static, the flags start at 0.
uint8_t labelSelected[labelCapacity];
uint8_t numberSelected[numberCapacity];
uint8_t buttonSelected[buttonCapacity];
uint8_t iconSelected[iconCapacity];
uint8_t bitIconSelected[bitIconCapacity];
uint8_t gifSelected[gifCapacity];
uint8_t varAdjSelected[varAdjCapacity];
uint8_t sliderSelected[sliderCapacity];
uint8_t RTCSelected[RTCCapacity];
uint8_t uitimerSelected[uitimerCapacity];
uint8_t qrcodeSelected[qrcodeCapacity];
uint8_t ClockSelected[ClockCapacity];
uint8_t keypadSelected[keypadCapacity];
uint8_t kbkeySelected[kbkeyCapacity];
uint8_t textrollSelected[textrollCapacity];
uint8_t pngNumberSelected[pngNumberCapacity];
uint8_t wavSelected[wavCapacity];
uint8_t slmenuSelected[slmenuCapacity];
uint8_t rtouchSelected[rtouchCapacity];
uint8_t progressSelected[progressCapacity];
uint8_t rProgressSelected[rProgressCapacity];
uint8_t enkeyBSelected[enkeyBCapacity];
uint8_t cnkeyBSelected[cnkeyBCapacity];
uint8_t batVarSelected[batVarCapacity];
uint8_t curveSelected[curveCapacity];
uint8_t popboxSelected[popboxCapacity];
uint8_t encoderSelected[encoderCapacity];
uint8_t cameraSelected[cameraCapacity];
uint8_t videoSelected[videoCapacity];
uint8_t autoVarSelected[autoVarCapacity];
uint8_t needleSelected[needleCapacity];

void resetWidgetSlots()
{
    for (const WidgetKind &kind : widgetKinds()) {
        for (int slot = 0; slot < kind.capacity; ++slot) {
            // Only the pointer goes: a label still alive would live on with no slot to find it by.
            kind.widgets[slot] = nullptr;
            kind.selected[slot] = 0;
        }
    }
}

void deleteAllCanvasWidgets()
{
    // An empty set keeps nothing, so both ways of deleting share one loop.
    deleteCanvasWidgetsBut({});
}

void deleteCanvasWidgetsBut(const QSet<const QLabel *> &kept)
{
    // The flags of the kept labels go too; a caller that wants those selected has to set them
    // again.
    clearSelectedFlags();
    for (const WidgetKind &kind : widgetKinds()) {
        for (int slot = 0; slot < kind.capacity; ++slot) {
            // Kept labels are matched by address alone, and the set's pointers are never followed.
            if (kind.widgets[slot].isNull() || kept.contains(kind.widgets[slot].data())) continue;
            // A label held twice, or deleted with its parent before, is null
            // here by then.
            delete kind.widgets[slot].data();
            kind.widgets[slot] = nullptr;
        }
    }
}

void clearSelectedFlags()
{
    // Free slots are included, so that a widget placed in one later does not start out selected by
    // a leftover flag.
    for (const WidgetKind &kind : widgetKinds())
        for (int slot = 0; slot < kind.capacity; ++slot) kind.selected[slot] = 0;
}
