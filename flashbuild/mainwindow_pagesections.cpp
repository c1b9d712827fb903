/*
 * Builds the page section and the vice section of the flash image in memory, each as a table of
 * addresses and lengths followed by the pieces it points to. walkSectionPages does the common
 * work, and a SectionWalk filled in by its two callers supplies what differs. Both sections take
 * their place from currentImageAddress and move it on by their size, so buildPageParaAllBin, which
 * sets that address, has to run before buildVicePageParaAllBin. makeFlashImage later appends the
 * finished sections to the image in that same order.
 */
#include "flashbuild/buildstate.h"
#include "flashbuild/pagerecords.h"
#include "foundation/common/binio.h"
#include "foundation/common/savefile.h"
#include "foundation/fileutil.h"
#include "foundation/filewrite.h"
#include "foundation/log.h"
#include "foundation/messagebox.h"
#include "mainwindow/mainwindow.h"
#include "project/pagefile.h"
#include "project/projectstate.h"

#include <QVector>
#include <functional>

// What the page section and the vice section do differently in their
// common walk over the pages.
struct MainWindow::SectionWalk {
    int entry = 0;                 // sectionDirectory entry
    QString sectionFile;           // its name in the log
    QByteArray *section = nullptr; // where the section goes
    QStringList partNames;         // of the pieces of a page, for the 16-bit check
    // The pieces of a page whose file gave lines.
    std::function<QVector<QByteArray>(int pageIndex, const QStringList &lines)> buildPage;
    // The table of the section from every page's piece lengths (empty for a
    // page without lines) and the address of the first page's first piece.
    std::function<QByteArray(const QVector<QVector<int>> &lengths, uint32_t firstAddress)> table;
    // Must equal the entry size that table writes, since the first piece's address is worked out
    // from it: with three pages and 12 here, a section at 1000 has its first piece at 1036.
    int tableEntryBytes = 0;
    // After the pages, before the table (Widget_length.txt).
    std::function<void(const QVector<QVector<int>> &lengths)> afterPages;
};

namespace {

// The table entries hold lengths in 16 bits, so this is the largest one that fits.
constexpr int maxPartBytes = 0xFFFF;

// Each entry holds the display address and length, then the touch address and length. With address
// 1000, display 32 and touch 10, the touch part is at 1032 and the next page starts at 1042.
QByteArray pageTable(const QVector<QVector<int>> &lengths, uint32_t address)
{
    QByteArray table(12 * lengths.size(), '\0');
    auto *p = reinterpret_cast<uint8_t *>(table.data());
    for (const QVector<int> &page : lengths) {
        // value() gives 0 for a page without lines, so its entry has zero lengths and the address
        // does not move.
        const int display = page.value(0);
        const int touch = page.value(1);
        putLE32(p, address);
        putLE16(p + 4, uint16_t(display));
        putLE32(p + 6, address + uint32_t(display));
        putLE16(p + 10, uint16_t(touch));
        address += uint32_t(display) + uint32_t(touch);
        p += 12;
    }
    return table;
}

QByteArray viceTable(const QVector<QVector<int>> &lengths, uint32_t address)
{
    QByteArray table(6 * lengths.size(), '\0');
    auto *p = reinterpret_cast<uint8_t *>(table.data());
    for (const QVector<int> &page : lengths) {
        const int length = page.value(0);
        putLE32(p, address);
        putLE16(p + 4, uint16_t(length));
        address += uint32_t(length);
        p += 6;
    }
    return table;
}

// Widget_length.txt: byte-order mark, one line per page.
void writeWidgetLengths(const QVector<QVector<int>> &lengths)
{
    QString text;
    for (int i = 0; i < lengths.size(); ++i)
        text += QStringLiteral("Page:") + QString::number(i) + QStringLiteral(",  Var_Info_Len:")
                + QString::number(lengths.at(i).value(0)) + QStringLiteral(",  Touch_Info_Len:")
                + QString::number(lengths.at(i).value(1)) + QStringLiteral(";\n");
    const QString path = projectDir + QStringLiteral("Widget_length.txt");
    // The table and the section are still written: the image needs them.
    QString reason;
    if (saveFileBytes(path, QByteArray("\xEF\xBB\xBF") + text.toUtf8(), &reason)) return;
    appendLog(QStringLiteral("Fail to create ") + path);
    addCompileProblem(writeFailureLine(path, reason));
}

} // namespace

// The caller must have currentImageAddress at the section's start. Without pages the section stays
// empty, its count is 0 and the address does not move.
void MainWindow::walkSectionPages(const SectionWalk &walk)
{
    const uint32_t start = currentImageAddress;
    sectionDirectory[walk.entry].address = start;
    walk.section->clear();
    const QString plugin = projectDir + QStringLiteral("Plugin/");
    listFontFiles();
    const QStringList names = pageNameList();
    const int n = names.size();
    if (n == 0) {
        sectionDirectory[walk.entry].count = 0;
        showBlueMessage(tr("There aren't any page to bin!"), tr("Warning"));
        return;
    }
    sectionDirectory[walk.entry].count = uint32_t(n);
    appendLog(QStringLiteral("Page_Number:") + QString::number(n));

    // One list per page, also for those whose file gives nothing, so that table entry i belongs to
    // page i.
    QVector<QVector<int>> lengths(n);
    QByteArray pagesData;
    for (int i = 0; i < n; ++i) {
        setRotatePageSize(i);
        appendLog(QString());
        appendLog(QStringLiteral("Page ") + QString::number(i) + QStringLiteral(" backImageW.H = ")
                  + QString::number(rotatePanelWidth) + QStringLiteral(", ") + QString::number(rotatePanelHeight));
        const QString heading = QStringLiteral("Page") + QString::number(i) + QStringLiteral(":");
        beginCompileErrorPage(i);
        const QString cfg = plugin + names.at(i) + QStringLiteral(".cfg");
        appendLog(QStringLiteral("page_cfg_name: ") + cfg);
        const QStringList lines = readProjectTextFile(cfg);
        if (lines.isEmpty()) continue;
        const QVector<QByteArray> pieces = walk.buildPage(i, lines);
        for (int k = 0; k < pieces.size(); ++k) {
            const int size = pieces.at(k).size();
            // An oversized piece is reported but still appended whole, so the addresses after it
            // count its full length.
            if (size > maxPartBytes)
                reportBuildError(heading + QStringLiteral(" ") + walk.partNames.value(k) + QStringLiteral(" of ")
                                 + QString::number(size) + QStringLiteral(" bytes is over 65535 bytes"));
            lengths[i] << size;
            pagesData += pieces.at(k);
        }
    }
    endCompileErrorPage();
    if (walk.afterPages) walk.afterPages(lengths);

    // The section from the pieces in memory, so that it always matches its table.
    *walk.section = walk.table(lengths, start + uint32_t(walk.tableEntryBytes * n)) + pagesData;
    // The size covers table and pieces: three 12-byte entries and 500 bytes of pieces move the
    // address by 536, to where the next section can begin.
    currentImageAddress += uint32_t(walk.section->size());
    appendLog(QStringLiteral("Make ") + walk.sectionFile);
}

void MainWindow::buildPageParaAllBin()
{
    appendLog(QString());
    appendLog(QStringLiteral("Get page widget data..."));
    // The variable image and the Modbus area come before this section, so sectionDirectory[0] must
    // be set by now. From address 384 the result is 384 + 49152 + 8192 = 57728 with modbusMaster
    // set, and 384 + 65536 + 0 = 65920 without.
    currentImageAddress = sectionDirectory[0].address + uint32_t(variableImageSize) + uint32_t(modbusAreaSize);
    deleteBinAndTmpFiles(projectDir + QStringLiteral("Plugin/"));
    SectionWalk walk;
    walk.entry = 1;
    walk.sectionFile = QStringLiteral("Page_para_all.bin");
    walk.section = &pageParaSection;
    walk.partNames = QStringList{QStringLiteral("display part"), QStringLiteral("touch part")};
    walk.buildPage = [](int i, const QStringList &lines) {
        const PageParts parts = buildPageParts(i, lines);
        return QVector<QByteArray>{parts.display, parts.touch};
    };
    walk.table = pageTable;
    walk.tableEntryBytes = 12;
    walk.afterPages = writeWidgetLengths;
    walkSectionPages(walk);
}

void MainWindow::buildVicePageParaAllBin()
{
    appendLog(QString());
    appendLog(QStringLiteral("Get page widget data..."));
    SectionWalk walk;
    walk.entry = 11;
    walk.sectionFile = QStringLiteral("VicePage_para_all.bin");
    walk.section = &vicePageSection;
    walk.partNames = QStringList{QStringLiteral("vice list")};
    // Each page's range messages under its own heading.
    walk.buildPage = [](int i, const QStringList &lines) { return QVector<QByteArray>{buildViceList(i, lines)}; };
    walk.table = viceTable;
    walk.tableEntryBytes = 6;
    // afterPages is left unset, which the walk checks for, so Widget_length.txt keeps the lengths
    // from the page section.
    walkSectionPages(walk);
}
