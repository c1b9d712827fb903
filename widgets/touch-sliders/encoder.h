#pragma once
// The encoder kind's control-mode items. An encoder holds up to 16 items,
// one per parameter-table row 6 to 21; each says what one action of the
// rotary encoder does. An item's text: its mode digit 1 to 4, then from the
// third character on its fields, each ended by ",", ";" or the end of the
// text; "NULL" is the empty item. Address and value fields are read as hex
// after their "x" (hexTextToInt), number fields keep only their digits and
// "-" and read as decimal, page and switch fields are texts. A field the
// item lacks reads as 0xFFFF (an address or value), 0 (a number), "Disable"
// (a switch) or "" (a page or another text).

#include <QString>
#include <cstdint>

// One variable written: its address and the value.
struct EncoderWrite {
    uint16_t address = 0xFFFF;
    uint16_t value = 0xFFFF;
};
constexpr int encoderWriteCount = 8;

// Mode 1: go to a page and write up to eight variables.
struct EncoderMode1Record {
    int controlMode = 1;
    QString pageGoto;
    EncoderWrite writes[encoderWriteCount];
    QString reportToHost = QStringLiteral("Disable"); // "Enable" only on an exact match
};
// Mode 2: step a variable between limits, with a direction and a loop switch.
struct EncoderMode2Record {
    int controlMode = 2;
    uint16_t writeAddr = 0xFFFF;
    int16_t minValue = 0, maxValue = 0, adjStep = 0;
    QString gradation; // "+" or "-", as written
    QString loop;      // as written
    QString reportToHost = QStringLiteral("Disable");
};
// Mode 3: step a variable between limits.
struct EncoderMode3Record {
    int controlMode = 3;
    uint16_t writeAddr = 0xFFFF;
    int16_t minValue = 0, maxValue = 0, adjStep = 0;
    QString reportToHost = QStringLiteral("Disable");
};
// Mode 4: a single click, a double click within a time gap and a long press
// of a duration (both in 50 ms units), each with a page, a report switch
// (as written) and eight writes.
struct EncoderClick {
    QString pageGoto;
    uint8_t time = 0; // the double click's gap, the long press's duration; none for the single click
    QString report = QStringLiteral("Disable");
    EncoderWrite writes[encoderWriteCount];
};
struct EncoderMode4Record {
    int controlMode = 4;
    EncoderClick singleClick, doubleClick, longPress;
};

// 0 for "NULL" and for a text of at most four UTF-8 bytes; else the mode
// digit 1 to 4 when the text begins with it, 0 for any other first character.
int encoder_ItemMode(const QString &item);
// Fields: pageGoto, eight address and value pairs, reportToHost.
EncoderMode1Record encoder_ParseMode1Item(const QString &item);
// Fields: writeAddr, minValue, maxValue, adjStep (16-bit signed), gradation, loop, reportToHost.
EncoderMode2Record encoder_ParseMode2Item(const QString &item);
// Fields: writeAddr, minValue, maxValue, adjStep, reportToHost.
EncoderMode3Record encoder_ParseMode3Item(const QString &item);
// Fields: single click page, report, eight pairs; double click page, time
// gap (8 bits), report, eight pairs; long press page, duration, report,
// eight pairs.
EncoderMode4Record encoder_ParseMode4Item(const QString &item);
