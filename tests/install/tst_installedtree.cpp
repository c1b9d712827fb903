// The installed tree: the build installed into a temporary prefix, then the
// installed programs started from another working directory, as a desktop
// starts them, and driven by the preloaded driver (drive.cpp beside this
// program) through their own menu actions.

#include "support/filebytes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <csignal>

namespace {

const QStringList programs{"plantor", "tervain", "mimaro"};

QString buildDir()
{
    return QDir(QCoreApplication::applicationDirPath() + "/../..").canonicalPath();
}

// Ends every process started from the prefix's programs (a Mimaro the
// editor's launcher started and left running).
void endProgramsUnder(const QString &bin)
{
    const QDir proc("/proc");
    for (const QString &pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const int number = pid.toInt(&ok);
        if (!ok) continue;
        const QString exe = QFileInfo("/proc/" + pid + "/exe").symLinkTarget();
        if (exe.startsWith(bin + "/")) ::kill(number, SIGKILL);
    }
}

} // namespace

class InstalledTree : public QObject {
    Q_OBJECT

    QTemporaryDir root;
    QString prefix, home, elsewhere, recordFile;
    // The editor starts Mimaro only when none of the user's runs, and any
    // other Mimaro of the user (another checkout's tests, a developer's)
    // would count: where the system allows it, the programs run in a
    // process namespace of their own, whose first process waits for all.
    bool ownProcesses = false;

    QProcessEnvironment environment(const QString &plantorSteps, const QString &mimaroSteps) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        env.remove("XDG_CONFIG_HOME");
        env.remove("XDG_DOCUMENTS_DIR");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("LD_PRELOAD", QCoreApplication::applicationDirPath() + "/vxdrive.so");
        env.insert("VX_DRIVE_RECORD", recordFile);
        env.insert("VX_DRIVE_plantor", plantorSteps);
        env.insert("VX_DRIVE_mimaro", mimaroSteps);
        return env;
    }

    QStringList run(const QString &program, const QStringList &args, const QProcessEnvironment &env)
    {
        endProgramsUnder(prefix + "/bin");
        QFile::remove(recordFile);
        QProcess process;
        process.setWorkingDirectory(elsewhere);
        process.setProcessChannelMode(QProcess::MergedChannels);
        if (ownProcesses) {
            // The driver goes into the program alone, not the shell waiting.
            QProcessEnvironment outer = env;
            outer.remove("LD_PRELOAD");
            outer.insert("VX_DRIVE_LIBRARY", env.value("LD_PRELOAD"));
            process.setProcessEnvironment(outer);
            process.start("unshare", QStringList{"--pid", "--fork", "--mount-proc", "--kill-child", "sh", "-c",
                                                 "LD_PRELOAD=\"$VX_DRIVE_LIBRARY\" \"$@\"; rc=$?; while :; do"
                                                 " others=0; for p in /proc/[0-9]*; do"
                                                 " [ \"$p\" = /proc/1 ] || others=1; done;"
                                                 " [ $others = 0 ] && exit $rc; sleep 0.1; done",
                                                 "sh", prefix + "/bin/" + program}
                                         + args);
        } else {
            process.setProcessEnvironment(env);
            process.start(prefix + "/bin/" + program, args);
        }
        if (!process.waitForFinished(120000)) process.kill();
        const QString output = QString::fromLocal8Bit(process.readAll());
        if (process.exitCode() != 0) qWarning().noquote() << output;
        return QString::fromUtf8(readFileBytes(recordFile)).split('\n', Qt::SkipEmptyParts);
    }

    // Waits until the record holds a line that matches, for a program started
    // by another one.
    QStringList waitForRecord(const QString &pattern, int ms)
    {
        QStringList lines;
        for (int waited = 0; waited < ms; waited += 100) {
            lines = QString::fromUtf8(readFileBytes(recordFile)).split('\n', Qt::SkipEmptyParts);
            if (!lines.filter(QRegularExpression(pattern)).isEmpty()) break;
            QTest::qWait(100);
        }
        return lines;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(root.isValid());
        prefix = root.path() + "/usr";
        home = root.path() + "/home";
        elsewhere = root.path() + "/elsewhere";
        recordFile = root.path() + "/record.txt";
        QVERIFY(QDir().mkpath(home));
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(QFileInfo::exists(QCoreApplication::applicationDirPath() + "/vxdrive.so"));
        ownProcesses = QProcess::execute("unshare", {"--pid", "--fork", "--mount-proc", "--kill-child", "true"}) == 0;
        if (!ownProcesses) qInfo("no process namespace: another Mimaro of this user may take the hand-over");
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start("cmake", {"--install", buildDir(), "--prefix", prefix});
        QVERIFY(install.waitForFinished(300000));
        QVERIFY2(install.exitCode() == 0, install.readAll().constData());
    }

    void cleanupTestCase() { endProgramsUnder(prefix + "/bin"); }

    void layout_data()
    {
        QTest::addColumn<QString>("file");
        for (const QString &p : programs) {
            QTest::newRow(qPrintable(p)) << "bin/" + p;
            QTest::newRow(qPrintable(p + ".desktop")) << "share/applications/" + p + ".desktop";
            QTest::newRow(qPrintable(p + " icon")) << "share/icons/hicolor/scalable/apps/serivox-" + p + ".svg";
        }
        QTest::newRow("editor translation") << "share/serivox/translations/Translate_CN.qm";
        QTest::newRow("emulator translation") << "share/serivox/translations/Mimaro_CN.qm";
        QTest::newRow("demo project") << "share/serivox/demo/demo.uiprj";
        QTest::newRow("demo page") << "share/serivox/demo/Plugin/Page0000.cfg";
        QTest::newRow("mime types") << "share/mime/packages/serivox.xml";
        for (const char *manual :
             {"Plantor_EN_V1.0.pdf", "Plantor_CH_V1.0.pdf", "Tervain_EN_V2.20.pdf", "Tervain_CH_V2.20.pdf"})
            QTest::newRow(manual) << QString("share/serivox/manual/") + manual;
    }
    void layout()
    {
        QFETCH(QString, file);
        QVERIFY2(QFileInfo(prefix + "/" + file).isFile(), qPrintable(file));
    }

    // Nothing of the checkout or the build folder is needed by what runs.
    void programsDoNotNameTheBuildFolder()
    {
        for (const QString &p : programs) {
            const QByteArray bytes = readFileBytes(prefix + "/bin/" + p);
            QVERIFY(!bytes.isEmpty());
            QVERIFY2(!bytes.contains(buildDir().toUtf8() + "/bin"), qPrintable(p));
        }
    }

    void desktopEntriesValidate()
    {
        for (const QString &p : programs) {
            QProcess validate;
            validate.setProcessChannelMode(QProcess::MergedChannels);
            validate.start("desktop-file-validate", {prefix + "/share/applications/" + p + ".desktop"});
            QVERIFY2(validate.waitForFinished(30000), "desktop-file-validate did not run");
            const QByteArray said = validate.readAll();
            QVERIFY2(validate.exitCode() == 0 && said.trimmed().isEmpty(), said.constData());
        }
    }

    // The project file opens with the editors, the flash image with Mimaro.
    void mimeTypesNameTheFiles()
    {
        QFile xml(prefix + "/share/mime/packages/serivox.xml");
        QVERIFY(xml.open(QIODevice::ReadOnly));
        QXmlStreamReader reader(&xml);
        QMap<QString, QStringList> globs;
        QString type;
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement) continue;
            if (reader.name() == QLatin1String("mime-type")) type = reader.attributes().value("type").toString();
            if (reader.name() == QLatin1String("glob")) globs[type] << reader.attributes().value("pattern").toString();
        }
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        QCOMPARE(globs.value("application/x-serivox-project"), QStringList{"*.uiprj"});
        QVERIFY(QRegExp(globs.value("application/x-serivox-flash-image").value(0), Qt::CaseSensitive, QRegExp::Wildcard)
                    .exactMatch("Serivox_Flash.bin"));
        const auto mimeOf = [this](const QString &p) {
            const QString text = QString::fromUtf8(readFileBytes(prefix + "/share/applications/" + p + ".desktop"));
            return QRegularExpression("^MimeType=(.*)$", QRegularExpression::MultilineOption).match(text).captured(1);
        };
        QCOMPARE(mimeOf("plantor"), QString("application/x-serivox-project;"));
        QCOMPARE(mimeOf("tervain"), QString("application/x-serivox-project;"));
        QCOMPARE(mimeOf("mimaro"), QString("application/x-serivox-flash-image;"));
    }

    // Plantor from the desktop: another working directory, the installed
    // demo as its argument. It opens the user's own copy, builds it, finds
    // the installed manual and the installed Mimaro, which loads the build.
    void editorOpensBuildsAndHandsOver()
    {
        const QString demo = prefix + "/share/serivox/demo/demo.uiprj";
        const QStringList lines =
            run("plantor", {demo},
                environment("record:MainWindow;trigger:actionMake_bin;trigger:actionDirections_for_use;"
                            "trigger:actionEmulator;wait:200;record:textEdit;quit",
                            "until:label_PathStr:Serivox_Flash\\.bin;record:label_PathStr;quit"));
        const QString copy = home + "/Documents/Serivox/demo/";
        QVERIFY2(QFileInfo(copy + "demo.uiprj").isFile(), qPrintable(lines.join('\n')));
        QVERIFY2(!lines
                      .filter(QRegularExpression("^plantor text MainWindow: .*" + QRegularExpression::escape(copy)
                                                 + "demo.uiprj"))
                      .isEmpty(),
                 qPrintable(lines.join('\n')));
        QVERIFY2(lines.contains("plantor box: Serivox_Flash.bin is ready!"), qPrintable(lines.join('\n')));
        QVERIFY(QFileInfo(copy + "Serivox_Flash.bin").size() > 1024);
        // The installed demo is as it was shipped.
        QVERIFY(!QFileInfo::exists(prefix + "/share/serivox/demo/backup.txt"));
        QVERIFY(!QFileInfo::exists(prefix + "/share/serivox/demo/Serivox_Flash.bin"));
        // The program's own files went to the user's folder.
        QVERIFY(QFileInfo(home + "/.config/serivox/currentbin_path.ini").isFile());
        QVERIFY(!QFileInfo::exists(prefix + "/bin/currentbin_path.ini"));

        // F1 asks the desktop to open the installed manual.
        const QString manual = prefix + "/share/serivox/manual/Plantor_EN_V1.0.pdf";
        QVERIFY(QFileInfo(manual).isFile());
        QVERIFY2(lines.contains("plantor open: " + QUrl::fromLocalFile(manual).toString()),
                 qPrintable(lines.join('\n')));

        const QStringList withEmulator = waitForRecord("^mimaro ", 90000);
        QVERIFY2(!withEmulator.filter(QRegularExpression("^mimaro text label_PathStr: .*Serivox_Flash.bin")).isEmpty(),
                 qPrintable(withEmulator.join('\n')));
    }

    // Mimaro given an image, as "open with" gives it.
    void emulatorLoadsItsArgument()
    {
        const QString image = home + "/Documents/Serivox/demo/Serivox_Flash.bin";
        QVERIFY(QFileInfo::exists(image));
        const QStringList lines = run(
            "mimaro", {image},
            environment("", "until:label_PathStr:" + QRegularExpression::escape(image) + ";record:label_PathStr;quit"));
        QVERIFY2(lines.contains("mimaro text label_PathStr: Path: " + image), qPrintable(lines.join('\n')));
    }
};

QTEST_GUILESS_MAIN(InstalledTree)
#include "tst_installedtree.moc"
