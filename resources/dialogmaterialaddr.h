#pragma once
// The material address map dialog ("OTA Update Addr Setting"): a view of
// materialRegions and the map's switch. It shows start addresses and sizes
// read-only and lets the designer change the reserves and the switch; what
// is typed reaches Addr_Info.txt at the next build. No OK or Cancel.

#include "resources/materialmap.h"

#include <QDialog>
#include <QStringList>

class QLineEdit;
class UnitQLineEdit;
namespace Ui {
class Dialogmaterialaddr;
} // namespace Ui

class Dialogmaterialaddr : public QDialog {
    Q_OBJECT

public:
    explicit Dialogmaterialaddr(QWidget *parent = nullptr);
    ~Dialogmaterialaddr() override;

    // Replaces the map by projectDir + "Addr_Info.txt"; the defaults first,
    // so a missing or unreadable file or a missing key never keeps the
    // previous project's values. The project opener calls it after the
    // settings were read (they set the block unit).
    void loadAddrInfo();
    // Writes the map to projectDir + "Addr_Info.txt" (byte-order mark, CR LF);
    // the saved copies take the present values first. A file that cannot be
    // written keeps the old one, shows "Warning" / "Fail to create " + path
    // and adds its failure line to failures (may be null). The build calls it.
    bool saveAddrInfo(QStringList *failures = nullptr);
    // The defaults of a project without a map; also for a new project.
    void resetAddrInfo();
    // First step of a build on the map (prepareMaterialMap), shown.
    void prepareAddrInfo();
    // The build's start address and data size of a region, shown.
    void setStartAddr(int kind, int32_t address);
    void setCurrentSize(int kind, int32_t size);

    // Fields of a kind.
    QLineEdit *startField(int kind) const;
    UnitQLineEdit *sizeField(int kind) const;
    UnitQLineEdit *reserveField(int kind) const;

    Ui::Dialogmaterialaddr *ui;

private slots:
    void on_lineEdit_Font_ReserveLength_editingFinished();
    void on_lineEdit_MultiLanguage_ReserveLength_editingFinished();
    void on_lineEdit_WAV_ReserveLength_editingFinished();
    void on_lineEdit_GIF_ReserveLength_editingFinished();
    void on_lineEdit_Image_ReserveLength_editingFinished();
    void on_lineEdit_Icon_ReserveLength_editingFinished();
    void on_lineEdit_Text_ReserveLength_editingFinished();

private:
    void initForm();
    // The map's values into the fields and the switch.
    void showMaterialMap();
    void reserveEdited(int kind);
};
