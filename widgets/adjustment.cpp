/*
 * Picks the row of a kind that answers an adjustment request, and formats a hand-back value as
 * text; a missing value function gives "0".
 */
#include "widgets/adjustment.h"

#include "foundation/common/hextext.h"
#include "widgets/kinds.h"

const AdjustmentRow *adjustmentRowOf(const WidgetKind &kind, const QString &request, int mode)
{
    for (int i = 0; i < kind.adjustmentRowCount; ++i) {
        const AdjustmentRow &row = kind.adjustmentRows[i];
        // A marked row ignores its mode, and an unmarked row of mode 0 hides the rows after it.
        if (row.marker ? request.indexOf(QString::fromLatin1(row.marker)) > 0 : row.mode == 0 || row.mode == mode)
            return &row;
    }
    return nullptr;
}

QString handBackText(const AdjustHandBack &row)
{
    const uint16_t bits = row.value ? static_cast<uint16_t>(row.value()) : 0;
    return toDecimalText(row.isSigned ? int32_t(int16_t(bits)) : int32_t(bits));
}
