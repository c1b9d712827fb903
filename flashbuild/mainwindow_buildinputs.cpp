/*
 * Fills the per-font size and encoding tables from the headers of the project's font files, afresh
 * at each call so that they follow the folder, and works out a page's size after screen rotation.
 */
#include "flashbuild/buildstate.h"
#include "foundation/fileutil.h"
#include "foundation/fontbin.h"
#include "foundation/log.h"
#include "foundation/messagebox.h"
#include "foundation/valuenames.h"
#include "mainwindow/mainwindow.h"
#include "project/pagelist.h"
#include "project/projectstate.h"

void MainWindow::listFontFiles()
{
    const QString folder = projectDir + QStringLiteral("FontBin/");
    fontFileList = listFontBinFiles(folder);
    if (fontFileList.isEmpty()) {
        fontCount = 0;
        return;
    }
    // The count comes from the last entry alone, so it relies on the order of the list: a last
    // number of 7 gives 8 slots, and numbers without a usable file keep the zero size and FontNone
    // set below.
    int count = qMax(0, leadingTwoDigitNumber(fontFileList.last()) + 1);
    if (count > buildFontIds) {
        showBlueMessage(tr("Too much fontxx.bin in the FontBin folder"), tr("Warning"));
        count = buildFontIds;
    }
    fontCount = static_cast<uint8_t>(count);
    for (int id = 0; id < count; ++id) {
        fontWidths[id] = 0;
        fontHeights[id] = 0;
        fontEncodings[id] = FontNone;
    }
    for (const QString &entry : fontFileList) {
        const int id = leadingTwoDigitNumber(entry);
        if (id >= buildFontIds) {
            appendLog(entry + QStringLiteral(" id is over 64"));
            continue;
        }
        if (id < 0 || id >= count) continue;
        const QString path = folder + entry;
        // A file no longer than the header has nothing after it, so its slot stays at FontNone.
        if (fileSize(path) <= FontBinHeader::size) {
            appendLog(entry + QStringLiteral(" is invalid"));
            continue;
        }
        QByteArray head(FontBinHeader::size, '\0');
        if (readFileHead(head.data(), head.size(), path) < 0) {
            appendLog(entry + QStringLiteral(" is invalid"));
            continue;
        }
        const FontBinRecord font = parseFontBinHeader(head);
        fontWidths[id] = font.glyphWidth;
        fontHeights[id] = font.glyphHeight;
        fontEncodings[id] = font.encoding;
    }
}

void MainWindow::setRotatePageSize(int pageIndex)
{
    const Size16 size = pageBackgroundSize(pageIndex);
    const bool quarterTurn = screenRotation == 1 || screenRotation == 3;
    // Rotations 1 and 3 swap the sides: an 800 by 480 page becomes 480 by 800.
    rotatePanelWidth = quarterTurn ? size.height : size.width;
    rotatePanelHeight = quarterTurn ? size.width : size.height;
}
