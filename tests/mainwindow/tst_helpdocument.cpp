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

    // The current directory first, as always; then beside the program and in
    // the installed manual folder, for a program started from a menu.
    void currentDirectoryComesFirst()
    {
        QTemporaryDir dir;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const QString program = QCoreApplication::applicationDirPath();
        const QString name = "Probe_EN_V1.0.pdf";
        QCOMPARE(helpDocumentPlaces(name),
                 (QStringList{dir.path() + "/" + name, program + "/" + name,
                              QDir::cleanPath(program + "/../share/serivox/manual/" + name)}));
        QCOMPARE(findHelpDocument(name), QString());
        QVERIFY(writeFileBytes(program + "/" + name, "%PDF"));
        QCOMPARE(findHelpDocument(name), program + "/" + name);
        QVERIFY(writeFileBytes(dir.path() + "/" + name, "%PDF"));
        QCOMPARE(findHelpDocument(name), dir.path() + "/" + name);
        QVERIFY(QFile::remove(program + "/" + name));
        QVERIFY(QDir::setCurrent(before));
    }
};

QTEST_GUILESS_MAIN(HelpDocument)
#include "tst_helpdocument.moc"
