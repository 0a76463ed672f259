// An entry field keeps a pasted text of any length, and the failure message
// quotes all of it: Qt's own limit would cut it at 32,767 characters.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tform1.h"
#include "ui_test_support.h"

class tst_LongEntry : public UiTest {
    Q_OBJECT

private slots:
    void pasteIsKeptAndQuotedWhole_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("button");
        QTest::newRow("Skladnik2") << "Skladnik2" << "Button1";
        QTest::newRow("Szerokosc") << "Szerokosc" << "Button5";
        QTest::newRow("wysokoscrowniaka") << "wysokoscrowniaka" << "Button8";
        QTest::newRow("wyso") << "wyso" << "Button9";
    }

    void pasteIsKeptAndQuotedWhole()
    {
        QFETCH(QString, field);
        QFETCH(QString, button);
        auto form = makeShownForm();
        QVERIFY(form);
        for (QLineEdit* edit : form->findChildren<QLineEdit*>())
            if (!edit->objectName().startsWith(QLatin1String("qt_")))
                edit->setText(QStringLiteral("1"));
        auto* edit = form->findChild<QLineEdit*>(field);
        auto* calculate = form->findChild<QPushButton*>(button);
        QVERIFY(edit && calculate);
        for (int i = 0; i < form->PageControl1->count(); ++i)
            if (form->PageControl1->widget(i)->isAncestorOf(edit))
                form->PageControl1->setCurrentIndex(i);

        // 40,000 characters, with a mark at the end that a cut would lose.
        const QString text = QString(39'996, u'7') + QStringLiteral("abc!");
        QGuiApplication::clipboard()->setText(text);
        edit->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text().size(), 40'000);
        QCOMPARE(edit->text(), text);
        // Typing on goes on past Qt's limit too.
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, QStringLiteral("z"));
        QCOMPARE(edit->text().size(), 40'001);

        const ShownBoxes shown = expectOneBox([&] { QTest::mouseClick(calculate, Qt::LeftButton); });
        QVERIFY2(shown.ok(), shown.fault);
        const SeenBox& box = shown.boxes.front();
        QCOMPARE(box.text, QStringLiteral("'%1z' is not a valid floating point value.").arg(text));
    }
};

ZETRIX_UI_TEST_MAIN(tst_LongEntry)
#include "tst_long_entry.moc"
