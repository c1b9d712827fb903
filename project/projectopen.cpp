/*
 * Works out what opening or creating a project needs to know: the answer to a question box, the
 * design size, which page file to back up or restore, and which pictures become pages. The page
 * helpers go by file names and times only and change nothing on disk. applyPanelGeometry writes
 * the shared design size and rotation, while restoredDesignFile reads the shared projectDir, which
 * must already be set and end in a slash because "Plugin/" is appended to it directly.
 */
#include "project/projectopen.h"

#include "foundation/common/hextext.h"
#include "foundation/resourcelists.h"
#include "foundation/valuenames.h"
#include "project/pagefile.h"
#include "project/projectstate.h"
#include "project/snapshotfiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>

namespace {

// A button without a case here gets an empty caption, so a question that offers another button
// needs one added.
QString buttonCaption(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Yes: return QCoreApplication::translate("MainWindow", "Yes");
    case QMessageBox::No: return QCoreApplication::translate("MainWindow", "No");
    case QMessageBox::Cancel: return QCoreApplication::translate("MainWindow", "Cancel");
    default: return QString();
    }
}

// Modification time as the decimal number of "yyyyMMddhhmmss".
qint64 stampOf(const QString &path)
{
    // With the largest unit first and fixed widths, comparing the numbers compares the times. The
    // 14 digits do not fit an int. A missing file has no valid time and gives 0.
    return QFileInfo(path).lastModified().toString(QStringLiteral("yyyyMMddhhmmss")).toLongLong();
}

QString absoluteClean(const QString &path)
{
    const QFileInfo info(path);
    // canonicalFilePath resolves links but is empty for a path that does not exist, hence the
    // fallback to the absolute path.
    const QString canonical = info.canonicalFilePath();
    return QDir::cleanPath(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
}

} // namespace

bool namesProjectFile(const QString &path)
{
    return path.indexOf(QLatin1String(".uiprj")) > 0;
}

QMessageBox::StandardButton askProjectQuestion(const QString &text, const QList<QMessageBox::StandardButton> &buttons,
                                               QMessageBox::StandardButton defaultButton)
{
    MessageBoxRequest request;
    request.title = QCoreApplication::translate("MainWindow", "Message");
    // The box shows rich text, so the message is escaped first; otherwise a "<" in a file name
    // would be read as markup.
    request.text = QStringLiteral("<font color='blue'>") + text.toHtmlEscaped() + QStringLiteral("</font>");
    request.textFormat = Qt::RichText;
    request.icon = QMessageBox::Question;
    for (QMessageBox::StandardButton button : buttons) request.buttons.append({button, buttonCaption(button)});
    // Closing the box counts as its last button: Cancel, or No.
    request.escapeButton = buttons.isEmpty() ? QMessageBox::NoButton : buttons.last();
    request.defaultButton = defaultButton;
    return prompts().messageBox(request);
}

void applyPanelGeometry(int width, int height, int rotateIndex)
{
    // A panel of 800 x 480 with index 1 gives a 480 x 800 design; index 2 keeps 800 x 480 but
    // still stores rotation 2. Index -1, a list without a choice, stores 0.
    const bool turned = rotateIndex == 1 || rotateIndex == 3;
    designWidth = turned ? height : width;
    designHeight = turned ? width : height;
    screenRotation = static_cast<uint8_t>(rotateIndex >= 1 && rotateIndex <= 3 ? rotateIndex : 0);
}

QString pageBackupTarget(const QString &pageFile)
{
    const QString b0 = pageFile + QStringLiteral(".bak");
    const QString b1 = pageFile + QStringLiteral(".bak1");
    const bool has0 = QFileInfo::exists(b0);
    const bool has1 = QFileInfo::exists(b1);
    // Overwriting the older copy keeps the latest backup intact. From no copies the targets run
    // .bak1, then .bak, then .bak1 again as the older one.
    if (has0 && has1) return stampOf(b0) < stampOf(b1) ? b0 : b1;
    return has1 ? b0 : b1;
}

QString restoredDesignFile(int page, const QString &recorded)
{
    const QString cfg = pageFilePath(projectDir, page);
    const QString plugin = projectDir + QStringLiteral("Plugin/");
    // Only the record's file name counts, looked for in this project's
    // Plugin folder: a moved project keeps its record.
    const QString name = QFileInfo(QDir::fromNativeSeparators(recorded.trimmed())).fileName();
    const QString stem = QStringLiteral("Page") + toZeroPaddedDecimal(page, 4);
    if (name == stem + QStringLiteral(".cfg")) return cfg;
    static const QRegularExpression snapshot(QStringLiteral("^Page\\d{4}\\.cfb([1-9][0-9]?)$"));
    const QRegularExpressionMatch m = snapshot.match(name);
    // The pattern alone would accept another page's snapshot: for page 7 the stem is "Page0007",
    // so "Page0008.cfb2" falls back to the page's .cfg. The pattern allows 1 to 99 without a
    // leading zero, and maxPageSnapshots sets the real limit.
    if (!name.startsWith(stem + QLatin1Char('.')) || !m.hasMatch() || m.captured(1).toInt() > maxPageSnapshots)
        return cfg;
    return QFileInfo(plugin + name).isFile() ? plugin + name : cfg;
}

bool fileIsBelowFolder(const QString &file, const QString &folder)
{
    if (file.isEmpty() || folder.isEmpty()) return false;
    // The closing slash keeps a sibling such as "demo2" from counting as below "demo"; the folder
    // itself does not count either.
    const QString base = absoluteClean(folder) + QLatin1Char('/');
    return absoluteClean(file).startsWith(base);
}

QStringList numberedPagePictures(const QString &pictureFolder)
{
    const QStringList pictures = listMatchingFiles(
        pictureFolder,
        {QStringLiteral("*.jpeg"), QStringLiteral("*.jpg"), QStringLiteral("*.bmp"), QStringLiteral("*.png")}, true);
    QMap<int, QString> byNumber;
    for (const QString &relative : pictures) {
        const int number = leadingFourDigitNumber(relative);
        if (number >= 0) byNumber[number] = relative;
    }
    // lastKey needs a map that is not empty.
    if (byNumber.isEmpty()) return {};
    QStringList pages;
    // The list index must equal the page number, so gaps are filled: pictures numbered 0 and 2
    // give three entries, the middle one "".
    for (int k = 0; k <= byNumber.lastKey(); ++k) pages << byNumber.value(k);
    return pages;
}

// Unlike numberedPagePictures, this closes gaps and keeps duplicates: numbers 3, 3 and 7 give
// three pages, at indexes 0 to 2.
QStringList pickedPagePictures(const QString &pictureFolder, const QStringList &files, QStringList *unnumbered)
{
    const QString base = absoluteClean(pictureFolder) + QLatin1Char('/');
    QMultiMap<int, QString> byNumber;
    for (const QString &file : files) {
        // The folder part is cut off by length alone, so each file must lie below pictureFolder.
        const QString relative = absoluteClean(file).mid(base.size());
        const int number = leadingFourDigitNumber(relative);
        if (number >= 0) byNumber.insert(number, relative);
        else if (unnumbered) *unnumbered << relative;
    }
    QStringList pages;
    for (const int number : byNumber.uniqueKeys()) {
        QStringList same = byNumber.values(number);
        // The map returns equal numbers in an order that depends on insertion; sorting by name
        // makes the result independent of the order of picking.
        std::sort(same.begin(), same.end(),
                  [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
        pages << same;
    }
    return pages;
}
