// The user manual: its sources against the widget kinds and the shot tools'
// pictures, and the four PDFs the build renders from them.

#include "manualsources.h"
#include "support/filebytes.h"
#include "widgets/kinds.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <QtTest>

#include <cctype>

namespace {

const QString sourceRoot = QStringLiteral(VX_MANUAL_DIR);
const QString buildRoot = QStringLiteral(VX_BUILD_DIR);
const QStringList languages{QStringLiteral("en"), QStringLiteral("zh")};

const ManualEdition plantor{QStringLiteral("Plantor"), QStringLiteral("V1.0")};
const ManualEdition tervain{QStringLiteral("Tervain"), QStringLiteral("V2.20")};

QString chaptersOf(const QString &language, const ManualEdition &edition = plantor)
{
    QStringList texts;
    for (const QString &file : manualChapterFiles(sourceRoot + QLatin1Char('/') + language))
        texts << manualText(file, edition);
    return texts.join(QLatin1Char('\n'));
}

// The pictures one edition's document of the language names, title page
// and chapters.
QStringList picturesOf(const QString &language, const ManualEdition &edition)
{
    const QString title = manualText(sourceRoot + QLatin1Char('/') + language + QStringLiteral("/title.md"), edition);
    return manualPictureNames(title + QLatin1Char('\n') + chaptersOf(language, edition));
}

// The pictures of both editions' documents of the language.
QSet<QString> everyPictureOf(const QString &language)
{
    QSet<QString> names;
    for (const ManualEdition &edition : {plantor, tervain})
        for (const QString &name : picturesOf(language, edition)) names.insert(name);
    return names;
}

// How often the PDF's object text holds the word (a name, not the start of
// a longer one: "/Page" is not "/Pages").
int count(const QByteArray &pdf, const QByteArray &word)
{
    int n = 0;
    for (int at = pdf.indexOf(word); at >= 0; at = pdf.indexOf(word, at + word.size())) {
        const int next = at + word.size();
        if (next < pdf.size() && (std::isalnum(uchar(pdf.at(next))) || pdf.at(next) == '_')) continue;
        ++n;
    }
    return n;
}

} // namespace

class Manual : public QObject {
    Q_OBJECT

private slots:
    // Every kind of the registry has a section of its own in both
    // languages: a level-3 heading with the palette's word in it, and a
    // picture of the kind as the canvas draws it.
    void everyKindIsDescribed_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("prefix");
        for (const QString &language : languages)
            for (const WidgetKind &kind : widgetKinds())
                QTest::newRow(qPrintable(language + QLatin1Char(' ') + QLatin1String(kind.prefix)))
                    << language << QString::fromLatin1(kind.kindWord) << QString::fromLatin1(kind.prefix);
    }
    void everyKindIsDescribed()
    {
        QFETCH(QString, language);
        QFETCH(QString, word);
        QFETCH(QString, prefix);
        QCOMPARE(widgetKindCount, 31);
        const QString text = chaptersOf(language);
        const QRegularExpression whole(QStringLiteral("(^|[^A-Za-z_])") + QRegularExpression::escape(word)
                                       + QStringLiteral("($|[^A-Za-z_])"));
        const QStringList headings = manualSubsectionHeadings(text).filter(whole);
        QVERIFY2(headings.size() == 1, qPrintable(word + QStringLiteral(": ") + headings.join(QStringLiteral(" | "))));
        const QString section = manualSubsection(text, headings.first());
        QVERIFY2(manualPictureNames(section).contains(QStringLiteral("kind_") + prefix + QStringLiteral(".png")),
                 qPrintable(headings.first()));
        // More than a picture and a line.
        QVERIFY2(section.size() > 150, qPrintable(headings.first()));
    }

    // The Markdown reader takes every mark of the sources: none is left in
    // the text a reader sees (a bold mark beside a Chinese character and an
    // underscore, for one, stays as it is written).
    void everyMarkIsRead_data()
    {
        QTest::addColumn<QString>("file");
        for (const QString &language : languages) {
            const QString folder = sourceRoot + QLatin1Char('/') + language;
            for (const QString &file : QStringList{folder + QStringLiteral("/title.md")} + manualChapterFiles(folder))
                QTest::newRow(qPrintable(language + QLatin1Char('/') + QFileInfo(file).fileName())) << file;
        }
    }
    void everyMarkIsRead()
    {
        QFETCH(QString, file);
        QTextDocument document;
        document.setMarkdown(manualText(file, plantor), QTextDocument::MarkdownNoHTML);
        const QStringList lines = document.toPlainText().split(QLatin1Char('\n'));
        for (const char *mark : {"**", "![", "](", "`", "###"})
            QVERIFY2(
                lines.filter(QLatin1String(mark)).isEmpty(),
                qPrintable(QLatin1String(mark) + QStringLiteral(": ") + lines.filter(QLatin1String(mark)).join('\n')));
    }

    // Both languages show the same pictures, and the shot tools made each.
    void everyPictureIsMade_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : languages) QTest::newRow(qPrintable(language)) << language;
    }
    void everyPictureIsMade()
    {
        QFETCH(QString, language);
        const QSet<QString> named = everyPictureOf(language);
        QVERIFY(named.size() > 40);
        QCOMPARE(named, everyPictureOf(QStringLiteral("en")));
        // Each edition's title page shows its own window.
        QVERIFY(picturesOf(language, plantor).contains(QStringLiteral("plantor_main.png")));
        QVERIFY(picturesOf(language, tervain).contains(QStringLiteral("tervain_main.png")));
        for (const QString &name : named) {
            const QString shot = buildRoot + QStringLiteral("/manual/shots/") + language + QLatin1Char('/') + name;
            QVERIFY2(!QImage(shot).isNull(), qPrintable(shot));
        }
    }

    // The four help documents beside the programs: PDFs of a sane length
    // that hold their pictures and embed the font of their language.
    void documentsAreRendered_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("font");
        QTest::newRow("Plantor EN") << "Plantor_EN_V1.0.pdf"
                                    << "en"
                                    << "DejaVuSans";
        QTest::newRow("Plantor CH") << "Plantor_CH_V1.0.pdf"
                                    << "zh"
                                    << "WenQuanYiMicroHei";
        QTest::newRow("Tervain EN") << "Tervain_EN_V2.20.pdf"
                                    << "en"
                                    << "DejaVuSans";
        QTest::newRow("Tervain CH") << "Tervain_CH_V2.20.pdf"
                                    << "zh"
                                    << "WenQuanYiMicroHei";
    }
    void documentsAreRendered()
    {
        QFETCH(QString, file);
        QFETCH(QString, language);
        QFETCH(QString, font);
        const QByteArray pdf = readFileBytes(buildRoot + QStringLiteral("/bin/") + file);
        QVERIFY2(pdf.startsWith("%PDF-"), qPrintable(file));
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        const int pages = count(pdf, "/Type /Page");
        QVERIFY2(pages >= 30 && pages <= 200, qPrintable(QString::number(pages)));
        const QStringList pictures =
            picturesOf(language, file.startsWith(QLatin1String("Tervain")) ? tervain : plantor);
        const int images = count(pdf, "/Subtype /Image");
        QVERIFY2(images >= pictures.size(),
                 qPrintable(QStringLiteral("%1 images for %2 pictures").arg(images).arg(pictures.size())));
        // Embedded: a subset of the font, with its glyphs.
        QVERIFY2(count(pdf, "+" + font.toLatin1()) >= 1, qPrintable(font));
        QVERIFY(count(pdf, "/FontFile2") >= 1);
    }
};

QTEST_MAIN(Manual)
#include "tst_manual.moc"
