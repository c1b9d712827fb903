/*
 * Finds the default supplier key on the first call and keeps it, so later edits to the settings
 * wait for a restart.
 */
#include "foundation/common/supplierkey.h"

#include "foundation/common/programfiles.h"

#include <QSettings>

uint32_t effectiveDefaultSupplierKey()
{
    static const uint32_t key = [] {
        const QString dir = programFilesDir();
        if (dir.isEmpty()) return defaultSupplierKey;
        QSettings settings(dir + QStringLiteral("/vxkeys.ini"), QSettings::IniFormat);
        bool ok = false;
        // Base 0 follows the prefix: "0x10" reads as 16.
        const uint32_t v = settings.value(QStringLiteral("Supplier/DefaultKey")).toString().toUInt(&ok, 0);
        return ok ? v : defaultSupplierKey;
    }();
    return key;
}
