#pragma once
// The road of the defaults: every kind placed as a designer places it, with
// the palette action and a drawn rectangle, one widget on a page of its own
// over the road's gradient picture, no row edited but the font and the
// pictures the kind cannot show anything without, chosen through the cells
// a designer uses. Save All, Build project, the image in the engine; each
// page shown there as the host shows it (a write of the page variable) is
// compared with the editor's page preview.

#include "support/projectfolder.h"
#include "support/road/roadfixture.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

namespace defaults {

// What the designer chooses in a row: a file of the project from the file
// dialog its double-click opens, an entry of its menu (a font), or a file
// name typed where the row opens nothing.
struct Pick {
    enum How { File, Menu, Typed };
    How how;
    const char *row;    // the row's label
    const char *answer; // the file relative to the project, or the menu entry
};

inline Pick file(const char *row, const char *answer)
{
    return {Pick::File, row, answer};
}
inline Pick menu(const char *row, const char *answer)
{
    return {Pick::Menu, row, answer};
}
inline Pick typed(const char *row, const char *answer)
{
    return {Pick::Typed, row, answer};
}

// The rectangle a kind is drawn in when its own size plays no part.
inline const QRect box(200, 120, 240, 160);

struct KindCase {
    const char *name;   // the kind prefix, or "static text"
    const char *action; // the palette action
    QRect rect;         // drawn at zoom 1, design pixels
    QVector<Pick> picks;
};

// The road's font files: 00_Font.bin, an ASCII font of 16 x 32 drawn from a
// system font, and 01_GbkFont.bin, a GBK font of 16 x 16 (the Chinese
// keyboard takes none other).
constexpr const char *asciiFont = "00_Font.bin";
constexpr const char *gbkFont = "01_GbkFont.bin";
// The numbered pictures of the Icon folder; each differs from every other in
// every pixel, so that one drawn for another, shifted or cut shows.
QStringList iconNames();
// The folders and files of the road's project in dir (ending in "/").
void writeResources(const QString &dir);

// How a case is compared: what a Part makes differ masked, the editor's
// pictures adjusted before (a live clock shown at the engine's time), and
// whether the page preview draws the kind at all.
struct CaseCheck {
    QVector<QRect> masks;
    std::function<void(QImage &)> adjust;
    bool inPagePreview = true;
};

} // namespace defaults

class DefaultsRoad : public RoadFixture {
public:
    // openRoad in the edition, then designAndBuild in a project folder of
    // its own; closeDefaultsRoad closes the road and removes the folder.
    void openDefaultsRoad(Edition chosen, const QVector<defaults::KindCase> &kindCases);
    void closeDefaultsRoad();

    // A project of one page per case in the running edition, every page over
    // the road's picture, each case placed and chosen on its page, then Save
    // All, Build and the image started; the lines of the cases after it,
    // from the saved pages.
    void designAndBuild(const QString &dir, const QVector<defaults::KindCase> &kindCases);
    QVector<defaults::KindCase> cases;
    QStringList caseLines;
    // The page of the case of that name; -1 when none.
    int pageOf(const QString &name) const;
    // A _data function's rows: the column "page", a row per case by its name.
    void caseRows() const;
    // The case's page shown in the engine and compared with the editor's
    // preview of the page and with the canvas showing the page, both over
    // the road's picture; "" when they agree, else its line and the
    // differences.
    QString caseDifferences(int page, const defaults::CaseCheck &check = defaults::CaseCheck());
    // The same as a check of the running test: no differences (or, for a
    // known fault, some).
    void verifyCase(int page, const defaults::CaseCheck &check = defaults::CaseCheck());

    // The page shown in the engine as a write of the page variable shows it.
    void showEnginePage(int page);
    // The engine's screen against the editor's preview of the page over the
    // road's picture (or expected), but for the masks; "" when they agree.
    // Both pictures are kept under the name (VX_SCREENSHOT_DIR), and the
    // two around the focus side by side with their differences.
    QString pageDifferences(int page, const QVector<QRect> &masks, const QString &name, const QRect &focus,
                            const QImage &expected = QImage());

private:
    // The engine's screen against a look of the editor, but for the masks;
    // both pictures are kept under the case's name (the look's with what it
    // is), and the two around the focus side by side with their differences.
    QString lookDifferences(const QImage &look, const QVector<QRect> &masks, const QString &name, const QString &what,
                            const QRect &focus);
    std::unique_ptr<ProjectFolder> folder;
};

namespace defaults {
// The four bands of outer around inner, for a mask that spares inner.
QVector<QRect> around(const QRect &outer, const QRect &inner);
} // namespace defaults
