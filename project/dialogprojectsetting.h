#pragma once
// The project settings dialog. Its form fields show the project's settings;
// settings() gives them as one value and setSettings() puts a value back, by
// the object names of the key table (project/projectsettings.h).

#include "project/projectsettings.h"

#include <QDialog>
#include <QStringList>
#include <array>

class QCheckBox;
class QCloseEvent;
class QShowEvent;
class Ui_DialogProjectSetting; // "project/dialogprojectsettingform.h" reaches the fields

class DialogProjectSetting : public QDialog {
    Q_OBJECT

public:
    explicit DialogProjectSetting(QWidget *parent = nullptr);
    ~DialogProjectSetting() override;

    // Remembers the panel size the next close compares against; the main
    // window calls it before showing the dialog.
    void captureResolution();
    int capturedWidth() const { return rememberedWidth; }
    int capturedHeight() const { return rememberedHeight; }

    // Captions in the editor's two languages (the choice lists stay as they are).
    void setEnglishTexts();
    void setChineseTexts();

    // Escape closes like the close button, so it meets the same question.
    void reject() override;

    // The settings of the open project: the form's fields, the time stamp
    // dialog's check box (null counts as unchecked) and compileDateTime.
    ProjectSettings settings(const QCheckBox *compileTimeCheck = nullptr) const;
    // Puts the rows of a value into the form, the check box (when given) and
    // compileDateTime. The chip goes first, so its rules run before the
    // fields they touch take their values; a list index the list lacks shows
    // no entry.
    void setSettings(const ProjectSettings &settings, QCheckBox *compileTimeCheck = nullptr,
                     const SettingKeySet &rows = SettingKeySet().set());

signals:
    void Resolution_refres();
    void new_prj_setting_close();

public slots:
    void on_comboBox_ICType_currentIndexChanged(int index);
    void on_comboBox_FalshType_currentIndexChanged(int index);
    // Closes as the window's close button does, through the same checks.
    void on_pushButton_OK_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    // The first showing takes the size the panels want, or the screen's
    // free area where that is smaller (the panels then scroll).
    void showEvent(QShowEvent *event) override;

private:
    void applyOlderFormDefaults();
    void fillChoiceLists();
    void setHexValidators();
    void applyStyle();
    void saveTftTiming();
    void clearTftTiming();
    void restoreTftTiming();
    bool closeAllowed();
    void setCaptions(int language);
    void setSettingRow(const ProjectSettings &settings, int row, QCheckBox *compileTimeCheck);
    void applyZipRuleOfChip();

    int rememberedWidth = 0;
    int rememberedHeight = 0;
    int closingWidth = 0;
    int closingHeight = 0;
    bool timingCleared = false;
    // HBPD, HFPD, HSPW, VBPD, VFPD, VSPW, then "1"/"0" for PCLK, HSYNC, VSYNC, DE, BGR.
    QStringList savedTiming;
    int flashTypeOfPosition3 = 1;
    int flashTypeOfPosition4 = 1;
    // The older edition keeps one flash type for every chip position.
    int rememberedFlashType = 1;
    bool fittedToScreen = false;
    // The form field of each key-table row (null: not the form's).
    std::array<QWidget *, projectSettingKeyCount> settingFields{};

public:
    Ui_DialogProjectSetting *ui = nullptr;
};
