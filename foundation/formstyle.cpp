#include "foundation/formstyle.h"

#include <QWidget>

QString sharedFormStyleRules()
{
    // The highlight of the editor's lists (the widget list, the settings form).
    return QStringLiteral("QComboBox, QComboBox QAbstractItemView { selection-background-color: rgb(80, 165, 230);"
                          " selection-color: rgb(255, 255, 255); }\n");
}

void setFormStyleSheet(QWidget *form, const QString &formRules)
{
    form->setStyleSheet(formRules + QLatin1Char('\n') + sharedFormStyleRules());
}
