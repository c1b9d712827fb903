/*
 * Reads a manual's Markdown files, fills in the edition's placeholders, and picks picture names
 * and level-3 sections out of the text. The functions share no state and return new values, so the
 * text from manualText can go straight into the others.
 */
#include "manualsources.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

QStringList manualChapterFiles(const QString &folder)
{
    const QDir dir(folder);
    QStringList files;
    // The two digits and the dash keep title.md out, and their fixed width makes name order number
    // order: 02- sorts before 10-.
    const QRegularExpression chapter(QStringLiteral("^\\d\\d-[^/]+\\.md$"));
    for (const QString &name : dir.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name))
        if (chapter.match(name).hasMatch()) files << dir.filePath(name);
    return files;
}

QString manualText(const QString &file, const ManualEdition &edition)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    QString text = QString::fromUtf8(f.readAll());
    text.replace(QStringLiteral("{program}"), edition.program);
    text.replace(QStringLiteral("{version}"), edition.version);
    text.replace(QStringLiteral("{edition}"), edition.program.toLower());
    return text;
}

QStringList manualPictureNames(const QString &markdown)
{
    // The closing bracket must follow the name directly, so a picture with a title, ![a](b.png
    // "t"), does not match.
    static const QRegularExpression picture(QStringLiteral("!\\[[^\\]]*\\]\\(([^)\\s]+)\\)"));
    QStringList names;
    auto it = picture.globalMatch(markdown);
    while (it.hasNext()) {
        const QString name = it.next().captured(1);
        if (!names.contains(name)) names << name;
    }
    return names;
}

namespace {

// The heading level of a line ("## x" is 2), 0 for any other line.
int headingLevel(const QString &line)
{
    int level = 0;
    while (level < line.size() && line.at(level) == QLatin1Char('#')) ++level;
    return level > 0 && level < line.size() && line.at(level) == QLatin1Char(' ') ? level : 0;
}

} // namespace

QStringList manualSubsectionHeadings(const QString &markdown)
{
    QStringList headings;
    bool fenced = false;
    for (const QString &line : markdown.split(QLatin1Char('\n'))) {
        // A "###" line between fences is code, not a heading.
        if (line.startsWith(QLatin1String("```"))) fenced = !fenced;
        if (!fenced && headingLevel(line) == 3) headings << line.mid(4).trimmed();
    }
    return headings;
}

QString manualSubsection(const QString &markdown, const QString &heading)
{
    QStringList body;
    bool inside = false, fenced = false;
    for (const QString &line : markdown.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("```"))) fenced = !fenced;
        const int level = fenced ? 0 : headingLevel(line);
        // Tested before the heading match below, so the body leaves out its own heading line and a
        // second section of the same name. Level 4 headings stay in the body.
        if (inside && level > 0 && level <= 3) break;
        if (inside) body << line;
        if (level == 3 && line.mid(4).trimmed() == heading) inside = true;
    }
    return body.join(QLatin1Char('\n'));
}
