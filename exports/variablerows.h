#pragma once
// Rows of the variable lists TouchWidget.csv and DisplayWidget.csv. Every row
// begins with the page position, the widget name and its Name text; the kind
// fills the cells after them. A cell without a value holds one blank " ";
// texts are written as they stand, so a "," in a name moves the later cells.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// The cell of a row that has no value there.
extern const QString blankCell;
// An address, code or value cell: "0x" and four upper-case hex digits.
QString hexCell(uint16_t value);

// One row: page position in decimal, widget name, name, then the cells,
// joined by "," and ended by "\n".
QString variableListRow(int pagePosition, const QString &widgetName, const QString &name, const QStringList &cells);

// The plain fields the button, key and keyboard kinds give their rows.
struct TouchRowFields {
    TouchRowFields(const QString &widgetName, const QString &name) : widgetName(widgetName), name(name) {}
    QString widgetName;
    QString name;
    uint16_t writeAddr = 0;             // keypad, enkeyB, cnkeyB, slmenu
    uint16_t length = 0;                // keypad byteLength, enkeyB and cnkeyB wordLength
    uint16_t code = 0;                  // kbkey keyCode, button returnValue
    QString pageGoto;                   // button
    std::array<uint16_t, 8> slotAddr{}; // batVar, 0xFFFF for a slot not in use
    std::array<uint16_t, 8> slotValue{};
};

// The shapes of those rows (cells after the name):
//   Button         " ", " ", code, pageGoto         (no blank after pageGoto)
//   AddressLength  writeAddr, length, " ", " "      keypad, enkeyB, cnkeyB
//   KeyCode        " ", " ", code, " "              kbkey
//   SlideMenu      writeAddr, "2", " ", " "         slmenu
//   BatchVar       8 x (slot address, slot value), " "   batVar (20 cells)
enum class TouchRowForm { Button, AddressLength, KeyCode, SlideMenu, BatchVar };

QString touchListRow(TouchRowForm form, int pagePosition, const TouchRowFields &fields);
// The AddressLength row of a keypad or keyboard.
QString addressLengthRow(int pagePosition, const QString &widgetName, const QString &name, uint16_t writeAddr,
                         uint16_t length);
