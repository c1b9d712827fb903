// The text tables and the design history: the language editor's OK and the
// static text table's OK are design steps of their own, and undo and redo
// never leave a label's line and its table disagreeing.
#include "foundation/common/hextext.h"
#include "foundation/constanttext.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainform.h"
#include "project/projectstate.h"
#include "resources/constanttextedit.h"
#include "resources/constanttexteditform.h"
#include "resources/languagetable.h"
#include "resources/languagetexteditor.h"
#include "resources/languagetexteditorform.h"
#include "support/projectfolder.h"
#include "support/road/roadfixture.h"
#include "widgets/text/label.h"

#include <QAction>
#include <QTableWidget>
#include <QtTest>

namespace {

using namespace road;

constexpr int labelRowText = 16;
constexpr int labelRowMultiLanguage = 18;
constexpr int labelRowConstant = 19;

const QRect labelRect(40, 40, 96, 16);

QString lineOf(const QString &name)
{
    for (const QString &line : pageLines)
        if (line.startsWith(name + ":")) return line;
    return QString();
}

} // namespace

class TestRoadTextTables : public QObject, public RoadFixture {
    Q_OBJECT

    // The label's text and its language table's default text, each shown
    // labelled, so that a failure names the step.
    QString languageAgreement(const QString &name) const
    {
        const QString row = findWidgetRow(name, languageTablePath(projectDir, currentPageIndex));
        const QString table = hexFieldToText(row.section(',', 3, 3));
        const QString line = label_FromCfgLine(lineOf(name)).defaultText;
        return line == table ? QString() : "line " + line + ", table " + table;
    }
    QString staticAgreement(const QString &name) const
    {
        const LabelRecord r = label_FromCfgLine(lineOf(name));
        const ConstantTextInfo constant = label_ReadConstantTexts(QString::number(r.Constant_Num));
        return r.defaultText == constant.text ? QString() : "line " + r.defaultText + ", table " + constant.text;
    }

    // A copy of the widget pasted beside it, as Copy and Paste make it.
    void pasteCopyOf(const QString &name)
    {
        const LabelRecord r = label_FromCfgLine(lineOf(name));
        copyList = QStringList{lineOf(name)};
        copySourcePage = currentPageIndex;
        copyAreaX = r.X;
        copyAreaY = r.Y;
        copyAreaW = r.W;
        copyAreaH = r.H;
        const int before = pageLines.size();
        window->ui->actionWidget_Paste->trigger();
        QCOMPARE(pageLines.size(), before + 1);
        copyList.clear();
    }

    // Undo twice and redo twice, the agreement checked after each step; the
    // label's text goes back to before the OK and forward again.
    void undoTwiceRedoTwice(const QString &name, QString (TestRoadTextTables::*agreement)(const QString &) const,
                            const QString &before, const QString &after)
    {
        const QStringList steps{"actionLastPageDesign", "actionLastPageDesign", "actionLoad_next_cfb",
                                "actionLoad_next_cfb"};
        const QStringList texts{after, before, after, after};
        for (int i = 0; i < steps.size(); ++i) {
            window->findChild<QAction *>(steps[i])->trigger();
            QVERIFY2(!lineOf(name).isEmpty(), qPrintable(steps[i]));
            const QString differs = (this->*agreement)(name);
            QVERIFY2(differs.isEmpty(), qPrintable(QString("step %1: ").arg(i + 1) + differs));
            QCOMPARE(label_FromCfgLine(lineOf(name)).defaultText, texts[i]);
        }
    }

private slots:
    void initTestCase() { openRoad(); }
    void cleanupTestCase() { closeRoad(); }

    void languageEditorOkIsADesignStep()
    {
        ProjectFolder folder;
        newProject(folder.path() + "texts.uiprj", roadSettings("2"));
        place("AddLabel", labelRect);
        const QString name = currentWidgetLabel->objectName();
        typeRows({{labelRowText, "Before"}, {labelRowMultiLanguage, "Enable"}});

        doubleClickRow(labelRowText);
        LanguageTextEditor *editor = window->languageTextEditor;
        QVERIFY(editor && editor->isVisible());
        QTableWidget *table = editor->ui->tableWidget;
        const int row = table->currentRow();
        QCOMPARE(table->item(row, 0)->text(), name);
        table->item(row, 3)->setText("After");
        table->item(row, 4)->setText("Second");
        editor->on_pushButton_ok_clicked();
        QCOMPARE(label_FromCfgLine(lineOf(name)).defaultText, QString("After"));
        QVERIFY2(languageAgreement(name).isEmpty(), qPrintable(languageAgreement(name)));

        makeCurrent(name);
        pasteCopyOf(name);
        undoTwiceRedoTwice(name, &TestRoadTextTables::languageAgreement, "Before", "After");
    }

    void staticTextTableOkIsADesignStep()
    {
        ProjectFolder folder;
        folder.writeFile("Constant_text.csv", QString("1,%1,0X00FF00,0\n").arg(textToHexField("Before")).toUtf8());
        newProject(folder.path() + "static.uiprj", roadSettings("1"));
        place("AddLabel_2", labelRect);
        const QString name = currentWidgetLabel->objectName();
        typeRows({{labelRowConstant, "1"}});
        QCOMPARE(label_FromCfgLine(lineOf(name)).defaultText, QString("Before"));

        window->findChild<QAction *>("actionConstant_Label")->trigger();
        Constanttextedit *editor = window->constantTextEditor;
        QVERIFY(editor && editor->isVisible());
        editor->ui->tableWidget->item(2, 1)->setText("After");
        editor->on_pushButton_ok_clicked();
        QCOMPARE(label_FromCfgLine(lineOf(name)).defaultText, QString("After"));
        QVERIFY2(staticAgreement(name).isEmpty(), qPrintable(staticAgreement(name)));

        makeCurrent(name);
        pasteCopyOf(name);
        // The static text table is the project's, not the page's: every
        // design of the page shows its text, so undo keeps "After".
        undoTwiceRedoTwice(name, &TestRoadTextTables::staticAgreement, "After", "After");
    }
};

QTEST_MAIN(TestRoadTextTables)
#include "tst_road_texttables.moc"
