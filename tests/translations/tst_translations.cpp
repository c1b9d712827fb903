// The translation files against the texts the programs look up: every text
// an editor or Mimaro translates has a finished translation in its program's
// files, under the context it is looked up in, and no message is malformed.
// The texts are the sources' own: lupdate's reading of each program's files
// (the list tests/CMakeLists.txt writes beside this program), the texts of
// the files that translate through a file-local tr(), and those the editor
// keeps in tables and translates at run time.

#include "foundation/uilanguage.h"
#include "mainwindow/editorstate.h"
#include "pageops/addwidgets.h"
#include "support/editorfirstrun.h"
#include "support/quietmainwindow.h"
#include "widgets/celleditors.h"
#include "widgets/kinds.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include <map>

namespace {

// One text as a translator is asked for it.
struct Lookup {
    QString context;
    QString source;
    QString comment;
    QString where; // the file and line it is looked up at, or what looks it up
};

QString keyOf(const QString &context, const QString &source, const QString &comment)
{
    return context + QChar(0) + source + QChar(0) + comment;
}

struct TsMessage {
    QString context;
    QStringList sources;
    QString comment;
    QString translation;
    QString type; // "", "unfinished", "obsolete" or "vanished"
    bool hasTranslation = false;
    qint64 line = 0;
    QString whereFile; // lupdate's first location
    QString whereLine;
};

struct TsFile {
    QString error;
    QVector<TsMessage> messages;
};

TsFile readTs(const QString &path)
{
    TsFile ts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ts.error = QStringLiteral("cannot be read");
        return ts;
    }
    QXmlStreamReader xml(&file);
    QString context;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("TS")) continue;
        if (xml.name() != QLatin1String("context")) {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
                continue;
            }
            if (xml.name() != QLatin1String("message")) {
                xml.skipCurrentElement();
                continue;
            }
            TsMessage m;
            m.context = context;
            m.line = xml.lineNumber();
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source")) {
                    m.sources << xml.readElementText();
                } else if (xml.name() == QLatin1String("comment")) {
                    m.comment = xml.readElementText();
                } else if (xml.name() == QLatin1String("translation")) {
                    m.hasTranslation = true;
                    m.type = xml.attributes().value(QLatin1String("type")).toString();
                    // A plural message's forms stand in elements of their own.
                    m.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                } else if (xml.name() == QLatin1String("location")) {
                    if (m.whereFile.isEmpty()) {
                        m.whereFile = xml.attributes().value(QLatin1String("filename")).toString();
                        m.whereLine = xml.attributes().value(QLatin1String("line")).toString();
                    }
                    xml.skipCurrentElement();
                } else {
                    xml.skipCurrentElement();
                }
            }
            ts.messages << m;
        }
    }
    if (xml.hasError()) ts.error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return ts;
}

bool isObsolete(const TsMessage &m)
{
    return m.type == QLatin1String("obsolete") || m.type == QLatin1String("vanished");
}

// The inputs tests/CMakeLists.txt lists: the source tree, lupdate, and the
// files of each program relative to the tree.
struct Inputs {
    QString sourceDir;
    QString lupdate;
    std::map<QString, QStringList> files;
    QString error;
};

const Inputs &inputs()
{
    static const Inputs in = [] {
        Inputs r;
        QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/translationinputs.txt"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            r.error = file.fileName() + QStringLiteral(" is missing: run cmake again");
            return r;
        }
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const int space = line.indexOf(QLatin1Char(' '));
            const QString key = line.left(space);
            const QString value = line.mid(space + 1);
            if (key == QLatin1String("source-dir")) r.sourceDir = value;
            else if (key == QLatin1String("lupdate")) r.lupdate = value;
            else r.files[key] << value;
        }
        return r;
    }();
    return in;
}

QString sourcePath(const QString &relative)
{
    return inputs().sourceDir + QLatin1Char('/') + relative;
}

// The path as the source tree names it.
QString treePath(const QString &path)
{
    return QDir(inputs().sourceDir).relativeFilePath(path);
}

// The C string literals that start at `at` (adjacent ones joined, escapes
// read); null when no literal starts there.
QString literalAt(const QString &text, int at)
{
    QString literal;
    bool any = false;
    for (;;) {
        while (at < text.size() && text.at(at).isSpace()) ++at;
        if (at >= text.size() || text.at(at) != QLatin1Char('"')) break;
        any = true;
        for (++at; at < text.size() && text.at(at) != QLatin1Char('"'); ++at) {
            QChar c = text.at(at);
            if (c == QLatin1Char('\\') && at + 1 < text.size()) {
                c = text.at(++at);
                if (c == QLatin1Char('n')) c = QLatin1Char('\n');
                else if (c == QLatin1Char('t')) c = QLatin1Char('\t');
            }
            literal += c;
        }
        ++at;
    }
    return any ? literal : QString();
}

// A file whose texts go through a file-local tr() that asks
// QCoreApplication::translate under a fixed context: lupdate sees no
// context there and passes them over.
QVector<Lookup> localTrTexts(const QString &relative, QString *context)
{
    QFile file(sourcePath(relative));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression helper(QStringLiteral(
        R"re(QString\s+tr\s*\(\s*const\s+char\s*\*\s*\w*\s*\)\s*\{\s*return\s+QCoreApplication::translate\s*\(\s*"([^"]+)")re"));
    const QRegularExpressionMatch found = helper.match(text);
    if (!found.hasMatch()) return {};
    *context = found.captured(1);
    static const QRegularExpression call(QStringLiteral(R"((?<![\w:.>])tr\s*\()"));
    QVector<Lookup> texts;
    for (auto it = call.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString source = literalAt(text, m.capturedEnd());
        if (source.isNull()) continue;
        const int line = text.leftRef(m.capturedStart()).count(QLatin1Char('\n')) + 1;
        texts.append({*context, source, QString(), relative + QLatin1Char(':') + QString::number(line)});
    }
    return texts;
}

// What the program's sources translate, or the reason they could not be read.
struct ProgramTexts {
    QVector<Lookup> texts;
    QStringList problems;
};

ProgramTexts scanProgram(const QString &program)
{
    ProgramTexts r;
    const Inputs &in = inputs();
    if (!in.error.isEmpty()) {
        r.problems << in.error;
        return r;
    }
    const auto files = in.files.find(program);
    if (files == in.files.end() || files->second.isEmpty()) {
        r.problems << QStringLiteral("no source file of %1 is listed").arg(program);
        return r;
    }
    QTemporaryDir scratch;
    const QString list = scratch.filePath(QStringLiteral("sources.lst"));
    const QString scanned = scratch.filePath(QStringLiteral("scanned.ts"));
    QFile listFile(list);
    if (!listFile.open(QIODevice::WriteOnly)) {
        r.problems << QStringLiteral("cannot write ") + list;
        return r;
    }
    for (const QString &f : files->second) listFile.write(sourcePath(f).toUtf8() + '\n');
    listFile.close();
    QProcess lupdate;
    lupdate.setWorkingDirectory(in.sourceDir);
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(in.lupdate,
                  {QStringLiteral("-locations"), QStringLiteral("absolute"), QStringLiteral("-no-obsolete"),
                   QStringLiteral("-I"), in.sourceDir, QLatin1Char('@') + list, QStringLiteral("-ts"), scanned});
    if (!lupdate.waitForFinished(60000) || lupdate.exitStatus() != QProcess::NormalExit || lupdate.exitCode() != 0) {
        r.problems << QStringLiteral("%1 did not run: %2 %3")
                          .arg(in.lupdate, lupdate.errorString(), QString::fromLocal8Bit(lupdate.readAll()));
        return r;
    }
    const TsFile ts = readTs(scanned);
    if (!ts.error.isEmpty()) r.problems << QStringLiteral("lupdate's output: ") + ts.error;
    // Its locations are relative to the file it wrote.
    for (const TsMessage &m : ts.messages)
        r.texts.append({m.context, m.sources.value(0), m.comment,
                        treePath(QDir(scratch.path()).absoluteFilePath(m.whereFile)) + QLatin1Char(':') + m.whereLine});

    // lupdate names what it cannot place: a tr() of a class without Q_OBJECT
    // is looked up under its base class at run time, one outside any class
    // has a context only a file-local tr() gives it.
    QSet<QString> withoutContext;
    static const QRegularExpression warning(QStringLiteral(R"(^(.*):(\d+): (.*)$)"));
    for (const QString &line : QString::fromLocal8Bit(lupdate.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = warning.match(line.trimmed());
        if (!m.hasMatch()) continue;
        const QString where = treePath(m.captured(1)) + QLatin1Char(':') + m.captured(2);
        if (m.captured(3).contains(QLatin1String("lacks Q_OBJECT")))
            r.problems << where + QStringLiteral(": ") + m.captured(3)
                              + QStringLiteral(" (its tr() is looked up under the base class)");
        else if (m.captured(3).contains(QLatin1String("without context")))
            withoutContext.insert(treePath(m.captured(1)));
    }
    for (const QString &f : files->second) {
        QString context;
        const QVector<Lookup> local = localTrTexts(f, &context);
        if (!context.isEmpty() && local.isEmpty())
            r.problems << f + QStringLiteral(": a file-local tr() whose texts this test does not find");
        r.texts += local;
        if (withoutContext.remove(f) && context.isEmpty())
            r.problems << f + QStringLiteral(": tr() without a context this test can tell");
    }
    for (const QString &f : qAsConst(withoutContext))
        r.problems << f + QStringLiteral(": tr() without a context, in a file not listed");
    return r;
}

// The editor's texts that reach tr() from tables: the palette's status
// texts, the kinds' limit texts and the file choosers of the parameter
// table.
QVector<Lookup> editorTableTexts()
{
    const QString context = QStringLiteral("MainWindow");
    QVector<Lookup> texts;
    for (const AddWidgetAction &a : addWidgetActions)
        texts.append({context, QString::fromUtf8(a.statusText), QString(),
                      QStringLiteral("status text of ") + QLatin1String(a.action)});
    texts.append({context, QString::fromUtf8(pictureTitle), QString(), QStringLiteral("page picture chooser")});
    texts.append({context, QString::fromUtf8(pictureFilter), QString(), QStringLiteral("page picture chooser")});
    for (const WidgetKind &kind : widgetKinds()) {
        const QString prefix = QString::fromLatin1(kind.prefix);
        // The info box shows its limit text untranslated.
        if (kind.limitText && !kind.limitInInfoBox)
            texts.append({context, QString::fromUtf8(kind.limitText), QString(), QStringLiteral("limit of ") + prefix});
        if (!kind.functions || !kind.functions->cellEditor) continue;
        for (int row = 0; row < 128; ++row) {
            const CellEditorSpec *e = kind.functions->cellEditor(row);
            if (!e || e->editor != CellEditor::NumberedImage) continue;
            const QString where = QStringLiteral("chooser of %1 row %2").arg(prefix).arg(row);
            for (const char *text : {e->title, e->filter, e->switchedFilter})
                if (text) texts.append({context, QString::fromUtf8(text), QString(), where});
        }
    }
    return texts;
}

// Every text asked for while it is installed; it translates none.
class RecordingTranslator : public QTranslator {
public:
    QString translate(const char *context, const char *source, const char *comment, int) const override
    {
        if (source && *source)
            asked.append({QString::fromUtf8(context), QString::fromUtf8(source), QString::fromUtf8(comment),
                          QStringLiteral("asked at run time")});
        return QString();
    }
    bool isEmpty() const override { return false; }
    mutable QVector<Lookup> asked;
};

// The texts the editor looks up at run time from its locals: the fixed
// zoom texts of the 100% button, in both languages.
QVector<Lookup> editorRunTimeTexts()
{
    startEditorAfresh();
    QuietMainWindow window;
    RecordingTranslator recorder;
    QCoreApplication::installTranslator(&recorder);
    for (int language : {0, 1}) {
        languageIndex = language;
        window.on_toolButton_100_clicked();
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::removeTranslator(&recorder);
    languageIndex = 0;
    zoomFactor = 1.0f;
    return recorder.asked;
}

const ProgramTexts &programTexts(const QString &program)
{
    static std::map<QString, ProgramTexts> scanned;
    auto it = scanned.find(program);
    if (it != scanned.end()) return it->second;
    ProgramTexts texts = scanProgram(program);
    if (program == QLatin1String("editor") && texts.problems.isEmpty()) {
        texts.texts += editorTableTexts();
        // Run-time lookups under contexts of the editor's own only: Qt's
        // widgets ask for theirs as well.
        QSet<QString> contexts;
        for (const Lookup &t : qAsConst(texts.texts)) contexts.insert(t.context);
        for (const Lookup &t : editorRunTimeTexts())
            if (contexts.contains(t.context)) texts.texts.append(t);
    }
    return scanned.emplace(program, texts).first->second;
}

bool hasHan(const QString &text)
{
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return han.match(text).hasMatch();
}

QStringList placeholders(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("%L?([1-9][0-9]?)"));
    QStringList found;
    for (auto it = marker.globalMatch(text); it.hasNext();) found << it.next().captured(1);
    found.sort();
    found.removeDuplicates();
    return found;
}

QString shown(const QString &text)
{
    QString s = text;
    s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    // Each message holds one source and a finished, non-empty translation
    // with the source's %-markers, and no text stands twice in a context.
    void messagesAreWellFormed_data()
    {
        QTest::addColumn<QString>("file");
        const QStringList files = QDir(sourcePath(QStringLiteral("translations")))
                                      .entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name);
        for (const QString &file : files) QTest::newRow(qPrintable(file)) << file;
        // The three the programs load are there.
        for (const char *file : {"Translate_CN.ts", "Translate_EN.ts", "Mimaro_CN.ts"})
            if (!files.contains(QLatin1String(file))) QTest::newRow(file) << QString::fromLatin1(file);
    }
    void messagesAreWellFormed()
    {
        QFETCH(QString, file);
        QVERIFY2(inputs().error.isEmpty(), qPrintable(inputs().error));
        const TsFile ts = readTs(sourcePath(QStringLiteral("translations/") + file));
        QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
        QVERIFY(!ts.messages.isEmpty());
        QStringList faults;
        QHash<QString, qint64> seen;
        for (const TsMessage &m : ts.messages) {
            const QString at =
                QStringLiteral("line %1 (%2 %3): ").arg(m.line).arg(m.context, shown(m.sources.value(0)));
            if (m.sources.size() != 1) {
                faults << at + QStringLiteral("%1 sources in one message").arg(m.sources.size());
                continue;
            }
            if (isObsolete(m)) continue;
            if (!m.hasTranslation || m.translation.trimmed().isEmpty()) faults << at + QStringLiteral("no translation");
            else if (m.type == QLatin1String("unfinished")) faults << at + QStringLiteral("unfinished translation");
            else if (placeholders(m.sources.first()) != placeholders(m.translation))
                faults << at + QStringLiteral("the translation %1 has other %-markers").arg(shown(m.translation));
            const QString key = keyOf(m.context, m.sources.first(), m.comment);
            if (seen.contains(key)) faults << at + QStringLiteral("also at line %1").arg(seen.value(key));
            else seen.insert(key, m.line);
        }
        for (const QString &f : qAsConst(faults)) qWarning().noquote() << file + QStringLiteral(" ") + f;
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("%1 malformed messages in %2").arg(faults.size()).arg(file)));
    }

    // Every text a program translates has a translation in its Chinese file
    // under the context it is looked up in. The English file holds the
    // English of the contexts it has messages of, and of every text whose
    // source is written in Chinese.
    void everyTextIsTranslated_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("english");
        QTest::newRow("editors, Chinese") << "editor"
                                          << "Translate_CN.ts" << false;
        QTest::newRow("editors, English") << "editor"
                                          << "Translate_EN.ts" << true;
        QTest::newRow("Mimaro, Chinese") << "emulator"
                                         << "Mimaro_CN.ts" << false;
    }
    void everyTextIsTranslated()
    {
        QFETCH(QString, program);
        QFETCH(QString, file);
        QFETCH(bool, english);
        const ProgramTexts &texts = programTexts(program);
        QVERIFY2(texts.problems.isEmpty(), qPrintable(texts.problems.join(QLatin1Char('\n'))));
        // lupdate read the forms and the code, and the file-local and table
        // texts were found.
        QVERIFY(texts.texts.size() > 50);

        const TsFile ts = readTs(sourcePath(QStringLiteral("translations/") + file));
        QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
        QSet<QString> translated;
        QSet<QString> contexts;
        QHash<QString, QStringList> contextsOfText;
        for (const TsMessage &m : ts.messages) {
            if (m.sources.size() != 1 || isObsolete(m) || m.type == QLatin1String("unfinished")
                || m.translation.trimmed().isEmpty())
                continue;
            translated.insert(keyOf(m.context, m.sources.first(), m.comment));
            contexts.insert(m.context);
            contextsOfText[m.sources.first()] << m.context;
        }
        QStringList missing;
        QSet<QString> reported;
        for (const Lookup &t : texts.texts) {
            if (english && !contexts.contains(t.context) && !hasHan(t.source)) continue;
            const QString key = keyOf(t.context, t.source, t.comment);
            if (translated.contains(key) || reported.contains(key)) continue;
            reported.insert(key);
            QString line = QStringLiteral("%1 %2 (%3)").arg(t.context, shown(t.source), t.where);
            if (!t.comment.isEmpty()) line += QStringLiteral(" [%1]").arg(t.comment);
            const QStringList elsewhere = contextsOfText.value(t.source);
            if (!elsewhere.isEmpty())
                line += QStringLiteral(": it stands under ") + elsewhere.join(QStringLiteral(", "));
            missing << line;
        }
        for (const QString &m : qAsConst(missing)) qWarning().noquote() << file + QStringLiteral(" lacks ") + m;
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("%1 texts without a translation in %2").arg(missing.size()).arg(file)));
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
