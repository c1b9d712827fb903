#include "project/projectini.h"

#include "foundation/common/hextext.h"
#include "foundation/edition.h"
#include "foundation/filewrite.h"
#include "foundation/log.h"
#include "foundation/messagebox.h"
#include "project/dialogprojectsettingform.h"
#include "project/projectstate.h"
#include "project/projecttext.h"
#include "project/settingsparsers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QVector>
#include <cstring>

namespace {

const QString infoLine = QStringLiteral("[INFO]");
const QString dateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

QString tr(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

bool inEdition(const ProjectSettingKey &key, bool older)
{
    return !(older && key.newerOnly);
}

// What the reader looks for: the key text up to and with its colon.
QString searchedKey(const ProjectSettingKey &key)
{
    const char *colon = std::strchr(key.text, ':');
    return QString::fromLatin1(key.text, colon ? int(colon - key.text) + 1 : int(std::strlen(key.text)));
}

// The lines of a settings file and the rest of the first line holding a key.
class SettingsLines {
public:
    explicit SettingsLines(QStringList lines) : lines(std::move(lines)) {}

    // The line with every occurrence of the searched key removed; false
    // when no line holds it.
    bool rest(const QString &searched, QString *value) const
    {
        const int at = lineOf(searched);
        if (at < 0) return false;
        *value = QString(lines.at(at)).remove(searched);
        return true;
    }
    // The first line holding the searched key; -1 for none.
    int lineOf(const QString &searched) const
    {
        for (int i = 0; i < lines.size(); ++i)
            if (lines.at(i).contains(searched)) return i;
        return -1;
    }

private:
    QStringList lines;
};

bool readSettingsLines(const QString &fileName, bool logCodec, QStringList *lines, bool logged = true)
{
    QByteArray bytes;
    if (!readProjectFileBytes(fileName, &bytes)) {
        if (logged) appendLog(QStringLiteral("Can't open this file: ") + fileName);
        return false;
    }
    QString codec;
    const QString text = decodeProjectText(bytes, &codec);
    if (logCodec) appendLog(QStringLiteral("codeType=") + codec);
    *lines = splitProjectTextLines(text);
    return true;
}

QString writtenValue(const ProjectSettings &s, const ProjectSettingKey &key, bool conversionActive, bool older)
{
    const SettingMember &m = key.member;
    switch (key.rule) {
    case SettingRule::SupplierVersion: return conversionActive && !older ? QStringLiteral("V1.00") : s.*m.text;
    case SettingRule::FlashType:
        switch (s.*m.index) {
        case 0: return QStringLiteral("1");
        case 1: return QStringLiteral("0");
        default: return QStringLiteral("2");
        }
    case SettingRule::Stamp: {
        const QDateTime &stamp = s.*m.stamp;
        return (stamp.isValid() ? stamp : QDateTime::currentDateTime()).toString(dateTimeFormat);
    }
    // As the reader takes it back, so that a reopened project saves the same
    // file: a field a chip leaves blank is stored as 0, "0320" as 320.
    case SettingRule::Decimal: return toDecimalText(parseIniDecimal(s.*m.text));
    default: break;
    }
    if (m.text) return s.*m.text;
    if (m.index) return QString::number(s.*m.index);
    if (m.flag) return s.*m.flag ? QStringLiteral("1") : QStringLiteral("0");
    return QString();
}

// The rest of a key's line read by the key's mode.
struct ReadValue {
    QString text;       // T, Rest
    int32_t number = 0; // H, N
};

ReadValue readValue(SettingMode mode, const QString &rest)
{
    ReadValue v;
    switch (mode) {
    case SettingMode::T: v.text = parseIniText(rest); break;
    case SettingMode::H: v.number = parseIniHex(rest); break;
    case SettingMode::N: v.number = parseIniDecimal(rest); break;
    case SettingMode::Rest: v.text = rest; break;
    }
    return v;
}

void resetMember(ProjectSettings &s, const SettingMember &m)
{
    if (m.flag) s.*m.flag = false;
    if (m.index) s.*m.index = 0;
}

// Applies a read value to its member by the key's rule; false when the
// member stays as it was.
bool takeValue(ProjectSettings &s, const ProjectSettingKey &key, const ReadValue &v, int startPageCount, bool older)
{
    const SettingMember &m = key.member;
    const int32_t n = v.number;
    const bool inRange = n >= key.low && n <= key.high;
    switch (key.rule) {
    case SettingRule::Text: s.*m.text = v.text; return true;
    case SettingRule::Hex8: s.*m.text = toHexText(static_cast<uint32_t>(n), 8); return true;
    case SettingRule::Hex2: s.*m.text = toHexText(static_cast<uint32_t>(n), 2); return true;
    case SettingRule::Decimal:
        if (!inRange) return false;
        s.*m.text = toDecimalText(n);
        return true;
    case SettingRule::Flag: s.*m.flag = n == 1; return true;
    case SettingRule::Index:
        if (!inRange && key.fallback == keepValue) return false;
        s.*m.index = inRange ? n : key.fallback;
        return true;
    case SettingRule::Chip: {
        const int last = older ? olderChipPositionCount - 1 : key.high;
        s.*m.index = n >= key.low && n <= last ? n : key.fallback;
        return true;
    }
    case SettingRule::ColorDepth:
        // Only VX-930 and VX-970 drive an RGB888 interface.
        s.*m.index = (n == 0 || (s.chipPosition != 3 && s.chipPosition != 5)) ? 0 : 1;
        return true;
    case SettingRule::FlashType:
        if (!older && s.chipPosition != 3) return false;
        if (n == 1) s.*m.index = 0;
        else if (n == 0) s.*m.index = 1;
        else if (n == 2) s.*m.index = -1;
        else return false;
        return true;
    case SettingRule::StartPage:
        if (n < startPageCount) {
            s.*m.index = n;
            return true;
        }
        showBlueMessage(tr("Start page from uiprj ini file is over than the max page id"), tr("Warning"));
        return false;
    case SettingRule::Stamp:
        s.*m.stamp = v.text.isEmpty() ? QDateTime::currentDateTime() : QDateTime::fromString(v.text, dateTimeFormat);
        return true;
    case SettingRule::WriteOnly:
    case SettingRule::SupplierVersion: return false;
    }
    return false;
}

bool writeSettingsFile(const QString &projectFilePath, const QString &text)
{
    if (projectFilePath.isEmpty()) return false;
    const QString fileName = projectSettingsPath(projectFilePath);
    if (fileName.isEmpty() || writeProjectTextFile(fileName, text, true) != FileWriteOk) {
        showBlueMessage(tr("Fail to create ") + (fileName.isEmpty() ? projectFilePath : fileName), tr("Warning"));
        return false;
    }
    return true;
}

bool sameMember(const ProjectSettings &a, const ProjectSettings &b, const SettingMember &m)
{
    if (m.text) return a.*m.text == b.*m.text;
    if (m.index) return a.*m.index == b.*m.index;
    if (m.flag) return a.*m.flag == b.*m.flag;
    if (m.stamp) return a.*m.stamp == b.*m.stamp;
    return true;
}

// The settings file as the open of its project read it, and the settings the
// dialog showed right after. A save writes back what the designer left as it
// was in the file's own words: a value the running edition cannot hold (a
// chip, hex digits, a supplier field it never reads) survives the round trip
// through it, and so do the lines of keys it does not know.
struct OpenedSettingsFile {
    QString projectFilePath; // empty: none
    QStringList lines;
    ProjectSettings asOpened;
};
OpenedSettingsFile openedSettingsFile;

const OpenedSettingsFile *openedFileOf(const QString &projectFilePath)
{
    const OpenedSettingsFile &f = openedSettingsFile;
    return !f.projectFilePath.isEmpty() && f.projectFilePath == projectFilePath ? &f : nullptr;
}

QString settingsText(const ProjectSettings &settings, bool variableControlConversionActive,
                     const OpenedSettingsFile *opened)
{
    const bool older = isOlderEdition();
    const SettingsLines file(opened ? opened->lines : QStringList());
    QVector<bool> claimed(opened ? opened->lines.size() : 0, false);
    QString text = infoLine + QLatin1Char('\n');
    for (const ProjectSettingKey &key : projectSettingKeys) {
        if (!inEdition(key, older)) continue;
        const int at = opened ? file.lineOf(searchedKey(key)) : -1;
        if (at >= 0) claimed[at] = true;
        // The time stamp is the last build's, and the conversion's supplier
        // version is written whatever the field says.
        const bool ownValue =
            key.rule == SettingRule::Stamp
            || (key.rule == SettingRule::SupplierVersion && variableControlConversionActive && !older);
        if (at >= 0 && !ownValue && sameMember(settings, opened->asOpened, key.member)) {
            text += opened->lines.at(at) + QLatin1Char('\n');
            continue;
        }
        text += QLatin1String(key.text) + writtenValue(settings, key, variableControlConversionActive, older)
                + QLatin1Char('\n');
    }
    for (int i = 0; i < claimed.size(); ++i) {
        const QString &line = opened->lines.at(i);
        if (!claimed[i] && !line.trimmed().isEmpty() && line.trimmed() != infoLine) text += line + QLatin1Char('\n');
    }
    return text + infoLine;
}

} // namespace

QString projectSettingsPath(const QString &projectFilePath)
{
    static const QString suffix = QStringLiteral(".uiprj");
    const int nameStart = projectFilePath.lastIndexOf(QLatin1Char('/')) + 1;
    // A bare ".uiprj" names no project; an other suffix would make the settings
    // path the project file itself.
    if (!projectFilePath.endsWith(suffix, Qt::CaseInsensitive) || projectFilePath.size() - suffix.size() <= nameStart)
        return QString();
    return projectFilePath.left(projectFilePath.size() - suffix.size()) + QStringLiteral(".ini");
}

QString projectSettingsText(const ProjectSettings &settings, bool variableControlConversionActive)
{
    return settingsText(settings, variableControlConversionActive, nullptr);
}

QString projectSettingsText(const QString &projectFilePath, const ProjectSettings &settings,
                            bool variableControlConversionActive)
{
    return settingsText(settings, variableControlConversionActive, openedFileOf(projectFilePath));
}

void forgetOpenedProjectSettings()
{
    openedSettingsFile = OpenedSettingsFile();
}

bool writeProjectSettings(const QString &projectFilePath, const ProjectSettings &settings,
                          bool variableControlConversionActive)
{
    return writeSettingsFile(projectFilePath,
                             projectSettingsText(projectFilePath, settings, variableControlConversionActive));
}

namespace {

// The settings of the file over *settings (see readProjectSettings); logged
// as the open logs them, or not at all. lines (may be null) gets the file's.
bool readSettingsInto(const QString &projectFilePath, ProjectSettings *settings, int startPageCount,
                      SettingKeySet *found, bool logged, QStringList *fileLines = nullptr)
{
    if (found) found->reset();
    if (projectFilePath.isEmpty()) return false;
    const QString fileName = projectSettingsPath(projectFilePath);
    if (logged) appendLog(fileName.isEmpty() ? projectFilePath : fileName);
    if (fileName.isEmpty()) {
        if (logged) appendLog(QStringLiteral("Can't open this file: ") + projectFilePath);
        return false;
    }
    QStringList lines;
    if (!readSettingsLines(fileName, logged, &lines, logged)) return false;
    if (fileLines) *fileLines = lines;
    const SettingsLines file(lines);
    const bool older = isOlderEdition();
    ProjectSettings s = *settings;
    for (int row = 0; row < projectSettingKeyCount; ++row) {
        const ProjectSettingKey &key = projectSettingKeys[row];
        if (!inEdition(key, older)) continue;
        if (key.resetFirst) resetMember(s, key.member);
        QString rest;
        if (!file.rest(searchedKey(key), &rest)) continue;
        if (takeValue(s, key, readValue(key.mode, rest), startPageCount, older) && found) found->set(row);
    }
    *settings = s;
    return true;
}

} // namespace

bool readProjectSettings(const QString &projectFilePath, ProjectSettings *settings, int startPageCount,
                         SettingKeySet *found)
{
    return readSettingsInto(projectFilePath, settings, startPageCount, found, true);
}

QString projectIniText(const DialogProjectSetting &dialog, const QCheckBox *compileTimeCheck,
                       bool variableControlConversionActive)
{
    if (!isOlderEdition() && !compileDateTime.isValid()) compileDateTime = QDateTime::currentDateTime();
    return projectSettingsText(dialog.settings(compileTimeCheck), variableControlConversionActive);
}

bool writeProjectIni(const QString &projectFilePath, const DialogProjectSetting &dialog,
                     const QCheckBox *compileTimeCheck, bool variableControlConversionActive)
{
    if (!isOlderEdition() && !compileDateTime.isValid()) compileDateTime = QDateTime::currentDateTime();
    return writeSettingsFile(projectFilePath, projectSettingsText(projectFilePath, dialog.settings(compileTimeCheck),
                                                                  variableControlConversionActive));
}

bool projectIniWouldChange(const QString &projectFilePath, const DialogProjectSetting &dialog,
                           const QCheckBox *compileTimeCheck, bool variableControlConversionActive)
{
    if (!isOlderEdition() && !compileDateTime.isValid()) return true;
    const QString fileName = projectSettingsPath(projectFilePath);
    QByteArray bytes;
    if (fileName.isEmpty() || !readProjectFileBytes(fileName, &bytes)) return true;
    ProjectSettings current = dialog.settings(compileTimeCheck);
    // Read as an open reads it, over the dialog's values.
    ProjectSettings saved = current;
    if (!readSettingsInto(projectFilePath, &saved, dialog.ui->comboBox_SPage->count(), nullptr, false)) return true;
    // Without a fixed time stamp compileDateTime is the clock of the last
    // build, nothing the designer made.
    if (!current.compilationTimeIndex) current.compileDateTime = saved.compileDateTime;
    const QString text = projectSettingsText(projectFilePath, current, variableControlConversionActive);
    if (splitProjectTextLines(decodeProjectText(bytes)) == splitProjectTextLines(text)) return false;
    // A text the reader takes as the dialog holds it (an empty number field)
    // is no change either.
    return projectSettingsText(projectFilePath, saved, variableControlConversionActive) != text;
}

void readProjectIni(const QString &projectFilePath, DialogProjectSetting &dialog, QCheckBox *compileTimeCheck)
{
    forgetOpenedProjectSettings();
    ProjectSettings settings = dialog.settings(compileTimeCheck);
    SettingKeySet found;
    QStringList lines;
    if (!readSettingsInto(projectFilePath, &settings, dialog.ui->comboBox_SPage->count(), &found, true, &lines)) return;
    const bool older = isOlderEdition();
    SettingKeySet changed = found;
    for (int row = 0; row < projectSettingKeyCount; ++row) {
        const ProjectSettingKey &key = projectSettingKeys[row];
        if (key.resetFirst && inEdition(key, older)) changed.set(row);
    }
    dialog.setSettings(settings, compileTimeCheck, changed);
    if (!older && found.test(settingKeyRow(&ProjectSettings::gbkCode))) flashBlockKB = settings.gbkCode ? 256 : 128;
    openedSettingsFile = {projectFilePath, lines, dialog.settings(compileTimeCheck)};
}

int readProjectChipPosition(const QString &projectFilePath, bool logged)
{
    const QString fileName = projectSettingsPath(projectFilePath);
    if (fileName.isEmpty()) return -1;
    QStringList lines;
    if (!readSettingsLines(fileName, false, &lines, logged)) return -1;
    const ProjectSettingKey &chipKey = projectSettingKeys[settingKeyRow(&ProjectSettings::chipPosition)];
    QString rest;
    if (!SettingsLines(lines).rest(searchedKey(chipKey), &rest)) return -1;
    return parseIniDecimal(rest);
}

bool readProjectIniKey(const QString &projectFilePath)
{
    const int chip = readProjectChipPosition(projectFilePath, true);
    return chip >= 10 && chip <= 12;
}

int readIniFormatKey(const QString &projectFilePath)
{
    const QString fileName = projectSettingsPath(projectFilePath);
    QByteArray bytes;
    if (fileName.isEmpty() || !readProjectFileBytes(fileName, &bytes)) return 0;
    QString rest;
    if (!SettingsLines(splitProjectTextLines(decodeProjectText(bytes))).rest(QStringLiteral("Farmat:"), &rest))
        return 0;
    return parseIniHex(rest);
}
