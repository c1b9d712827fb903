// The textroll kind: scrolling texts.
#include "catalog/propertylabels.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"

// The kind's row; its roles join it when the kind lands.
extern const WidgetKind textrollKind;
const WidgetKind textrollKind = WidgetKind("textroll", "TextRoll")
                                    .slotTable(textrollCapacity, textrollWidgets, textrollSelected)
                                    .takesAddressWords(32)
                                    .limitMessage("New Textroll id is over the maximum")
                                    .restoreError("Error Textroll index:")
                                    .readerBound(longFieldBound)
                                    .labelTables(&textrollPropertyLabels)
                                    .canvasRules(paintedCanvas)
                                    .compiled(KindBuild::display(9))
                                    .resizeRules(ResizeRules(ResizeRule::PaintKeepsSize))
                                    .headerDefine("_TEXTROLL_PAGE")
                                    .keepsLanguageTexts();
