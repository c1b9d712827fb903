// The next free write address from the saved pages of the project.
#include "mainwindow/mainwindow.h"

#include "foundation/common/hextext.h"
#include "foundation/constanttext.h"
#include "foundation/log.h"
#include "params/paramstate.h"
#include "project/dialogprojectsettingform.h"
#include "project/nextaddress.h"
#include "project/pagefile.h"
#include "project/projectstate.h"
#include "widgets/kinds.h"

#include <algorithm>

// Collects the address spans used by the widgets of every listed page and sets nextWriteAddress to
// a free address below the end of the user range. The pages are read from their files in the
// Plugin folder, not from the lines being edited, so unsaved changes do not count. The same pass
// finds the highest constant text number in use.
void MainWindow::nextFreeWriteAddress()
{
    AddressSpans ranges;
    staticTextNumberTaken = 0;
    for (const QString &name : pageNameList()) {
        const QStringList lines =
            readProjectTextFile(projectDir + QStringLiteral("Plugin/") + name + QStringLiteral(".cfg"));
        for (const QString &line : lines) {
            const WidgetKind *kind = kindOfName(line);
            if (kind && kind->functions && kind->functions->addressSpans) ranges << kind->functions->addressSpans(line);
        }
        for (const ConstantTextRow &row : constantTextRowsOf(lines))
            staticTextNumberTaken = std::max(staticTextNumberTaken, row.number);
    }
    const uint32_t userEnd = lastUserAddress();
    const NextAddress next = nextFreeAddress(ranges, userEnd);
    // An overflow is only logged; the address found is used all the same.
    if (next.overflowed)
        appendLog(QStringLiteral("Warning: widget addresses reach past ") + toHexText(userEnd, 4)
                  + QStringLiteral(", new widgets start at the lowest unused address"));
    nextWriteAddress = next.address;
    appendLog(QStringLiteral("New Widget write address: ") + toHexText(nextWriteAddress, 4));
}

uint32_t MainWindow::lastUserAddress() const
{
    // Without a settings dialog the ordinary end of the range applies.
    const bool modbus = projectSettingDialog && projectSettingDialog->ui->checkBox_ModbusM->isChecked();
    return modbus ? modbusUserAddressEnd : userAddressEnd;
}
