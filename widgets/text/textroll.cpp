// The textroll kind: scrolling texts.
#include "widgets/text/textroll.h"

#include "catalog/propertylabels.h"
#include "exports/serialcommand.h"
#include "exports/variablerows.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/hextext.h"
#include "foundation/common/records/textroll.h"
#include "foundation/fontbin.h"
#include "foundation/foundationstate.h"
#include "foundation/valuenames.h"
#include "widgets/slottables.h"
#include "widgets/text/fonttext.h"

#include <QPainter>
#include <algorithm>

// Reads a scrolling text's page-file line into a record and makes from it the preview picture, the
// flash bytes and the export row. The field table and hooks go to the shared kit, which uses them
// for reading, editing and applying. The flash and export functions parse the line anew, so the
// limits of afterRead hold in both, while the preview takes the record it is handed. Glyph size
// and encoding have two sources: the font file when a widget is made or edited, the build's font
// table when its record is written.
TextrollRecord textrollEditRecord;

namespace {

// --- Field table: the line's 22 fields in order --------------------------

const FieldSpec textrollFields[] = {
    field<&TextrollRecord::writeAddr>(LineForm::Hex4).row(2, "writeAddr"),
    field<&TextrollRecord::X>(LineForm::Decimal).row(3, "X"),
    field<&TextrollRecord::Y>(LineForm::Decimal).row(4, "Y"),
    field<&TextrollRecord::W>(LineForm::Decimal).row(5, "W"),
    field<&TextrollRecord::H>(LineForm::Decimal).row(6, "H"),
    field<&TextrollRecord::wordLength>(LineForm::Decimal).row(7, "wordLength"),
    field<&TextrollRecord::fontWidth>(LineForm::Decimal).row(8, "fontWidth"),
    field<&TextrollRecord::fontHeight>(LineForm::Decimal).row(9, "fontHeight"),
    field<&TextrollRecord::fontID>(LineForm::Decimal).row(10, "fontID", Shown::FontFile).opens(CellEditor::Font),
    field<&TextrollRecord::encoding>(LineForm::Decimal).wordRow(11, "encoding", encodingNames),
    field<&TextrollRecord::fontColor>(LineForm::Colour).row(12, "fontColor").opensColour("Select TextRoll Color"),
    field<&TextrollRecord::backgroundColor>(LineForm::Colour)
        .row(13, "backgroundColor")
        .opensColour("Select TextRoll Color"),
    field<&TextrollRecord::trailingSpace>(LineForm::WholeDecimal).row(14, "trailingSpace"),
    field<&TextrollRecord::interval>(LineForm::WholeDecimal).row(15, "interval"),
    field<&TextrollRecord::alignment>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(16, "alignment")
        .opensAlignments(3),
    field<&TextrollRecord::scrollMode>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(17, "scrollMode")
        .opens(OptionMenu::EnableDisable),
    field<&TextrollRecord::defaultText>(LineForm::HexText, FieldEnd::CommaOrSemicolon)
        .row(18, "defaultText", Shown::DecodedText)
        .opensLanguageEditorWhile(fieldIsOne<&TextrollRecord::multiLanguage>),
    field<&TextrollRecord::transparency>(LineForm::Text, FieldEnd::CommaOrSemicolon)
        .row(19, "transparency")
        .opens(OptionMenu::EnableDisable),
    field<&TextrollRecord::parameterAddr>(LineForm::Address, FieldEnd::CommaOrSemicolon).row(1, "parameterAddr"),
    field<&TextrollRecord::name>(LineForm::Name, FieldEnd::CommaOrSemicolon).row(0, "name"),
    field<&TextrollRecord::multiLanguage>(LineForm::Decimal, FieldEnd::CommaOrSemicolon)
        .wordRow(20, "multi-language", enableWords)
        .opens(OptionMenu::EnableDisable),
    field<&TextrollRecord::lock>(LineForm::Lock, FieldEnd::CommaOrSemicolon),
};

// The module steps at most every 255 ticks; the gap is never wider than the window.
constexpr uint16_t longestInterval = 255;

// --- Specials ---------------------------------------------------------------

void afterRead(TextrollRecord &r)
{
    // Code 6 itself passes; a line that says 9 becomes FontNone.
    if (r.encoding > 6) r.encoding = FontNone;
    // With W 200 a trailingSpace of 300 becomes 200, and with W 0 it becomes 0. The cast compares
    // W as an unsigned number, so a W of -1 counts as 65535.
    if (r.trailingSpace > uint16_t(r.W)) r.trailingSpace = uint16_t(r.W);
    // The flash record keeps interval in one byte: without this limit 300 would be written as 44,
    // a much faster scroll.
    if (r.interval > longestInterval) r.interval = longestInterval;
    // Only an exact 1 switches the language texts on, so a 2 reads as off. The places that ask for
    // the flag compare it with 1.
    r.multiLanguage = r.multiLanguage == 1 ? 1 : 0;
}

void newDefaults(TextrollRecord &r, const QVariant &)
{
    // The words taken equal the record's default wordLength of 32, which keeps the next new
    // widget's variable clear of this one; change the two together.
    r.writeAddr = takeWriteAddress(textrollAddressWords);
    // Needs objectName to be filled in before the hook runs, otherwise the new widget starts with
    // an empty text.
    r.defaultText = r.objectName;
}

// The size and encoding of the font file, for New, the read-back and
// showing the parameters alike; a font id without a file keeps the typed
// size and has no encoding (false).
bool takeFontFile(TextrollRecord &r)
{
    // On success the size and encoding fields are replaced by the font file's, whatever the
    // designer typed into them.
    if (kit::takeFontFile<&TextrollRecord::fontID, &TextrollRecord::fontWidth, &TextrollRecord::fontHeight,
                          &TextrollRecord::encoding>(r))
        return true;
    // The old code belonged to another font. Left standing, it would still reach the export row
    // and choose the text mode of the serial command.
    r.encoding = FontNone;
    return false;
}

// takeFontFile is hooked in twice: as the font source, where its result is passed on, and as
// derive, where the result is dropped because a missing file already shows as FontNone in the
// record. The preview ignores its purpose, so the canvas and the page picture get the same
// drawing.
KindHooks<TextrollRecord> textrollHooks()
{
    KindHooks<TextrollRecord> h;
    h.afterRead = afterRead;
    h.newDefaults = newDefaults;
    h.restoreText = [](const TextrollRecord &r) { return r.defaultText; };
    h.preview = [](TextrollRecord &r, PreviewPurpose, bool *) { return textroll_Paint(r); };
    h.fontFromFile = takeFontFile;
    h.derive = [](TextrollRecord &r) { takeFontFile(r); };
    return h;
}

LanguageTextUse textrollLanguageTextUse(const TextrollRecord &r)
{
    return {r.multiLanguage == 1, r.slot, r.writeAddr, r.wordLength, r.fontID};
}

// The parameter block's 29 bytes touch 15 words; the text its wordLength.
AddressSpans textrollAddressSpans(const TextrollRecord &r)
{
    return {AddressSpan{r.parameterAddr, parameterBlockWords(TextrollLayout::blockBytes)},
            AddressSpan{r.writeAddr, r.wordLength}};
}

// The serial command list: the default text in the bytes its font's
// encoding gives the image.
SerialCommandCalls textrollSerialCommandRows(int page, const TextrollRecord &r)
{
    // Uses the encoding stored in the line, not the one of the build's font table that
    // textroll_FlashRecord asks for.
    return {serialCommandCall(page, r, r.defaultText, r.writeAddr, SerialText, serialTextModeOfEncoding(r.encoding))};
}

} // namespace

// --- Kit and row --------------------------------------------------------------

const KindKit<TextrollRecord> textrollKit(textrollKind, textrollEditRecord, textrollFields, textrollHooks());

namespace {
const KindFunctions textrollFunctions = KindRoles<textrollKit>()
                                            .fontUse<kit::fontIdUseOf<&TextrollRecord::fontID>>()
                                            .languageTextUse<textrollLanguageTextUse>()
                                            .defaultText<&TextrollRecord::defaultText>()
                                            .flashRecord<textroll_FlashRecord>()
                                            // The text's variable moves to the first address.
                                            .pasteVariable<&TextrollRecord::writeAddr, &TextrollRecord::wordLength>()
                                            .addressSpans<textrollAddressSpans>()
                                            .variableListRows<textroll_VariableListRows>()
                                            .headerAddress<&TextrollRecord::writeAddr>()
                                            .serialCommandRows<textrollSerialCommandRows>()
                                            .functions();
} // namespace

// The kit above is handed this object before its definition is reached. Dynamic initialisation
// within one source file runs in order of definition, so the kit's constructor may keep a
// reference to the kind but must not count on its contents.
const WidgetKind textrollKind = WidgetKind("textroll", "TextRoll")
                                    .slotTable(textrollCapacity, textrollWidgets, textrollSelected)
                                    .takesAddressWords(textrollAddressWords)
                                    .limitMessage("New Textroll id is over the maximum")
                                    .restoreError("Error Textroll index:")
                                    .readerBound(longFieldBound)
                                    .labelTables(&textrollPropertyLabels)
                                    .roles(&textrollFunctions)
                                    .canvasRules(paintedCanvas)
                                    .compiled(KindBuild::display(9))
                                    .resizeRules(ResizeRules(ResizeRule::PaintKeepsSize))
                                    .applyRules(ApplyRules().redraws(PreviewRule::Always))
                                    .headerDefine("_TEXTROLL_PAGE")
                                    .keepsLanguageTexts();

void textroll_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &)
{
    const TextrollRecord r = textroll_FromCfgLine(line);
    // The block size comes from the same layout constant that textroll_FlashRecord writes the
    // block with, so row and flash change together.
    displayRows << variableListRow(pagePosition, r.objectName, r.name,
                                   {hexCell(r.writeAddr), toDecimalText(r.wordLength), hexCell(r.parameterAddr),
                                    toDecimalText(TextrollLayout::blockBytes), toDecimalText(r.encoding)});
}

// --- Preview ----------------------------------------------------------------

QImage textroll_Paint(const TextrollRecord &r)
{
    const QString font = fontFileOfId(QString::number(r.fontID));
    QImage preview = blankPreview(r.W, r.H);
    // Leaving before the fill is what keeps a widget without a font transparent, and a null image
    // must not reach the painter below.
    if (font.isEmpty() || preview.isNull()) return preview;
    // The mask keeps the 24 colour bits and the 0xFF on top makes them opaque.
    if (r.transparency == QLatin1String("Disable"))
        preview.fill(QColor::fromRgb(QRgb(0xFF000000u | (r.backgroundColor & 0xFFFFFF))));

    // One row, as the module's strip: the text is never wrapped; what lies
    // past W is what the scrolling brings in later.
    FontTextLines lines;
    // Rendered up to previewSideLimit wide instead of W, because the full text width is needed
    // below: cut at W, a text that is too long would look as if it fitted.
    const QImage text = renderFontText(previewSideLimit, r.H, 0, r.defaultText,
                                       projectDir + QStringLiteral("FontBin/") + font, r.fontColor, &lines);
    if (text.isNull() || lines.lineHeight <= 0) return preview;
    // The text's width as the module measures it (a space with its
    // spacing); a text that scrolls stands at the start of its strip.
    const int alignment = horizontalAlignmentIndex(r.alignment);
    const int64_t width = text.width();
    int x = 0;
    // With W 200 and trailingSpace 64, a text 136 wide still stands (136 + 64 = 200), while one of
    // 137 starts at x 0 as a scrolling text does.
    if (r.scrollMode != QLatin1String("Enable") && width + r.trailingSpace <= r.W) {
        // The trailing space only decides whether the text stands, not where: 100 pixels in W 200
        // go to x 50 in the middle and to x 100 at the right.
        if (alignment == 1) x = int((r.W - width) / 2);
        else if (alignment == 2) x = int(r.W - width);
    }
    // The module's text row, the division cut toward zero; a row that
    // would reach below the box is not drawn.
    const int gh = lines.lineHeight;
    // With H 40 and glyph height 24 the row is 15 / 2 = 7. With H 24 it is -1 / 2 = 0, so a text
    // exactly as high as its box still fits; rounding down would move it to -1.
    const int y = (r.H - 1 - gh) / 2;
    // For a glyph height of 24, H 23 gives row -1 and ends at 23, so it is drawn with its top
    // pixel row cut off; H 22 also gives -1 but ends at 23, below the box, and only the background
    // remains.
    if (y + gh > r.H) return preview;
    QPainter p(&preview);
    // The source is limited to W and to one line height. A standing text is no wider than W, so
    // its shifted x cannot push it past the right edge.
    p.drawImage(QPoint(x, y), text, QRect(0, 0, int(std::min<int64_t>(width, r.W)), gh));
    return preview;
}

// --- Flash record -------------------------------------------------------------

int textroll_FlashRecord(RecordWriter &out, const QString &line)
{
    using L = TextrollLayout;
    const TextrollRecord r = textroll_FromCfgLine(line);
    const BuildFont font = buildFontOf(r.fontID);
    // An unknown font is only reported; the record is still written with the values buildFontOf
    // returned, so its length does not change.
    if (!font.known) reportCompileProblem(r.objectName, QStringLiteral(": fontlib id is more than max value"));

    // Built in a buffer of its own because the same bytes are needed twice: appended to the output
    // and copied into the parameter block.
    QByteArray record;
    RecordWriter recordOut(record, L::size);
    putDisplayHead(recordOut, L::code, r.parameterAddr, DisplayHead::lengthOf(L::size));
    const ScreenCorners c = screenCorners(QRect(r.X, r.Y, r.W, r.H));
    recordOut.put(L::writeAddr, r.writeAddr);
    recordOut.put(L::x1, c.x1).put(L::y1, c.y1).put(L::x2, c.x2).put(L::y2, c.y2);
    recordOut.put(L::wordLength, r.wordLength).put(L::fontID, r.fontID);
    // Taken from the build's font table, not from the line, whose fontWidth, fontHeight and
    // encoding may have been typed or date from an earlier font file.
    recordOut.put(L::fontWidth, font.width).put(L::fontHeight, font.height).put(L::encoding, font.encoding);
    recordOut.put(L::alignment, uint8_t(horizontalAlignmentIndex(r.alignment)));
    recordOut.put(L::scrollMode, uint8_t(r.scrollMode == QLatin1String("Enable") ? 1 : 0));
    // The cast to one byte loses nothing because afterRead holds interval at 255 or less.
    recordOut.put(L::fontColor, flashColour(r.fontColor)).put(L::interval, uint8_t(r.interval));
    recordOut.put(L::backgroundColor, flashColour(r.backgroundColor)).put(L::trailingSpace, r.trailingSpace);
    // The flag is inverted: "Enable" writes 0, and any other text writes 1.
    recordOut.put(L::transparency, uint8_t(r.transparency == QLatin1String("Enable") ? 0 : 1));
    out.bytes(record);

    // The text stays inside its own words: the variables after it are another widget's.
    bool cut = false;
    // Encoded with the build font's code, the same one written into the record, so the text and
    // its encoding byte agree. A wordLength of 32 leaves room for 64 bytes.
    const QByteArray text = variableTextBytes(r.defaultText, font.encoding, r.wordLength, &cut);
    if (cut) reportCompileProblem(r.objectName, QStringLiteral(": text is longer than wordLength"));
    // A shortened text is still written; the message about the cut does not stop it.
    if (!putVariableText(r.writeAddr, text))
        reportCompileProblem(r.objectName, QStringLiteral(":  more than Max value"));
    putRecordBlock(r.objectName, r.parameterAddr, uint8_t(L::blockBytes), record, L::blockBytes,
                   ": Textroll parameterAddr + datas are more than Max value");
    // The full size is returned even after a reported problem, since the record was appended
    // before the text and the block were tried.
    return L::size;
}
