// Drives an installed program from outside, for the installed tree's test:
// loaded with LD_PRELOAD, it runs the steps of VX_DRIVE_<program> (e.g.
// VX_DRIVE_plantor="wait:500;trigger:actionMake_bin;record:textEdit;quit")
// once the application exists, answers every modal box with its escape or
// default button, takes the desktop's file and http requests, and writes
// what it saw, a line each, to the file VX_DRIVE_RECORD:
//   <program> box: <text>          a message box that was shown
//   <program> dialog: <title>      another modal dialog, rejected
//   <program> open: <url>          a request to the desktop to open a URL
//   <program> text <name>: <text>  the text of the object called name
//   <program> missing: <name>      no object or action of that name
// Steps, begun once a main window shows: wait:<ms>, trigger:<action name>,
// record:<object name>, until:<object name>:<pattern> (waits until the
// object's text matches, a minute at most), quit.

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <unistd.h>

namespace {

class Driver : public QObject {
    Q_OBJECT

public:
    Driver()
    {
        program = QCoreApplication::applicationName();
        steps = qEnvironmentVariable(("VX_DRIVE_" + program).toUtf8().constData())
                    .split(QLatin1Char(';'), Qt::SkipEmptyParts);
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openUrl");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
        connect(&boxes, &QTimer::timeout, this, &Driver::answerBoxes);
        boxes.start(50);
        QTimer::singleShot(0, this, &Driver::next);
    }

public slots:
    void openUrl(const QUrl &url) { record(QStringLiteral("open: ") + url.toString()); }

private:
    void record(const QString &line)
    {
        QFile file(qEnvironmentVariable("VX_DRIVE_RECORD"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
        file.write((program + QLatin1Char(' ') + line + QLatin1Char('\n')).toUtf8());
    }

    void answerBoxes()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            const QString text = Qt::mightBeRichText(box->text())
                                     ? QTextDocumentFragment::fromHtml(box->text()).toPlainText()
                                     : box->text();
            record(QStringLiteral("box: ") + text.trimmed());
            QAbstractButton *button = box->escapeButton();
            if (!button) button = box->defaultButton();
            if (button) button->click();
            else box->done(0);
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            record(QStringLiteral("dialog: ") + dialog->windowTitle());
            dialog->reject();
        }
    }

    QString textOf(QObject *object) const
    {
        if (auto *label = qobject_cast<QLabel *>(object)) return label->text();
        if (auto *edit = qobject_cast<QTextEdit *>(object)) return edit->toPlainText();
        if (auto *plain = qobject_cast<QPlainTextEdit *>(object)) return plain->toPlainText();
        if (auto *line = qobject_cast<QLineEdit *>(object)) return line->text();
        if (auto *widget = qobject_cast<QWidget *>(object)) return widget->windowTitle();
        return QString();
    }

    template <typename T>
    T *find(const QString &name) const
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->objectName() == name)
                if (auto *self = qobject_cast<T *>(top)) return self;
            if (T *found = top->findChild<T *>(name)) return found;
        }
        return nullptr;
    }

    void next()
    {
        if (running) return;
        if (steps.isEmpty()) return;
        // The steps start once the program's main window shows and its
        // event loop runs: what the program does at start (Plantor's splash,
        // the project given to it) comes first.
        const QWidgetList tops = QApplication::topLevelWidgets();
        if (!started
            && (QThread::currentThread()->loopLevel() != 1 || std::none_of(tops.begin(), tops.end(), [](QWidget *w) {
                    return w->inherits("QMainWindow") && w->isVisible();
                }))) {
            QTimer::singleShot(100, this, &Driver::next);
            return;
        }
        started = true;
        const QString step = steps.takeFirst();
        const QString verb = step.section(QLatin1Char(':'), 0, 0);
        const QString arg = step.section(QLatin1Char(':'), 1);
        int delay = 0;
        running = true;
        if (verb == QLatin1String("wait")) {
            delay = arg.toInt();
        } else if (verb == QLatin1String("until")) {
            const QString name = arg.section(QLatin1Char(':'), 0, 0);
            QObject *object = find<QObject>(name);
            if (!untilClock.isValid()) untilClock.start();
            if (!object || !textOf(object).contains(QRegularExpression(arg.section(QLatin1Char(':'), 1)))) {
                if (untilClock.elapsed() < 60000) {
                    steps.prepend(step);
                    delay = 50;
                } else {
                    untilClock.invalidate();
                }
            } else {
                untilClock.invalidate();
            }
        } else if (verb == QLatin1String("trigger")) {
            if (QAction *action = find<QAction>(arg)) action->trigger();
            else record(QStringLiteral("missing: ") + arg);
        } else if (verb == QLatin1String("record")) {
            QObject *object = find<QObject>(arg);
            if (object)
                record(QStringLiteral("text %1: %2")
                           .arg(arg, textOf(object).replace(QLatin1Char('\n'), QLatin1String(" | "))));
            else record(QStringLiteral("missing: ") + arg);
        } else if (verb == QLatin1String("quit")) {
            record(QStringLiteral("quit"));
            ::_exit(0);
        }
        running = false;
        QTimer::singleShot(delay, this, &Driver::next);
    }

    QString program;
    QStringList steps;
    QTimer boxes;
    bool running = false;
    bool started = false;
    QElapsedTimer untilClock;
};

void startDriver()
{
    // Once the application object is fully made: its widgets' first events.
    QTimer::singleShot(0, [] { new Driver; });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriver)

#include "drive.moc"
