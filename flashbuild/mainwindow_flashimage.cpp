#include "exports/exportstate.h"
#include "flashbuild/buildstate.h"
#include "flashbuild/buildsteps.h"
#include "flashbuild/imageassembly.h"
#include "flashbuild/imagesink.h"
#include "flashbuild/needleframes.h"
#include "flashbuild/picturework.h"
#include "flashbuild/regionfiles.h"
#include "flashbuild/regions.h"
#include "foundation/edition.h"
#include "foundation/fileutil.h"
#include "foundation/filewrite.h"
#include "foundation/foundationstate.h"
#include "foundation/log.h"
#include "foundation/messagebox.h"
#include "foundation/resourcelists.h"
#include "mainwindow/mainwindow.h"
#include "project/autosave.h"
#include "project/configblock.h"
#include "project/dialogprojectsetting.h"
#include "project/pagefile.h"
#include "project/projectstate.h"
#include "resources/dialogmaterialaddr.h"
#include "resources/dialogtime.h"
#include "resources/dialogtimeform.h"
#include "resources/materialmap.h"
#include "widgets/kinds.h"
#include "widgets/linememo.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

const QString dateFormat = QStringLiteral("yyyy/MM/dd hh:mm:ss");

// One region step: its builder and the one of chip position 3.
struct RegionStep {
    int kind;
    void (MainWindow::*builder)();
    void (MainWindow::*chip3Builder)();
};

// Chip position 3 has its own builders for the GIF, picture and icon
// regions and shares the others.
const RegionStep regionSteps[materialKindCount] = {
    {MaterialFont, &MainWindow::buildFontAllBin, &MainWindow::buildFontAllBin},
    {MaterialMultiLanguage, &MainWindow::buildMultiLanguageBin, &MainWindow::buildMultiLanguageBin},
    {MaterialWav, &MainWindow::buildWavAllBin, &MainWindow::buildWavAllBin},
    {MaterialGif, &MainWindow::buildGifAllBin, &MainWindow::buildGifAllBinLegacy},
    {MaterialImage, &MainWindow::buildPictureAllBin, &MainWindow::buildPictureAllBinLegacy},
    {MaterialIcon, &MainWindow::buildIconAllBin, &MainWindow::buildIconAllBinLegacy},
    {MaterialText, &MainWindow::buildConstantParaAllBin, &MainWindow::buildConstantParaAllBin},
};

// The size a region builder returned, as the build takes it.
void placeRegion(Dialogmaterialaddr *dialog, int kind, int size)
{
    if (size < 0) return;
    currentImageAddress += uint32_t(size);
    materialRegions[kind].currentSize = QString::number(size);
    if (dialog) dialog->setCurrentSize(kind, size);
}

// A region builder's run into the image of the running build; outside a
// build (a builder called on its own) into a buffer no one reads.
void buildIntoImage(Dialogmaterialaddr *dialog, int kind, const std::function<int(ImageSink &)> &build)
{
    RegionBuffer outside;
    placeRegion(dialog, kind, build(buildImage ? *buildImage : outside));
}

// The picture and icon regions' pictures start decoding on the build's
// threads, beside the page steps and the regions before them: they read the
// picture files, the settings and, for the icons' formats, the pages' lines
// as the needle step read them. Their builders check that they would make
// the same jobs.
void startRegionPicturesAhead(const QStringList &pageNames, RegionForm form)
{
    // One thread makes each picture in its turn: nothing to start.
    if (pictureThreads() == 1) return;
    startPictureRegionAhead(form);
    QVector<QStringList> pages;
    for (const QString &name : pageNames) {
        QStringList lines;
        keptPageLines(projectDir + QStringLiteral("Plugin/") + name + QStringLiteral(".cfg"), &lines);
        pages << lines;
    }
    startIconRegionAhead(pages, form);
}

// The files beside the image that were not written: problems of the build
// (the image does not depend on them).
void countUnwritten(QStringList &unwritten)
{
    for (const QString &line : qAsConst(unwritten)) addCompileProblem(line);
    unwritten.clear();
}

// An export that names the files it could not write, with those counted.
void exportCounted(const std::function<void(QStringList *)> &exportFiles)
{
    QStringList unwritten;
    exportFiles(&unwritten);
    countUnwritten(unwritten);
}

// A step of the build that reads only the pages and the settings, run
// ahead of its place while the pictures decode (or at its place, when it
// must not run ahead): what it says is heard at its place.
class StepAhead {
public:
    StepAhead(bool ahead, std::function<void()> step) : step(std::move(step))
    {
        if (!ahead) return;
        lines = std::make_unique<HeldBuildLines>();
        this->step();
        lines->stop();
    }
    void atItsPlace()
    {
        if (lines) lines->say();
        else step();
    }

private:
    std::function<void()> step;
    std::unique_ptr<HeldBuildLines> lines;
};

} // namespace

void MainWindow::buildFontAllBin()
{
    buildIntoImage(materialAddrDialog, MaterialFont,
                   [this](ImageSink &out) { return buildFontRegion(currentImageAddress, pageNameList(), out); });
}

void MainWindow::buildMultiLanguageBin()
{
    buildIntoImage(materialAddrDialog, MaterialMultiLanguage, [this](ImageSink &out) {
        return buildMultiLanguageRegion(currentImageAddress, pageNameList(),
                                        settingsFieldNumber(buildSettings.languageNum), out);
    });
}

void MainWindow::buildWavAllBin()
{
    buildIntoImage(materialAddrDialog, MaterialWav,
                   [](ImageSink &out) { return buildSoundRegion(currentImageAddress, out); });
}

void MainWindow::buildGifAllBin()
{
    buildIntoImage(materialAddrDialog, MaterialGif,
                   [this](ImageSink &out) { return buildGifRegion(currentImageAddress, pageNameList(), out); });
}

void MainWindow::buildPictureAllBin()
{
    buildIntoImage(materialAddrDialog, MaterialImage,
                   [](ImageSink &out) { return buildPictureRegion(currentImageAddress, out); });
}

void MainWindow::buildIconAllBin()
{
    buildIntoImage(materialAddrDialog, MaterialIcon,
                   [this](ImageSink &out) { return buildIconRegion(currentImageAddress, pageNameList(), out); });
}

void MainWindow::buildGifAllBinLegacy()
{
    buildIntoImage(materialAddrDialog, MaterialGif, [this](ImageSink &out) {
        return buildGifRegion(currentImageAddress, pageNameList(), out, RegionForm::Chip3);
    });
}

void MainWindow::buildPictureAllBinLegacy()
{
    buildIntoImage(materialAddrDialog, MaterialImage,
                   [](ImageSink &out) { return buildPictureRegion(currentImageAddress, out, RegionForm::Chip3); });
}

void MainWindow::buildIconAllBinLegacy()
{
    buildIntoImage(materialAddrDialog, MaterialIcon, [this](ImageSink &out) {
        return buildIconRegion(currentImageAddress, pageNameList(), out, RegionForm::Chip3);
    });
}

void MainWindow::buildConstantParaAllBin()
{
    int languages = settingsFieldNumber(buildSettings.languageNum);
    if (languages < 1) {
        appendLog(QStringLiteral("Language count \"") + buildSettings.languageNum + QStringLiteral("\" counts as 1"));
        languages = 1;
    }
    listFontFiles();
    buildIntoImage(materialAddrDialog, MaterialText, [languages](ImageSink &out) {
        return buildTextRegion(currentImageAddress, std::min(languages, 32), out);
    });
}

void MainWindow::on_actionMake_bin_triggered()
{
    if (currentPageIndex < 0 || buildRunning) return;
    // The build reads the saved pages; its boxes must not let the auto-save in.
    const AutoSaveHold hold;
    makeFlashImage(saveAll());
}

void MainWindow::makeFlashImage(bool pagesSaved)
{
    if (buildRunning) return;
    buildRunning = true;
    // Step 1.
    if (autoSaveTimer) autoSaveTimer->stop();
    startCompileErrorLog();
    ui->textEdit->clear();
    appendLog(buildClock().toString(dateFormat));
    appendLog(QStringLiteral("Start to make bin..."));
    // The pages the image is built of are not those the canvas shows.
    if (!pagesSaved) addCompileProblem(tr("Not every file was saved: the image is built from the files as they were"));
    currentImageAddress = 0;
    // An earlier project's entries must not survive a step that writes none.
    sectionDirectory = SectionDirectory{};
    letBuildEventsRun();

    // Step 2.
    for (const char *folder :
         {"Picture", "FontBin", "Gif", "Icon", "Music", "Plugin", "Video", "WavBin", "MultiLanguage"})
        if (!dirExists(projectDir + QLatin1String(folder))) QDir(projectDir).mkdir(QLatin1String(folder));

    // Steps 3 to 5.
    const bool fixedStamp = dialogTime && dialogTime->ui->checkBox_Time->isChecked();
    compileDateTime = fixedStamp ? dialogTime->compileTimeStamp() : buildClock();
    buildSettings = projectSettingDialog ? projectSettingDialog->settings() : ProjectSettings();
    buildSettings.compileDateTime = compileDateTime;
    modbusAreaSize = buildSettings.modbusMaster ? 8192 : 0;
    variableImageSize = buildSettings.modbusMaster ? 49152 : 65536;
    byteSwap = buildSettings.byteSwap ? 1 : 0;

    // From here on each page file is read once: the pairing writes back what
    // every later step reads.
    const PageFileScope pageFiles;
    // And each widget line is read once, for all the steps that read it.
    const LineMemoScope records;

    // Steps 6 and 7.
    iconFileList = listImageFiles(projectDir + QStringLiteral("Icon/"));
    buildNeedleFrames(pageNameList());
    buildConfigBlock(buildSettings);
    startRegionPicturesAhead(pageNameList(), buildSettings.chipPosition == 3 ? RegionForm::Chip3 : RegionForm::Regular);
    letBuildEventsRun();

    // Step 8.
    QByteArray pinyin;
    if (buildSettings.gbkCode) {
        pinyin = pinyinTable();
        if (pinyin.isEmpty()) {
            reportBuildError(QStringLiteral("The pinyin table is missing"));
            pinyin = QByteArray(pinyinTableBytes, '\0');
        }
        setSectionEntry(8, pinyinTableAddress, pinyinTableBytes);
        sectionDirectory[0].address = pinyinTableAddress + pinyinTableBytes;
        flashBlockKB = 256;
    } else {
        setSectionEntry(8, 0, 0);
        sectionDirectory[0].address = 384;
        flashBlockKB = 128;
    }

    // Steps 9 and 10.
    variableImage.fill('\0', variableImageBytes);
    runPageSteps(*this);
    emit SaveCommandList();
    if (buildSettings.modbusMaster) {
        compileCommandList();
        if (!QFile::exists(projectDir + QStringLiteral("command.list")))
            reportBuildError(QStringLiteral("command.list was not compiled"));
    } else {
        setSectionEntry(9, 0xFFFFFFFFu, 0);
    }
    letBuildEventsRun();

    // Steps 13, 17 and 19's exports, ahead. Without pages the C header's box
    // keeps its place among the build's boxes.
    const bool ahead = !pageNameList().isEmpty();
    StepAhead cHeader(ahead, [this] { exportCounted([this](QStringList *unwritten) { exportCHeader(unwritten); }); });
    StepAhead variableLists(
        ahead, [this] { exportCounted([this](QStringList *unwritten) { exportVariableCsv(unwritten); }); });
    // The old list goes only when the new one takes its place.
    StepAhead serialCommands(
        ahead, [this] { exportCounted([this](QStringList *unwritten) { exportSerialPortCommands(unwritten); }); });
    letBuildEventsRun();

    // Steps 11 and 12, with the assembly of step 14 as the regions come: the
    // image holds room for its header, then the page sections, then each
    // region as its builder makes it.
    const QString tmpPath = projectDir + QStringLiteral("Serivox_Flash.tmp");
    const QString binPath = projectDir + QStringLiteral("Serivox_Flash.bin");
    QFile::remove(projectDir + QStringLiteral("Serivox_Flash.uibin"));
    // While the pictures take several threads, the build's thread leaves the
    // writing to one of its own.
    ImageFile image(tmpPath, pictureThreads() > 1);
    buildImage = &image;
    const qint64 headerAt = image.reserve(imageHeaderBytes(pinyin));
    image.append(pageParaSection);
    image.append(vicePageSection);
    if (materialAddrDialog) materialAddrDialog->prepareAddrInfo();
    else prepareMaterialMap();
    currentImageAddress = uint32_t(firstMaterialStart(int32_t(currentImageAddress)));
    if (fontRegionStart > 0) image.appendFiller(fontRegionStart - image.size());
    for (const RegionStep &step : regionSteps) {
        materialRegions[step.kind].startAddr = QString::number(currentImageAddress);
        if (materialAddrDialog) materialAddrDialog->setStartAddr(step.kind, int32_t(currentImageAddress));
        (this->*(buildSettings.chipPosition == 3 ? step.chip3Builder : step.builder))();
        const int32_t end =
            placeMaterialRegionEnd(step.kind, int32_t(currentImageAddress), flashSizeOfIndex(buildSettings.flashSize));
        if (end > int32_t(currentImageAddress)) currentImageAddress = uint32_t(end);
        regionFiller[step.kind] = std::max(regionFiller[step.kind], 0);
        image.appendFiller(regionFiller[step.kind]);
        letBuildEventsRun();
    }
    buildImage = nullptr;
    dropStartedPictures();
    // Every address the tables hold counts on this.
    if (image.size() != qint64(currentImageAddress))
        reportBuildError(QStringLiteral("Serivox_Flash.tmp holds ") + QString::number(image.size())
                         + QStringLiteral(" bytes where the regions end at ") + QString::number(currentImageAddress));

    // Steps 13 and 14. A file beside the image that is not written is a
    // problem of the build; the image does not depend on it.
    QStringList unwritten;
    cHeader.atItsPlace();
    image.fill(headerAt, imageHeader(pinyin));
    if (materialAddrDialog) materialAddrDialog->saveAddrInfo(&unwritten);
    countUnwritten(unwritten);
    appendLog(QString());
    appendLog(QStringLiteral("Make Serivox_Flash.bin"));

    // Step 15.
    const int64_t imageSize = image.size();
    const int64_t flashSize = flashSizeOfIndex(buildSettings.flashSize);
    if (imageSize > flashSize) {
        // The image is written all the same; the final box counts it.
        addCompileProblem(QStringLiteral("Flash max size ") + QString::number(flashSize)
                          + QStringLiteral(" < bin size ") + QString::number(imageSize));
        showBlueMessage(tr("Serivox_Flash.bin is over spi flash!"), tr("Warning"));
    }

    // Steps 16 and 17: the trailer from the CRC taken while the image was
    // written; on the disk, the file takes the image's name.
    // An image that was not made leaves the one of an earlier build as it
    // was; the final box says that this one was not made.
    const bool whole = image.commit(trailerOffset, binPath);
    if (!whole) reportBuildError(QStringLiteral("Serivox_Flash.bin was not made"));
    else if (!writeCurrentBinPath(binPath)) reportBuildError(QStringLiteral("Fail to write currentbin_path.ini"));
    writeMakeLogs(projectDir + QStringLiteral("Make_info.txt"), ui->textEdit->toPlainText(), &unwritten);
    countUnwritten(unwritten);
    const QString errorLogPath = projectDir + QStringLiteral("Make_error_info.txt");
    const bool errorLogWritten = writeMakeLogs(errorLogPath, compileErrorLog, &unwritten);
    countUnwritten(unwritten);
    const QString errorLogAsWritten = compileErrorLog;
    variableLists.atItsPlace();
    appendLog(QStringLiteral("Generate \"Serivox_Flash.bin\" file on ") + buildClock().toString(dateFormat));

    // Step 18.
    deleteBinAndTmpFiles(projectDir + QStringLiteral("Plugin/"));
    QFile::remove(projectDir + QStringLiteral("FontBin/Font_all.bin"));
    QFile::remove(projectDir + QStringLiteral("WavBin/Wav_all.bin"));
    for (const char *folder : {"Gif/", "Picture/", "Icon/"}) deleteBinAndTmpFiles(projectDir + QLatin1String(folder));

    // Step 19: the serial command list, in the older edition as a workbook.
    serialCommands.atItsPlace();
    if (isOlderEdition()) exportSerialCommandsWorkbook(&unwritten);
    countUnwritten(unwritten);
    // What went wrong after the error log was written goes into it too.
    if (errorLogWritten && compileErrorLog != errorLogAsWritten) {
        writeMakeLogs(errorLogPath, compileErrorLog, &unwritten);
        countUnwritten(unwritten);
    }

    // Step 20.
    if (!whole) showBlueMessage(tr("Serivox_Flash.bin was not made"), tr("Warning"));
    else if (buildErrorCount > 0)
        showBlueMessage(tr("Serivox_Flash.bin is incomplete: see Make_error_info.txt"), tr("Warning"));
    else if (compileProblemCount == 1)
        showBlueMessage(tr("Serivox_Flash.bin is ready! 1 problem: see Make_error_info.txt"), tr("Note"));
    else if (compileProblemCount > 1)
        showBlueMessage(tr("Serivox_Flash.bin is ready! %1 problems: see Make_error_info.txt").arg(compileProblemCount),
                        tr("Note"));
    else showBlueMessage(tr("Serivox_Flash.bin is ready!"), tr("Note"));

    // Step 21.
    if (QFileInfo(projectDir + QStringLiteral("backup.txt")).isFile())
        QFile::remove(projectDir + QStringLiteral("backup.txt"));
    if (autoSaveTimer && autoSaveIndex == 1) autoSaveTimer->start(5000);
    buildRunning = false;
}
