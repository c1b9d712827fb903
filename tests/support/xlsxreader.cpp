/*
 * Turns the XML parts of a workbook archive into sheets, each part fetched by its own unzip run
 * and streamed through once. Cells hold only indexes into the shared strings and the style tables,
 * so readXlsx loads both before it reads any sheet. The style lookup takes two steps: a cell's
 * number picks an xf, whose fillId and borderId pick the fill and border.
 */
#include "xlsxreader.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace {

QByteArray zipPart(const QString &path, const QString &part, bool *ok)
{
    QProcess unzip;
    // With -p the part's bytes go to standard output, so no temporary file is needed. A failed
    // start, a run over 30 seconds and a non-zero exit code all leave ok false.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, part});
    *ok = unzip.waitForFinished(30000) && unzip.exitStatus() == QProcess::NormalExit && unzip.exitCode() == 0;
    return unzip.readAllStandardOutput();
}

// Reads eight hex digits, alpha first; QColor(QRgb) ignores the alpha, so "80FF0000" gives opaque
// red. Missing or unreadable text parses as 0 and gives opaque black, not an invalid colour.
QColor argb(const QStringRef &text)
{
    return QColor(QRgb(text.toUInt(nullptr, 16)));
}

struct Style {
    int numberFormat = 0;
    int fill = 0;
    int border = 0;
};
struct Border {
    QStringList styles;
    QList<QColor> colours;
};

// List positions are the indexes the XML refers by, so each element read must add its entry even
// when it holds nothing of use.
struct Styles {
    QList<Style> xfs;
    QList<QColor> fills;
    QList<Border> borders;
};

Styles readStyles(const QByteArray &xml)
{
    Styles s;
    QXmlStreamReader r(xml);
    QString section;
    while (!r.atEnd()) {
        if (!r.readNextStartElement()) continue;
        const QStringRef n = r.name();
        // cellStyleXfs holds xf elements too; as a section of its own it keeps them out of xfs,
        // whose positions the cells count by.
        if (n == QLatin1String("cellXfs") || n == QLatin1String("fills") || n == QLatin1String("borders")
            || n == QLatin1String("cellStyleXfs"))
            section = n.toString();
        else if (n == QLatin1String("xf") && section == QLatin1String("cellXfs"))
            s.xfs << Style{r.attributes().value("numFmtId").toInt(), r.attributes().value("fillId").toInt(),
                           r.attributes().value("borderId").toInt()};
        else if (n == QLatin1String("fill")) s.fills << QColor();
        else if (n == QLatin1String("fgColor") && section == QLatin1String("fills") && !s.fills.isEmpty())
            s.fills.last() = argb(r.attributes().value("rgb"));
        else if (n == QLatin1String("border")) s.borders << Border();
        else if (section == QLatin1String("borders") && !s.borders.isEmpty()
                 && (n == QLatin1String("left") || n == QLatin1String("right") || n == QLatin1String("top")
                     || n == QLatin1String("bottom")))
            s.borders.last().styles << r.attributes().value("style").toString();
        else if (n == QLatin1String("color") && section == QLatin1String("borders") && !s.borders.isEmpty())
            s.borders.last().colours << argb(r.attributes().value("rgb"));
    }
    return s;
}

QStringList readSharedStrings(const QByteArray &xml)
{
    QStringList strings;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (!r.readNextStartElement()) continue;
        // One si may split its text over several t runs, which are joined; an empty si still takes
        // its index.
        if (r.name() == QLatin1String("si")) strings << QString();
        else if (r.name() == QLatin1String("t") && !strings.isEmpty()) strings.last() += r.readElementText();
    }
    return strings;
}

void readSheet(const QByteArray &xml, const QStringList &strings, const Styles &styles, XlsxSheet *sheet)
{
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (!r.readNextStartElement()) continue;
        if (r.name() == QLatin1String("col")) {
            const int min = r.attributes().value("min").toInt();
            const int max = r.attributes().value("max").toInt();
            // One col element covers a range: min 2 and max 4 set columns 2, 3 and 4.
            for (int c = min; c <= max; ++c) sheet->widths[c] = r.attributes().value("width").toDouble();
        } else if (r.name() == QLatin1String("c")) {
            XlsxCell cell;
            const QString ref = r.attributes().value("r").toString();
            cell.sharedString = r.attributes().value("t") == QLatin1String("s");
            // A cell without an s attribute reads as 0, the first xf; value() gives defaults for
            // an index out of range.
            const Style style = styles.xfs.value(r.attributes().value("s").toInt());
            cell.numberFormat = style.numberFormat;
            cell.fill = styles.fills.value(style.fill);
            cell.borderStyles = styles.borders.value(style.border).styles;
            cell.borderColours = styles.borders.value(style.border).colours;
            while (r.readNextStartElement()) {
                if (r.name() == QLatin1String("v")) {
                    const QString v = r.readElementText();
                    cell.text = cell.sharedString ? strings.value(v.toInt()) : v;
                } else {
                    // Skipping a child whole, such as a formula, leaves the reader at its end, so
                    // the loop stops at the cell's own end and not at the child's.
                    r.skipCurrentElement();
                }
            }
            sheet->cells.insert(ref, cell);
        }
    }
}

} // namespace

QList<XlsxSheet> readXlsx(const QString &path, QString *error)
{
    bool ok = false;
    const QByteArray workbook = zipPart(path, QStringLiteral("xl/workbook.xml"), &ok);
    if (!ok) {
        if (error) *error = QStringLiteral("no workbook in ") + path;
        return {};
    }
    bool present = false;
    // The flag is not checked here or for the styles: a part that is absent gives empty tables,
    // and cells then fall back to defaults.
    const QStringList strings = readSharedStrings(zipPart(path, QStringLiteral("xl/sharedStrings.xml"), &present));
    const Styles styles = readStyles(zipPart(path, QStringLiteral("xl/styles.xml"), &present));
    QList<XlsxSheet> sheets;
    QXmlStreamReader r(workbook);
    while (!r.atEnd()) {
        if (r.readNextStartElement() && r.name() == QLatin1String("sheet")) {
            XlsxSheet sheet;
            sheet.name = r.attributes().value("name").toString();
            sheets << sheet;
        }
    }
    for (int i = 0; i < sheets.size(); ++i) {
        // Parts are matched by position: the second sheet listed in the workbook is read from
        // sheet2.xml. One failed part discards the sheets already read.
        const QByteArray xml = zipPart(path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1), &ok);
        if (!ok) {
            if (error) *error = QStringLiteral("no sheet %1").arg(i + 1);
            return {};
        }
        readSheet(xml, strings, styles, &sheets[i]);
    }
    return sheets;
}
