#include "exports/cheader.h"

#include "exports/prefixtable.h"
#include "foundation/common/hextext.h"
#include "foundation/filewrite.h"
#include "foundation/log.h"
#include "foundation/messagebox.h"
#include "project/pagefile.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>

namespace {

struct HeaderKind {
    const char *prefix;
    const char *defineHead;
    // The kind's reader of its exported address; a kind fills it when it lands.
    HeaderDefineReader read;
};

HeaderKind headerKinds[] = {
    {"label", "#define  _LABEL_PAGE", nullptr},
    {"textroll", "#define  _TEXTROLL_PAGE", nullptr},
    {"number", "#define  _NUMBER_PAGE", nullptr},
    {"pngNumber", "#define  _PNGNUMBER_PAGE", nullptr},
    {"gif", "#define  _GIF_PAGE", nullptr},
    {"qrcode", "#define  _QRCODE_PAGE", nullptr},
    {"bitIcon", "#define  _BITICON_PAGE", nullptr},
    {"autoVar", "#define  _AUTOVAR_PAGE", nullptr},
    {"icon", "#define  _ICON_PAGE", nullptr},
    {"encoder", "#define  _ENCODER_PAGE", nullptr},
    {"needle", "#define  _NEEDLE_PAGE", nullptr},
    {"progress", "#define  _PROGRESS_PAGE", nullptr},
    {"rProgress", "#define  _RPROGRESS_PAGE", nullptr},
    {"slmenu", "#define  _SLMENU_PAGE", nullptr},
    {"varAdj", "#define  _VARADJ_PAGE", nullptr},
    {"rtouch", "#define  _RTOUCH_PAGE", nullptr},
    {"slider", "#define  _SLIDER_PAGE", nullptr},
    {"keypad", "#define  _KEYPAD_PAGE", nullptr},
    {"enkeyB", "#define  _ENKEYBOARD_PAGE", nullptr},
    {"cnkeyB", "#define  _CNKEYBOARD_PAGE", nullptr},
};

} // namespace

QString headerDefineHead(const QString &line)
{
    const HeaderKind *kind = entryOfLine(headerKinds, line);
    return kind ? QLatin1String(kind->defineHead) : QString();
}

HeaderDefineReader setHeaderDefineReader(const QString &prefix, HeaderDefineReader reader)
{
    return replaceEntryValue(headerKinds, prefix, &HeaderKind::read, reader);
}

QString headerIdentifier(const QString &text)
{
    QString identifier;
    for (const uint c : text.toUcs4()) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        identifier += plain ? QChar(c) : QChar('_');
    }
    return identifier;
}

QStringList cHeaderLines(const QString &folder, const QStringList &pageNames, bool longForm)
{
    QStringList lines;
    for (int page = 0; page < pageNames.size(); ++page) {
        const QString index = toDecimalText(page);
        lines << QStringLiteral("//PAGE:") + index;
        const QStringList records =
            readProjectTextFile(folder + QStringLiteral("Plugin/") + pageNames[page] + QStringLiteral(".cfg"));
        for (const QString &record : records) {
            const HeaderKind *kind = entryOfLine(headerKinds, record);
            HeaderDefine define;
            if (!kind || !kind->read || !kind->read(record, &define)) continue;
            QString name = define.widgetName;
            if (longForm) name += QLatin1Char('_') + define.name;
            lines << QLatin1String(kind->defineHead) + index + QLatin1Char('_') + headerIdentifier(name)
                         + QStringLiteral("         ") + toHexText(define.address, 4);
        }
    }
    return lines;
}

QString cHeaderFileName(const QString &folder)
{
    QStringList projects = QDir(folder).entryList({QStringLiteral("*.uiprj")}, QDir::Files);
    std::sort(projects.begin(), projects.end(), [](const QString &a, const QString &b) {
        const int folded = QString::compare(a, b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    const QString last = projects.isEmpty() ? QString() : projects.last();
    return QStringLiteral("UI_") + QString(last).replace(QStringLiteral(".uiprj"), QStringLiteral(".h"));
}

bool exportCHeaderFile(const QString &folder, const QStringList &pageNames, bool longForm)
{
    if (pageNames.isEmpty())
        showBlueMessage(QCoreApplication::translate("MainWindow", "There aren't any page to bin!"),
                        QCoreApplication::translate("MainWindow", "Warning"));
    QByteArray bytes;
    for (const QString &line : cHeaderLines(folder, pageNames, longForm)) bytes += line.toUtf8() + "\r\n";
    const QString path = folder + cHeaderFileName(folder);
    if (writeNewFile(bytes, path) == FileWriteOk) return true;
    appendLog(QStringLiteral("Fail to create ") + path);
    return false;
}
