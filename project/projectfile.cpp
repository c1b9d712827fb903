#include "project/projectfile.h"

#include "foundation/log.h"
#include "project/pagefile.h"

bool writePageList(const QString &projectFilePath, const QStringList &entries, int currentPage)
{
    if (projectFilePath.isEmpty()) {
        appendLog(QStringLiteral("Open fail:") + projectFilePath);
        return false;
    }
    if (currentPage < 0) return false;
    return writeKeyedProjectLines(projectFilePath, entries);
}
