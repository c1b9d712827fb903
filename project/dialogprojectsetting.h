#pragma once
// The project settings dialog. Its form fields are the project's settings:
// the settings file reader and writer, the configuration-block builder and
// the compile address them by object name through the public form pointer.

#include <QDialog>
#include <QStringList>

class QCloseEvent;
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

signals:
    void Resolution_refres();
    void new_prj_setting_close();

public slots:
    void on_comboBox_ICType_currentIndexChanged(int index);
    void on_comboBox_FalshType_currentIndexChanged(int index);

protected:
    void closeEvent(QCloseEvent *event) override;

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

public:
    Ui_DialogProjectSetting *ui = nullptr;
};

// Reads a number field: its decimal value, 0 when the text is no number.
int settingsFieldNumber(const QString &text);
