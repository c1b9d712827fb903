#pragma once
// The slot tables of the 31 widget kinds. A widget's slot is the number in its
// name; the canvas shows one page, so the tables hold exactly its widgets.
// The kinds' editing records live with the kinds; the registry (kinds.h)
// reaches all three through one row per kind.

#include "foundation/common/kindcapacity.h"

#include <QLabel>
#include <QPointer>
#include <QSet>
#include <cstdint>

// Slot tables: the canvas label of each used slot, null when free. QPointer, so a
// label deleted elsewhere (closed, or gone with the canvas) reads as free.
extern QPointer<QLabel> labelWidgets[labelCapacity];
extern QPointer<QLabel> numberWidgets[numberCapacity];
extern QPointer<QLabel> buttonWidgets[buttonCapacity];
extern QPointer<QLabel> iconWidgets[iconCapacity];
extern QPointer<QLabel> bitIconWidgets[bitIconCapacity];
extern QPointer<QLabel> gifWidgets[gifCapacity];
extern QPointer<QLabel> varAdjWidgets[varAdjCapacity];
extern QPointer<QLabel> sliderWidgets[sliderCapacity];
extern QPointer<QLabel> RTCWidgets[RTCCapacity];
extern QPointer<QLabel> uitimerWidgets[uitimerCapacity];
extern QPointer<QLabel> qrcodeWidgets[qrcodeCapacity];
extern QPointer<QLabel> ClockWidgets[ClockCapacity];
extern QPointer<QLabel> keypadWidgets[keypadCapacity];
extern QPointer<QLabel> kbkeyWidgets[kbkeyCapacity];
extern QPointer<QLabel> textrollWidgets[textrollCapacity];
extern QPointer<QLabel> pngNumberWidgets[pngNumberCapacity];
extern QPointer<QLabel> wavWidgets[wavCapacity];
extern QPointer<QLabel> slmenuWidgets[slmenuCapacity];
extern QPointer<QLabel> rtouchWidgets[rtouchCapacity];
extern QPointer<QLabel> progressWidgets[progressCapacity];
extern QPointer<QLabel> rProgressWidgets[rProgressCapacity];
extern QPointer<QLabel> enkeyBWidgets[enkeyBCapacity];
extern QPointer<QLabel> cnkeyBWidgets[cnkeyBCapacity];
extern QPointer<QLabel> batVarWidgets[batVarCapacity];
extern QPointer<QLabel> curveWidgets[curveCapacity];
extern QPointer<QLabel> popboxWidgets[popboxCapacity];
extern QPointer<QLabel> encoderWidgets[encoderCapacity];
extern QPointer<QLabel> cameraWidgets[cameraCapacity];
extern QPointer<QLabel> videoWidgets[videoCapacity];
extern QPointer<QLabel> autoVarWidgets[autoVarCapacity];
extern QPointer<QLabel> needleWidgets[needleCapacity];

// Selected flags, one per slot: 1 while the widget belongs to the selection.
extern uint8_t labelSelected[labelCapacity];
extern uint8_t numberSelected[numberCapacity];
extern uint8_t buttonSelected[buttonCapacity];
extern uint8_t iconSelected[iconCapacity];
extern uint8_t bitIconSelected[bitIconCapacity];
extern uint8_t gifSelected[gifCapacity];
extern uint8_t varAdjSelected[varAdjCapacity];
extern uint8_t sliderSelected[sliderCapacity];
extern uint8_t RTCSelected[RTCCapacity];
extern uint8_t uitimerSelected[uitimerCapacity];
extern uint8_t qrcodeSelected[qrcodeCapacity];
extern uint8_t ClockSelected[ClockCapacity];
extern uint8_t keypadSelected[keypadCapacity];
extern uint8_t kbkeySelected[kbkeyCapacity];
extern uint8_t textrollSelected[textrollCapacity];
extern uint8_t pngNumberSelected[pngNumberCapacity];
extern uint8_t wavSelected[wavCapacity];
extern uint8_t slmenuSelected[slmenuCapacity];
extern uint8_t rtouchSelected[rtouchCapacity];
extern uint8_t progressSelected[progressCapacity];
extern uint8_t rProgressSelected[rProgressCapacity];
extern uint8_t enkeyBSelected[enkeyBCapacity];
extern uint8_t cnkeyBSelected[cnkeyBCapacity];
extern uint8_t batVarSelected[batVarCapacity];
extern uint8_t curveSelected[curveCapacity];
extern uint8_t popboxSelected[popboxCapacity];
extern uint8_t encoderSelected[encoderCapacity];
extern uint8_t cameraSelected[cameraCapacity];
extern uint8_t videoSelected[videoCapacity];
extern uint8_t autoVarSelected[autoVarCapacity];
extern uint8_t needleSelected[needleCapacity];

// Empties every table without deleting a label: only for the constructor,
// before any page exists.
void resetWidgetSlots();
// Deletes every widget label of the canvas (label_Show itself stays), empties
// every slot and clears every selected flag, used or not.
void deleteAllCanvasWidgets();
// The same for every label but those kept, which stay in their slots.
void deleteCanvasWidgetsBut(const QSet<const QLabel *> &kept);
// Clears every selected flag, used or not.
void clearSelectedFlags();
