/*
 * Checks which help PDF is chosen for an edition and a language, and where it is looked for. The
 * table-driven tests compare names only and touch no files. The two lookup tests move the process
 * into a temporary directory and create small probe files there and beside the test program,
 * adding one at a time so that each lookup has to change its answer. Both share the program's
 * folder and the current directory, so each puts them back at its end.
 */
#include "mainwindow/helpdocument.h"

#include "support/filebytes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class HelpDocument : public QObject {
    Q_OBJECT

private slots:
    void names_data()
    {
        QTest::addColumn<bool>("older");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");
        QTest::newRow("Plantor, Chinese") << false << 1 << "Plantor_CH_V1.0.pdf";
        QTest::newRow("Plantor, English") << false << 0 << "Plantor_EN_V1.0.pdf";
        QTest::newRow("Tervain, Chinese") << true << 1 << "Tervain_CH_V2.20.pdf";
        QTest::newRow("Tervain, English") << true << 0 << "Tervain_EN_V2.20.pdf";
    }
    void names()
    {
        QFETCH(bool, older);
        QFETCH(int, language);
        QFETCH(QString, name);
        QCOMPARE(helpDocumentName(older, language), name);
    }

    // The language's document, then the Chinese one, which every copy has had.
    void namesInTurn_data()
    {
        QTest::addColumn<bool>("older");
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("Plantor, English") << false << 0 << QStringList{"Plantor_EN_V1.0.pdf", "Plantor_CH_V1.0.pdf"};
        // Chinese is its own fallback, so the list holds that name once, not twice.
        QTest::newRow("Plantor, Chinese") << false << 1 << QStringList{"Plantor_CH_V1.0.pdf"};
        QTest::newRow("Tervain, English") << true << 0 << QStringList{"Tervain_EN_V2.20.pdf", "Tervain_CH_V2.20.pdf"};
        QTest::newRow("Tervain, Chinese") << true << 1 << QStringList{"Tervain_CH_V2.20.pdf"};
    }
    void namesInTurn()
    {
        QFETCH(bool, older);
        QFETCH(int, language);
        QFETCH(QStringList, names);
        QCOMPARE(helpDocumentNames(older, language), names);
    }

    // Each name in all its places before the next: the language's document
    // beside the program wins over the Chinese one in the current directory.
    void theLanguagesDocumentFirst()
    {
        QTemporaryDir dir;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const QString program = QCoreApplication::applicationDirPath();
        // Made-up names, so a real manual lying in one of the searched folders cannot match.
        const QStringList names{"Probe_EN_V1.0.pdf", "Probe_CH_V1.0.pdf"};
        QCOMPARE(findHelpDocument(names), QString());
        // Only the second name exists now, so the search must run through every place for the
        // first name and then go on.
        QVERIFY(writeFileBytes(dir.path() + "/" + names.at(1), "%PDF"));
        QCOMPARE(findHelpDocument(names), dir.path() + "/" + names.at(1));
        QVERIFY(writeFileBytes(program + "/" + names.at(0), "%PDF"));
        QCOMPARE(findHelpDocument(names), program + "/" + names.at(0));
        // The next test uses this same name and expects to find nothing at first, so a file left
        // here would make it fail.
        QVERIFY(QFile::remove(program + "/" + names.at(0)));
        QVERIFY(QDir::setCurrent(before));
    }

    // The current directory first, as always; then beside the program and in
    // the installed manual folder, for a program started from a menu.
    void currentDirectoryComesFirst()
    {
        QTemporaryDir dir;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const QString program = QCoreApplication::applicationDirPath();
        const QString name = "Probe_EN_V1.0.pdf";
        // The paths are compared as text, so the last must come back with its ".." resolved: a
        // program in /opt/x/bin gives /opt/x/share/serivox/manual/.
        QCOMPARE(helpDocumentPlaces(name),
                 (QStringList{dir.path() + "/" + name, program + "/" + name,
                              QDir::cleanPath(program + "/../share/serivox/manual/" + name)}));
        QCOMPARE(findHelpDocument(name), QString());
        QVERIFY(writeFileBytes(program + "/" + name, "%PDF"));
        QCOMPARE(findHelpDocument(name), program + "/" + name);
        // The copy beside the program is still there, so the result changes only if the current
        // directory is tried first.
        QVERIFY(writeFileBytes(dir.path() + "/" + name, "%PDF"));
        QCOMPARE(findHelpDocument(name), dir.path() + "/" + name);
        QVERIFY(QFile::remove(program + "/" + name));
        // Leaves the temporary directory before dir's destructor deletes it.
        QVERIFY(QDir::setCurrent(before));
    }
};

QTEST_GUILESS_MAIN(HelpDocument)
#include "tst_helpdocument.moc"
