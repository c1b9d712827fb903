/*
 * Shows the global material map, materialRegions and materialSwitchOn, as one row of fields per
 * material kind and keeps it in step with Addr_Info.txt. The map holds the data and the fields
 * mirror it: operations change the map and then refresh the fields, while reserve fields and the
 * check box write their changes straight back. Finishing a reserve entry rounds it and moves the
 * start addresses of the kinds after it.
 */
#include "resources/dialogmaterialaddr.h"

#include "foundation/filewrite.h"
#include "foundation/messagebox.h"
#include "foundation/unitqlineedit.h"
#include "project/projectstate.h"
#include "project/projecttext.h"
#include "resources/dialogmaterialaddrform.h"

#include <QCheckBox>
#include <QFileInfo>

namespace {

const char *const dialogStyle =
    "QFrame{background: #d8dfe7;}QCheckBox{background: #d8dfe7;}QCheckBox::indicator {width :  26px ;height :  "
    "26px ;}QCheckBox::indicator:unchecked {image:url(:/img/Icon48_48/Checkbox_uncheck.png);}QCheckBox::indicator:"
    "unchecked:hover {image:url(:/img/Icon48_48/Checkbox_uncheck_hover.png);}QCheckBox::indicator:checked{image:url(:"
    "/img/Icon48_48/Checkbox_check.png);}QCheckBox::indicator:checked:hover{image:url(:/img/Icon48_48/"
    "Checkbox_check_hover.png);}";

QString addrInfoPath()
{
    return projectDir + QStringLiteral("Addr_Info.txt");
}

} // namespace

Dialogmaterialaddr::Dialogmaterialaddr(QWidget *parent) : QDialog(parent), ui(new Ui::Dialogmaterialaddr)
{
    // Registers the compiled-in images by hand, which Qt needs when they are linked from a static
    // library; the style sheet's check box pictures come from there.
    Q_INIT_RESOURCE(resources);
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    // Needs the finished form, because the fields are found by object name.
    initForm();
}

Dialogmaterialaddr::~Dialogmaterialaddr()
{
    delete ui;
}

QLineEdit *Dialogmaterialaddr::startField(int kind) const
{
    // The object name is built from the kind's prefix, so a prefix "Font" finds
    // lineEdit_Font_StartAddr. The form must hold all three fields for each kind under this
    // pattern, as callers use the result directly.
    return findChild<QLineEdit *>(QStringLiteral("lineEdit_%1_StartAddr").arg(materialKeyPrefix(kind)));
}

UnitQLineEdit *Dialogmaterialaddr::sizeField(int kind) const
{
    return findChild<UnitQLineEdit *>(QStringLiteral("lineEdit_%1_CurrentSize").arg(materialKeyPrefix(kind)));
}

UnitQLineEdit *Dialogmaterialaddr::reserveField(int kind) const
{
    return findChild<UnitQLineEdit *>(QStringLiteral("lineEdit_%1_ReserveLength").arg(materialKeyPrefix(kind)));
}

void Dialogmaterialaddr::initForm()
{
    setStyleSheet(QString::fromLatin1(dialogStyle));
    for (int k = 0; k < materialKindCount; ++k) {
        startField(k)->setReadOnly(true);
        sizeField(k)->setReadOnly(true);
        UnitQLineEdit *reserve = reserveField(k);
        reserve->setUnit(QStringLiteral("k"));
        reserve->setPlaceholderText(QStringLiteral("输入后请按回车确认！"));
        // What is typed is the map's reserve at once, finished or not.
        connect(reserve, &QLineEdit::textChanged, this,
                [k](const QString &text) { materialRegions[k].reserveKB = text; });
    }
    connect(ui->checkBox, &QCheckBox::toggled, this, [](bool on) { materialSwitchOn = on; });
    showMaterialMap();
}

void Dialogmaterialaddr::showMaterialMap()
{
    for (int k = 0; k < materialKindCount; ++k) {
        // A copy, because setting the reserve field fires textChanged, which writes into
        // materialRegions[k] while the row is being shown.
        const MaterialRegion region = materialRegions[k];
        startField(k)->setText(region.startAddr);
        sizeField(k)->setText(region.currentSize);
        reserveField(k)->setText(region.reserveKB);
    }
    ui->checkBox->setChecked(materialSwitchOn);
}

void Dialogmaterialaddr::loadAddrInfo()
{
    // Resetting first means a missing or unreadable file shows the default map and nothing of the
    // project open before.
    resetMaterialMap();
    QByteArray bytes;
    if (QFileInfo(addrInfoPath()).isFile() && readProjectFileBytes(addrInfoPath(), &bytes))
        applyAddrInfoText(decodeProjectText(bytes));
    showMaterialMap();
}

bool Dialogmaterialaddr::saveAddrInfo(QStringList *failures)
{
    // The saved values are taken over before the text is built and stay so whatever the write
    // returns.
    for (MaterialRegion &region : materialRegions) {
        region.savedReserveKB = region.reserveKB;
        region.savedEndAddr = region.endAddr;
    }
    QString reason;
    if (writeProjectTextFile(addrInfoPath(), addrInfoText(), true, &reason) == FileWriteOk) return true;
    showBlueMessage(tr("Fail to create ") + addrInfoPath(), tr("Warning"));
    // failures may be null; the message box has told the user already, and the list lets a caller
    // collect the reason.
    if (failures) *failures << writeFailureLine(addrInfoPath(), reason);
    return false;
}

void Dialogmaterialaddr::resetAddrInfo()
{
    // Changes the map and the fields only; Addr_Info.txt stays as it is until saveAddrInfo.
    resetMaterialMap();
    showMaterialMap();
}

void Dialogmaterialaddr::prepareAddrInfo()
{
    prepareMaterialMap();
    showMaterialMap();
}

void Dialogmaterialaddr::setStartAddr(int kind, int32_t address)
{
    // A kind outside the map is ignored, which keeps both the array access and the field lookup in
    // range.
    if (kind < 0 || kind >= materialKindCount) return;
    // Stored as decimal text: 0x1000 becomes "4096". Map and field are set together, since a start
    // field has no signal that would carry its text back.
    materialRegions[kind].startAddr = QString::number(address);
    startField(kind)->setText(materialRegions[kind].startAddr);
}

void Dialogmaterialaddr::setCurrentSize(int kind, int32_t size)
{
    if (kind < 0 || kind >= materialKindCount) return;
    materialRegions[kind].currentSize = QString::number(size);
    sizeField(kind)->setText(materialRegions[kind].currentSize);
}

void Dialogmaterialaddr::reserveEdited(int kind)
{
    // Must come first: setText fires textChanged, which puts the rounded value into the map, and
    // recomputeStartsAfter then works from the map. If rounding changes nothing, the map already
    // holds the text from typing.
    reserveField(kind)->setText(QString::number(roundReserveKB(reserveField(kind)->text())));
    recomputeStartsAfter(kind);
    // Only later kinds are refreshed, because a reserve pushes what follows it: an edit of kind 2
    // updates the start fields from 3 on.
    for (int k = kind + 1; k < materialKindCount; ++k) startField(k)->setText(materialRegions[k].startAddr);
}

// Connected by setupUi through its name, like the slots below, and run on Enter or when the field
// loses focus. A further kind needs its own slot named after its reserve field, or its entry would
// be stored without being rounded.
void Dialogmaterialaddr::on_lineEdit_Font_ReserveLength_editingFinished()
{
    reserveEdited(MaterialFont);
}

void Dialogmaterialaddr::on_lineEdit_MultiLanguage_ReserveLength_editingFinished()
{
    reserveEdited(MaterialMultiLanguage);
}

void Dialogmaterialaddr::on_lineEdit_WAV_ReserveLength_editingFinished()
{
    reserveEdited(MaterialWav);
}

void Dialogmaterialaddr::on_lineEdit_GIF_ReserveLength_editingFinished()
{
    reserveEdited(MaterialGif);
}

void Dialogmaterialaddr::on_lineEdit_Image_ReserveLength_editingFinished()
{
    reserveEdited(MaterialImage);
}

void Dialogmaterialaddr::on_lineEdit_Icon_ReserveLength_editingFinished()
{
    reserveEdited(MaterialIcon);
}

void Dialogmaterialaddr::on_lineEdit_Text_ReserveLength_editingFinished()
{
    reserveEdited(MaterialText);
}
