// The editing tool row keeps every text whole: broken onto two lines, and
// in a smaller size only where that is not enough.

#include "foundation/edition.h"
#include "mainwindow/mainform.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/toolrow.h"
#include "support/editorfirstrun.h"

#include <QFrame>
#include <QStyle>
#include <QTranslator>
#include <QtTest>

Q_DECLARE_METATYPE(Edition)

namespace {

// The form's text back from the drawn one: a break at a blank dropped it.
QString joined(const QString &shown, const QString &text)
{
    QString withBlank = shown;
    withBlank.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return withBlank == text ? withBlank : QString(shown).remove(QLatin1Char('\n'));
}

} // namespace

class TestToolRow : public QObject {
    Q_OBJECT

private slots:
    void init() { startEditorAfresh(); }
    void cleanup() { startEditorAfresh(); }

    void breakingOntoTwoLines_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("at the blank") << "Left Align" << "Left\nAlign";
        QTest::newRow("after the hyphen") << "H-Equidistant" << "H-\nEquidistant";
        QTest::newRow("between CJK characters, evenly") << QString::fromUtf8("水平等距") << QString::fromUtf8("水平\n等距");
        QTest::newRow("one word") << "Original" << "Original";
        QTest::newRow("no empty line for an edge blank") << " Lock" << " Lock";
        QTest::newRow("nothing") << "" << "";
        // clang-format on
    }
    void breakingOntoTwoLines()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFont font;
        font.setPixelSize(20);
        QCOMPARE(twoLineText(text, QFontMetrics(font)), shown);
        QCOMPARE(joined(shown, text), text);
    }

    void choosingTheFit_data()
    {
        // clang-format off
        QTest::addColumn<int>("available");
        QTest::addColumn<qreal>("pointSize");
        QTest::addColumn<QString>("wrapped");
        QTest::addColumn<bool>("fits");
        // Widths at 10 pt: 100, 60, 40 on one line; 50, 55, 40 broken. Every
        // width shrinks with the point size.
        QTest::newRow("room for all on one line") << 200 << 10.0 << "---" << true;
        QTest::newRow("the widest breaks first") << 150 << 10.0 << "x--" << true;
        QTest::newRow("then the next") << 145 << 10.0 << "xx-" << true;
        QTest::newRow("then a smaller size") << 130 << 9.0 << "xx-" << true;
        QTest::newRow("nothing fits") << 10 << smallestToolRowPoint << "xx-" << false;
        // clang-format on
    }
    void choosingTheFit()
    {
        QFETCH(int, available);
        QFETCH(qreal, pointSize);
        QFETCH(QString, wrapped);
        QFETCH(bool, fits);
        const int single[] = {100, 60, 40}, broken[] = {50, 55, 40};
        const ToolRowFit fit = chooseToolRowFit(3, 10.0, available, [&](int i, qreal point, bool wrap) {
            return int((wrap ? broken[i] : single[i]) * point / 10.0);
        });
        QCOMPARE(fit.pointSize, pointSize);
        QString marks;
        for (bool w : fit.wrapped) marks += w ? 'x' : '-';
        QCOMPARE(marks, wrapped);
        QCOMPARE(fit.fits, fits);
    }

    // At the window's first size, in both editions and languages, no text of
    // the row is cut: every button is at least as wide as its size hint,
    // which holds its widest line whole inside the style's frame.
    void wholeTextsAtTheFirstWindowSize_data()
    {
        // clang-format off
        QTest::addColumn<Edition>("chosen");
        QTest::addColumn<bool>("chinese");
        QTest::newRow("newer, English") << Edition::Plantor << false;
        QTest::newRow("newer, Chinese") << Edition::Plantor << true;
        QTest::newRow("older, English") << Edition::Tervain << false;
        QTest::newRow("older, Chinese") << Edition::Tervain << true;
        // clang-format on
    }
    void wholeTextsAtTheFirstWindowSize()
    {
        QFETCH(Edition, chosen);
        QFETCH(bool, chinese);
        edition = chosen;
        MainWindow w;
        QTranslator translation;
        if (chinese) {
            QVERIFY(translation.load(QCoreApplication::applicationDirPath() + "/../../bin/Translate_CN.qm"));
            QCoreApplication::installTranslator(&translation);
            w.ui->retranslateUi(&w);
        }
        w.setWindowState(Qt::WindowNoState);
        w.resize(1330, 856);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();

        const auto buttons = w.ui->frame_46->findChildren<ToolRowButton *>();
        QCOMPARE(buttons.size(), isOlderEdition() ? 18 : 20);
        const qreal point = buttons.first()->font().pointSizeF();
        QVERIFY(point >= smallestToolRowPoint && point <= 10.0);
        for (ToolRowButton *b : buttons) {
            const QString name = b->objectName() + " \"" + b->text() + "\"";
            if (chinese) QVERIFY2(b->text().at(0).script() == QChar::Script_Han, qPrintable(name));
            const QString shown = b->shownText();
            QCOMPARE(joined(shown, b->text()), b->text());
            QVERIFY2(shown.count('\n') <= 1, qPrintable(name));
            QCOMPARE(b->font().pointSizeF(), point);
            const int frame = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
            QVERIFY2(b->sizeHint().width() >= widestLineWidth(shown, b->fontMetrics()) + 2 * frame, qPrintable(name));
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(name));
            QVERIFY2(b->height() >= b->sizeHint().height() || b->sizePolicy().verticalPolicy() == QSizePolicy::Fixed,
                     qPrintable(name));
        }
        if (chinese) {
            QCoreApplication::removeTranslator(&translation);
            // The Part's size where the texts fit on two lines.
            QCOMPARE(point, 10.0);
        }
    }

    // A wider window gives the row back its larger size.
    void widerWindowLargerText()
    {
        MainWindow w;
        w.setWindowState(Qt::WindowNoState);
        w.resize(1330, 856);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        const qreal narrow = w.ui->toolButton_Left_Align->font().pointSizeF();
        w.resize(2400, 856);
        QCoreApplication::processEvents();
        QVERIFY(w.ui->toolButton_Left_Align->font().pointSizeF() > narrow);
        QCOMPARE(w.ui->toolButton_Left_Align->font().pointSizeF(), 10.0);
    }

    // Each press of a button's shortcut is a click, at once, however quick
    // the presses come: three Ctrl+Z in a row are three steps back.
    void everyQuickShortcutPressClicks()
    {
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QToolButton *undo = w.ui->toolButton_Last;
        QVERIFY(qobject_cast<ToolRowButton *>(undo));
        QVERIFY(undo->isVisible());
        undo->setEnabled(true);
        // Only the clicks count here, not the steps they would take.
        QObject::disconnect(undo, &QAbstractButton::clicked, nullptr, nullptr);
        QSignalSpy clicks(undo, &QAbstractButton::clicked);
        for (int press = 0; press < 3; ++press) QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(clicks.count(), 3);
        QVERIFY(undo->isDown());
        QTRY_VERIFY(!undo->isDown());
    }
};

QTEST_MAIN(TestToolRow)
#include "tst_toolrow.moc"
