#pragma once
// One picture of each widget kind for the user manual: the kind placed from
// its palette action on a page of its own of the scratch demo, given the
// rows that show what it does, saved, and the page opened again as the
// canvas shows it.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

// What a kind's script does in the editor's window.
class KindStage {
public:
    virtual ~KindStage() = default;
    virtual QString projectFolder() const = 0; // ends in "/"
    // A new page showing the Picture folder's picture; it is the current one.
    virtual void newPage(const QString &picture) = 0;
    // The palette action armed and a widget drawn over rect with the mouse;
    // it is the current widget.
    virtual bool place(const char *action, const QRect &rect) = 0;
    // The current widget's row of that English label: typed, an item of its
    // menu, a file of its chooser, a colour of its dialog.
    virtual bool type(const QString &label, const QString &text) = 0;
    virtual bool typeAt(int row, const QString &text) = 0;
    virtual bool choose(const QString &label, const QVariant &item) = 0;
    virtual bool chooseFile(const QString &label, const QString &path) = 0;
    virtual bool chooseColour(const QString &label, const QColor &colour) = 0;
    // The canvas around the widget placed last, once the page is saved and
    // shown again.
    virtual QImage canvasShot(const QRect &drawn) = 0;
    virtual bool fail(const QString &why) = 0;
};

struct KindShot {
    const char *prefix;                                          // the kind's prefix; the picture is kind_<prefix>.png
    const char *action;                                          // its palette action
    bool newerEdition;                                           // on Plantor's palette (else on Tervain's alone)
    const char *picture;                                         // the page's picture
    QRect rect;                                                  // where it is drawn
    std::function<void(KindStage &, const QString &icons)> rows; // icons: the Icon folder, ending in "/"
};

// The shots of the kinds of one edition's palette (Plantor's, or the ones
// only Tervain's palette offers).
QVector<KindShot> kindShots(bool newerEdition);
// The pictures, GIF and sound the shots choose, written into the project.
bool addKindResources(const QString &projectFolder);
// The kind placed, its rows given, and its picture; null when a step failed.
QImage shootKind(KindStage &stage, const KindShot &shot);
