#include "mainwindow/editorentry.h"

#include <QApplication>
#include <QFont>
#include <QMainWindow>
#include <QTextCodec>

int runEditor(int argc, char **argv, Edition chosen)
{
    edition = chosen;
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Microsoft YaHei"), 12));
    QMainWindow window;
    window.setWindowTitle(chosen == Edition::Plantor ? QStringLiteral("Plantor") : QStringLiteral("Tervain"));
    window.resize(1280, 800);
    window.show();
    return app.exec();
}
