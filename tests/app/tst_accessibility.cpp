// What a screen reader (through AT-SPI, which reads QAccessible) hears on the
// arithmetic page, and that no entry field of the window is named after its
// group box.
#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>

#include "accessibility.h"
#include "tform1.h"
#include "ui_test_support.h"

class tst_Accessibility : public UiTest {
    Q_OBJECT

private slots:
    void entryFieldIsNamedAfterItsCaption_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");
        QTest::newRow("Skladnik1") << "Skladnik1" << "Label21" << "Składnik pierwszy";
        QTest::newRow("Skladnik2") << "Skladnik2" << "Label22" << "Składnik drugi";
        QTest::newRow("Odjemna") << "Odjemna" << "Label23" << "Odjemna";
        QTest::newRow("Odjemnik") << "Odjemnik" << "Label24" << "Odjemnik";
        QTest::newRow("Czynnik1") << "Czynnik1" << "Label29" << "Czynnik pierwszy";
        QTest::newRow("Czynnik2") << "Czynnik2" << "Label30" << "Czynnik drugi";
        QTest::newRow("Dzielna") << "Dzielna" << "Label31" << "Dzielna";
        QTest::newRow("Dzielnik") << "Dzielnik" << "Label32" << "Dzielnik";
    }

    void entryFieldIsNamedAfterItsCaption()
    {
        QFETCH(QString, field);
        QFETCH(QString, caption);
        QFETCH(QString, name);
        auto form = namedForm();
        QVERIFY(form);
        auto* edit = form->findChild<QLineEdit*>(field);
        auto* label = form->findChild<QLabel*>(caption);
        QVERIFY(edit && label);

        QAccessibleInterface* iface = accessible(edit);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(edit->objectName(), field);

        // The caption is the field's label ("labelled by") as well.
        bool labelled = false;
        for (const auto& [other, relation] : iface->relations(QAccessible::Label))
            labelled = labelled || other->object() == label;
        QVERIFY(labelled);
    }

    void resultLabelReadsItsValue_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("Label2") << "Label2" << "Suma" << "Button1" << "Skladnik1" << "Skladnik2";
        QTest::newRow("Label4") << "Label4" << "Różnica" << "Button2" << "Odjemna" << "Odjemnik";
        QTest::newRow("Label6") << "Label6" << "Iloczyn" << "Button3" << "Czynnik1" << "Czynnik2";
        QTest::newRow("Label8") << "Label8" << "Iloraz" << "Button4" << "Dzielna" << "Dzielnik";
    }

    // The name is the caption at every moment, so the value is what is read;
    // the description says which value it is.
    void resultLabelReadsItsValue()
    {
        QFETCH(QString, result);
        QFETCH(QString, description);
        QFETCH(QString, button);
        QFETCH(QString, first);
        QFETCH(QString, second);
        auto form = namedForm();
        QVERIFY(form);
        auto* label = form->findChild<QLabel*>(result);
        QVERIFY(label);
        QAccessibleInterface* iface = accessible(label);
        QCOMPARE(iface->role(), QAccessible::StaticText);
        QCOMPARE(iface->text(QAccessible::Name), description);  // the placeholder word
        QCOMPARE(iface->text(QAccessible::Description), description);

        form->findChild<QLineEdit*>(first)->setText(QStringLiteral("8"));
        form->findChild<QLineEdit*>(second)->setText(QStringLiteral("2"));
        const ShownBoxes shown = runAndCloseBoxes([&] { form->findChild<QAbstractButton*>(button)->click(); });
        QVERIFY2(shown.ok(), shown.fault);
        const QList<SeenBox>& boxes = shown.boxes;
        QVERIFY(boxes.isEmpty());

        QVERIFY(label->text() != description);
        QCOMPARE(iface->text(QAccessible::Name), label->text());
        QCOMPARE(iface->text(QAccessible::Description), description);
    }

    // Named by their captions, spelled in full where a caption drops
    // letters ("Odwiedź naszą strone" is read "... stronę").
    void buttonsKeepTheirCaptions()
    {
        auto form = namedForm();
        QVERIFY(form);
        const auto buttons = form->findChildren<QAbstractButton*>();
        QVERIFY(!buttons.isEmpty());
        for (QAbstractButton* button : buttons) {
            if (button->text().isEmpty())
                continue;  // the tab bar's scroll arrows
            QCOMPARE(accessible(button)->text(QAccessible::Name), spelledInFull(button->text()));
        }
    }

    // Over the whole window, whichever pages it holds: no field is called
    // after its box, and no two fields of a box sound alike.
    void everyFieldIsToldApartInItsBox()
    {
        auto form = namedForm();
        QVERIFY(form);
        const auto fields = form->findChildren<QLineEdit*>();
        QVERIFY(fields.size() >= 8);
        QHash<QWidget*, QSet<QString>> namesInBox;
        for (QLineEdit* field : fields) {
            if (field->objectName().startsWith(QLatin1String("qt_")))
                continue;  // inside Qt's own widgets, such as the calendar's year
            const QString name = accessible(field)->text(QAccessible::Name);
            const auto* box = qobject_cast<QGroupBox*>(field->parentWidget());
            QVERIFY2(!name.isEmpty(), qPrintable(field->objectName()));
            QVERIFY2(!name.endsWith(QLatin1Char(':')), qPrintable(field->objectName()));
            if (box)
                QVERIFY2(name != box->title(), qPrintable(field->objectName() + " is named after its box"));
            QVERIFY2(!namesInBox[field->parentWidget()].contains(name),
                     qPrintable(field->objectName() + " sounds like another field of its box"));
            namesInBox[field->parentWidget()].insert(name);
        }
    }
};

ZETRIX_UI_TEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
