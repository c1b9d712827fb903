// The video kind: the video window of a page.
#include "widgets/clocks/video.h"

#include "catalog/propertylabels.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/records/video.h"
#include "foundation/filenames.h"
#include "foundation/foundationstate.h"
#include "foundation/valuenames.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

#include <QCoreApplication>

// Ties one field table to every form a page's video takes: the line of the page file, the property
// table, the canvas label and the flash record. videoFields sets the order of the line and the
// rows of the table, and videoKit works from it with the hooks of videoHooks. videoKind holds the
// editor's rules for the kind and points to videoFunctions, through which the build and export
// functions are reached. Those two functions take a line, not a record, and parse it again through
// video_FromCfgLine, so the clamp in afterRead applies to them as well.
VideoRecord videoEditRecord;

namespace {

constexpr CellEditorSpec videoFileEditor()
{
    // Starts from the picture editor for Video and replaces only the filter, so the rest of the
    // choosing works as it does for pictures.
    CellEditorSpec e = pictureEditor("Video");
    e.filter = "file(*.mp4 *.avi)";
    return e;
}

// The order of the entries is the order of the line, while the row numbers order the table on
// their own: name comes tenth in the line but stands in row 0. Moving an entry changes how saved
// lines are read; changing a row number does not.
const FieldSpec videoHeadFields[] = {
    field<&VideoRecord::parameterAddr>(LineForm::Address).row(1, "parameterAddr"),
    field<&VideoRecord::X>(LineForm::Decimal).row(2, "X"),
    field<&VideoRecord::Y>(LineForm::Decimal).row(3, "Y"),
    field<&VideoRecord::W>(LineForm::Decimal).row(4, "W"),
    field<&VideoRecord::H>(LineForm::Decimal).row(5, "H"),
    field<&VideoRecord::videoID>(LineForm::Text, FieldEnd::CommaOrSemicolon).row(6, "videoID").opens(videoFileEditor()),
    field<&VideoRecord::progress>(LineForm::Decimal).row(7, "progress"),
    field<&VideoRecord::mode>(LineForm::Text, FieldEnd::CommaOrSemicolon).row(8, "mode").opens(OptionMenu::VideoMode),
    field<&VideoRecord::hiddenSwitch>(LineForm::Text, FieldEnd::CommaOrSemicolon).keptWithoutRow(),
    field<&VideoRecord::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
};
const FieldSpec videoTailFields[] = {
    field<&VideoRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon).newerOnly(),
};

// The pairs in rows 9 to 24; a value ends at ";" too, and the last one is
// followed by it.
constexpr std::array<FieldSpec, 2 * videoWriteCount> videoWriteFields()
{
    // Addresses sit at even indexes and values at odd ones, so pair k takes rows 9 + 2k and 10 +
    // 2k; pair 7 gets rows 23 and 24. The loop starts at 1 and steps by 2 to change the values
    // only.
    auto run = writePairFields<&VideoRecord::writeAddr, &VideoRecord::writeAddr_value, videoWriteCount>(9);
    for (size_t i = 1; i < run.size(); i += 2) run[i].end = FieldEnd::CommaOrSemicolon;
    run[run.size() - 1] = run[run.size() - 1].followedBy(';');
    return run;
}

// The lock is a run of its own because the sixteen pair fields stand between it and the name in
// the line.
const auto videoFields = joinFieldRuns(fieldRun(videoHeadFields), videoWriteFields(), fieldRun(videoTailFields));

void afterRead(VideoRecord &r)
{
    // progress is unsigned, so only the upper end needs a check. video_FlashRecord narrows it to
    // one byte and relies on this limit: 300 would otherwise be stored as 44.
    if (r.progress > 100) r.progress = 100;
}

// The placeholder naming the file, drawn at the widget's size; the page
// picture shows no video.
QImage videoPreview(VideoRecord &r, PreviewPurpose purpose, bool *)
{
    // A null image means there is nothing to draw. The test for an empty videoID is the same as in
    // previewCondition, and the two must stay in step.
    if (purpose == PreviewPurpose::PagePicture || r.videoID.isEmpty()) return QImage();
    return kindContext().drawScratchPicture(r.W, r.H, r.videoID);
}

KindHooks<VideoRecord> videoHooks()
{
    KindHooks<VideoRecord> h;
    h.afterRead = afterRead;
    h.restoreText = [](const VideoRecord &r) { return r.name; };
    h.preview = videoPreview;
    h.previewCondition = [](const VideoRecord &r) { return !r.videoID.isEmpty(); };
    return h;
}

// The words the 45-byte parameter block touches.
AddressSpans videoAddressSpans(const VideoRecord &r)
{
    // Uses the same block size that video_FlashRecord hands to putRecordBlock, so the span follows
    // the layout when that changes.
    return {AddressSpan{r.parameterAddr, parameterBlockWords(VideoLayout::blockBytes)}};
}

} // namespace

const KindKit<VideoRecord> videoKit(videoKind, videoEditRecord, videoFields, videoHooks());

namespace {
const KindFunctions videoFunctions = KindRoles<videoKit>()
                                         .flashRecord<video_FlashRecord>()
                                         .addressSpans<videoAddressSpans>()
                                         .variableListRows<video_VariableListRows>()
                                         .functions();
} // namespace

// The placeholder is drawn at W x H, so taking the preview's size on apply leaves the geometry as
// entered. Resizing and redrawing both depend on videoID being set, as the preview itself does.
const WidgetKind videoKind =
    WidgetKind("video", "Video")
        .slotTable(videoCapacity, videoWidgets, videoSelected)
        .limitMessageInInfoBox("New Video id is over the maximum")
        .restoreError("Error Video index:")
        .labelTables(&videoPropertyLabels)
        .roles(&videoFunctions)
        .canvasRules(CanvasRules()
                         .selection(PreviewRule::Scratch, LockedLook::FrameOnly)
                         .click(PreviewRule::None)
                         .selectedByCorner())
        .compiled(KindBuild::display(9))
        .resizeRules(ResizeRules(ResizeRule::Sized).from(ResizeSource::Scratch).whileSet("videoID"))
        .applyRules(ApplyRules().redraws(PreviewRule::IfCondition).takesPreviewSize())
        .withoutSerialCommandRows();

void video_FromParaTable(QStandardItemModel &model, QStringList &lines)
{
    videoKit.applyParaTable(model, lines);
}

int video_FlashRecord(RecordWriter &out, const QString &line)
{
    using L = VideoLayout;
    const VideoRecord r = video_FromCfgLine(line);
    const ScreenCorners at = screenCorners(QRect(r.X, r.Y, r.W, r.H));
    // The record is built in a buffer of its own because its bytes are needed twice: whole in the
    // display record, and again as the source of the parameter block.
    QByteArray record;
    RecordWriter bytes(record, L::size);
    putDisplayHead(bytes, L::code, r.parameterAddr, DisplayHead::lengthOf(L::size));
    bytes.put(L::videoNumber, iconNumberOf(r.videoID));
    bytes.put(L::x1, at.x1).put(L::y1, at.y1).put(L::x2, at.x2).put(L::y2, at.y2);
    bytes.put(L::mode, uint8_t(videoModeIndex(r.mode))).put(L::progress, uint8_t(r.progress));
    // Pairs not in use are written too, with their 0xFFFF, so the record keeps its fixed size.
    for (int k = 0; k < L::writeCount; ++k)
        bytes.put(L::writeAddress(k), r.writeAddr[size_t(k)]).put(L::writeValue(k), r.writeAddr_value[size_t(k)]);
    out.bytes(record);
    // The record is already in out here, so the checks that follow only report and do not hold it
    // back. An empty videoID gets the first message alone, since the folder is searched only for a
    // name that is set.
    reportChipWithout(r.objectName, mediaFileChipPosition, QCoreApplication::translate("MainWindow", "video"));
    // The module plays the clip from the project's Video folder.
    if (r.videoID.isEmpty())
        reportCompileProblem(r.objectName, QCoreApplication::translate("MainWindow", ": no clip is chosen (videoID)"));
    else if (findFileInFolder(projectDir + QStringLiteral("Video/"), r.videoID).isEmpty())
        reportCompileProblem(
            r.objectName, QCoreApplication::translate("MainWindow", ": the clip Video/%1 is missing").arg(r.videoID));
    // The block takes its bytes from the finished record, so this must come after the last put
    // into it.
    putRecordBlock(r.objectName, r.parameterAddr, DisplayHead::lengthOf(L::size), record, L::blockBytes,
                   ": video parameterAddr + datas are more than Max value");
    return L::size;
}

void video_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &)
{
    const VideoRecord r = video_FromCfgLine(line);
    // The last cell is fixed text and does not follow VideoLayout::blockBytes; a change of the
    // block's size has to be made here as well.
    displayRows << variableListRow(pagePosition, r.objectName, r.name,
                                   {blankCell, blankCell, hexCell(r.parameterAddr), QStringLiteral("46")});
}
