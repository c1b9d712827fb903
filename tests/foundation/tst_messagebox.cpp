/*
 * Checks the title, text and buttons of the blue message boxes and the answers they return. A
 * ScriptedPrompts object, created before the call, records each request in place of a real box and
 * answers from messageAnswers. The last test has no such object and goes through the real Qt box.
 */
#include "foundation/messagebox.h"
#include "support/scriptedprompts.h"

#include <QtTest>

class TestMessageBox : public QObject {
    Q_OBJECT
private slots:
    void blueBox()
    {
        ScriptedPrompts scripted;
        showBlueMessage("X", "Warning");
        QCOMPARE(scripted.messages.size(), 1);
        const MessageBoxRequest &r = scripted.messages.first();
        QCOMPARE(r.title, QString("Warning"));
        QCOMPARE(r.text, QString("<font color='blue'>X    </font>"));
        QCOMPARE(r.styleSheet, QString("font: 18px"));
        QCOMPARE(r.icon, QMessageBox::NoIcon);
        QCOMPARE(r.textFormat, Qt::RichText);
        QCOMPARE(r.buttons.size(), 1);
        QCOMPARE(r.buttons.first().second, QString("Ok"));
    }

    void infoKeepsStandardCaption()
    {
        ScriptedPrompts scripted;
        showBlueInfo("done");
        QCOMPARE(scripted.messages.first().title, QString("Message"));
        // An empty label here, unlike the "Ok" that showBlueMessage sets.
        QVERIFY(scripted.messages.first().buttons.first().second.isEmpty());
    }

    void markupIsEscaped()
    {
        ScriptedPrompts scripted;
        showBlueMessage("<b>Page&1</b>", "Note");
        // The box shows rich text, so unescaped input would turn bold instead of showing its tags.
        QCOMPARE(scripted.messages.first().text,
                 QString("<font color='blue'>&lt;b&gt;Page&amp;1&lt;/b&gt;    </font>"));
    }

    // A message of several lines shows them one under another.
    void linesStayLines()
    {
        ScriptedPrompts scripted;
        showBlueMessage("Saved\nRow 1 <a>", "Message");
        // The <br> has to survive the escaping that turns <a> into plain text.
        QCOMPARE(scripted.messages.first().text, QString("<font color='blue'>Saved<br>Row 1 &lt;a&gt;    </font>"));
    }

    void yesNo()
    {
        ScriptedPrompts scripted;
        // One answer for two questions: the second finds the script empty.
        scripted.messageAnswers << QMessageBox::Yes;
        QCOMPARE(askBlueYesNo("Save?", "Message"), QMessageBox::Yes);
        // Empty script: closed by Escape.
        QCOMPARE(askBlueYesNo("Save?", "Message"), QMessageBox::No);
        QCOMPARE(scripted.messages.last().buttons.size(), 2);
    }

    void realBoxEscapeAnswersNo()
    {
        // The Qt implementation: Escape closes the box with the No answer.
        QTimer::singleShot(50, [] {
            // The box blocks the test in its own event loop, so the key must come from a timer
            // started beforehand.
            QWidget *w = QApplication::activeModalWidget();
            if (w) QTest::keyClick(w, Qt::Key_Escape);
        });
        QCOMPARE(askBlueYesNo("Quit?", "Message"), QMessageBox::No);
    }
};

// The real box is a widget and needs a QApplication.
QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
