/*
 * Forms the text of one variable-list row from a widget's fields. touchListRow picks the cells for
 * the row's shape and hands them to variableListRow, which sets the page position and names before
 * them; addressLengthRow fills the fields for one of the shapes.
 */
#include "exports/variablerows.h"

#include "foundation/common/hextext.h"

const QString blankCell = QStringLiteral(" ");

QString hexCell(uint16_t value)
{
    return toHexText(value, 4);
}

QString variableListRow(int pagePosition, const QString &widgetName, const QString &name, const QStringList &cells)
{
    return (QStringList{toDecimalText(pagePosition), widgetName, name} + cells).join(QLatin1Char(','))
           + QLatin1Char('\n');
}

QString touchListRow(TouchRowForm form, int pagePosition, const TouchRowFields &f)
{
    QStringList cells;
    switch (form) {
    // The two blanks hold the address and length columns, so the code stands in the third cell
    // after the name.
    case TouchRowForm::Button: cells = QStringList{blankCell, blankCell, hexCell(f.code), f.pageGoto}; break;
    case TouchRowForm::AddressLength:
        cells = QStringList{hexCell(f.writeAddr), toDecimalText(f.length), blankCell, blankCell};
        break;
    case TouchRowForm::KeyCode: cells = QStringList{blankCell, blankCell, hexCell(f.code), blankCell}; break;
    case TouchRowForm::SlideMenu:
        // Every slide menu lists the length 2, whatever its settings.
        cells = QStringList{hexCell(f.writeAddr), QStringLiteral("2"), blankCell, blankCell};
        break;
    case TouchRowForm::BatchVar:
        // Eight address/value pairs and the blank make 17 cells, 20 with the three before them; a
        // slot not in use is listed too, which keeps the column count fixed.
        for (size_t slot = 0; slot < f.slotAddr.size(); ++slot)
            cells << hexCell(f.slotAddr[slot]) << hexCell(f.slotValue[slot]);
        cells << blankCell;
        break;
    }
    return variableListRow(pagePosition, f.widgetName, f.name, cells);
}

QString addressLengthRow(int pagePosition, const QString &widgetName, const QString &name, uint16_t writeAddr,
                         uint16_t length)
{
    TouchRowFields fields(widgetName, name);
    fields.writeAddr = writeAddr;
    fields.length = length;
    return touchListRow(TouchRowForm::AddressLength, pagePosition, fields);
}
