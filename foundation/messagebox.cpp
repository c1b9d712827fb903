/*
 * Builds message box requests in one shared style and hands them to prompts(), which returns the
 * chosen button. Each public function starts from blueRequest and adds its own buttons and escape
 * button.
 */
#include "foundation/messagebox.h"

#include "foundation/prompts.h"

#include <QCoreApplication>

namespace {

// Leaves the buttons and the escape button for the caller to fill in. Only the text is escaped
// here; the title is passed on as it is.
MessageBoxRequest blueRequest(const QString &text, const QString &title)
{
    MessageBoxRequest request;
    request.title = title;
    request.text = blueMessageText(text);
    request.textFormat = Qt::RichText;
    request.icon = QMessageBox::NoIcon;
    request.styleSheet = QStringLiteral("font: 18px");
    return request;
}

} // namespace

// Escaping has to come before the line feeds are replaced, or the inserted break tags would be
// escaped as well and show up as text.
QString blueMessageText(const QString &text)
{
    // Rich text runs a line feed into a blank: each line keeps its own line.
    return QStringLiteral("<font color='blue'>")
           + text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) + QStringLiteral("    </font>");
}

void showBlueInfo(const QString &text)
{
    MessageBoxRequest request = blueRequest(text, QStringLiteral("Message"));
    request.buttons = {{QMessageBox::Ok, QString()}};
    request.escapeButton = QMessageBox::Ok;
    prompts().messageBox(request);
}

void showBlueMessage(const QString &text, const QString &title)
{
    MessageBoxRequest request = blueRequest(text, title);
    request.buttons = {{QMessageBox::Ok, QCoreApplication::translate("QObject", "Ok")}};
    request.escapeButton = QMessageBox::Ok;
    prompts().messageBox(request);
}

QMessageBox::StandardButton askBlueYesNo(const QString &text, const QString &title)
{
    MessageBoxRequest request = blueRequest(text, title);
    request.buttons = {{QMessageBox::Yes, QCoreApplication::translate("QObject", "Yes")},
                       {QMessageBox::No, QCoreApplication::translate("QObject", "No")}};
    request.escapeButton = QMessageBox::No;
    const QMessageBox::StandardButton answer = prompts().messageBox(request);
    // Any answer other than Yes becomes No, so callers need to handle just two values.
    return answer == QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::No;
}
