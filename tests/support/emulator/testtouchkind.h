#pragma once
// A stand-in touch kind added to the emulator as every new kind is: its
// state and steps in this one unit, its row filled by its register function,
// and nothing of the engine edited. Its touch record (code 0x80F0, 0xC0F0
// reporting) is 17 bytes: the head, the touch area (x1, y1, x2, y2), the
// write address, the value and an RGB565 colour. A press writes the value at
// the address, reports it when the record asks so, and holds the touch lock
// until the release. Its refresh paints the area in its colour while the
// address holds the value, black otherwise, and logs every refresh it ran.

#include "emulator/engine/touchlist.h"

#include <QByteArray>
#include <QVector>
#include <array>
#include <cstdint>

constexpr uint16_t testTouchCode = 0x80F0;
constexpr int testTouchCapacity = 4;

struct TestTouchSlot : TouchSlot {
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t writeAddress = 0;
    uint16_t value = 0;
    uint16_t colour = 0;
};

extern std::array<TestTouchSlot, testTouchCapacity> testTouchSlots;
extern uint8_t testTouchCount;
extern uint8_t testTouchPressed;
extern uint16_t testTouchPressedIndex;

// The refreshes the kind ran, in order: true for one after input.
extern QVector<bool> testTouchRefreshes;

// Its register function, as emulator/runtime/kinds.cpp would call it.
class KindRegistry;
void registerTestTouchKind(KindRegistry &r);

struct TestTouchFields {
    uint16_t x1 = 0, y1 = 0, x2 = 9, y2 = 9;
    uint16_t writeAddress = 0x0010;
    uint16_t value = 1;
    uint16_t colour = 0x07E0;
    bool reportToHost = false;
};
QByteArray testTouchRecord(const TestTouchFields &fields);
