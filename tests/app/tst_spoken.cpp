// What a screen reader is given to speak beyond the names: each new result
// read out as a pupil reads it off the window, units in words, unit groups by
// their captions, tabs counted among the tabs alone, and the pages met only
// while they are in front. The listening test (tests/listening) hears the
// same through Orca itself.
#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

#include "announcer.h"
#include "tform1.h"
#include "ui_test_support.h"

namespace {

// What the window gave the screen reader to say, in order. The announcer's
// way to the screen reader itself is heard by the listening test.
QStringList* heard = nullptr;

void listen(QWidget*, const QString& text)
{
    if (heard)
        heard->append(text);
}

struct Listening {
    QStringList said;
    Announcer previous;
    Listening() : previous(setAnnouncer(listen)) { heard = &said; }
    ~Listening()
    {
        heard = nullptr;
        setAnnouncer(previous);
    }
};

void typeInto(TForm1* form, const QStringList& fieldsAndTexts)
{
    for (qsizetype i = 0; i + 1 < fieldsAndTexts.size(); i += 2) {
        auto* field = form->findChild<QLineEdit*>(fieldsAndTexts[i]);
        QVERIFY2(field, qPrintable(fieldsAndTexts[i]));
        field->setText(fieldsAndTexts[i + 1]);
    }
}

QAbstractButton* button(TForm1* form, const QString& name)
{
    auto* found = form->findChild<QAbstractButton*>(name);
    if (!found)
        qWarning("no button %s", qPrintable(name));
    return found;
}

}  // namespace

class tst_Spoken : public UiTest {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("LC_ALL", "pl_PL.UTF-8");
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    }

    void resultIsReadOut_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("calculate");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("sum, no unit") << QStringList{"Skladnik1", "1,5", "Skladnik2", "2,5"} << ""
                                      << "Button1" << "Suma: 4,00";
        QTest::newRow("quotient") << QStringList{"Dzielna", "7", "Dzielnik", "2"} << "" << "Button4"
                                  << "Iloraz: 3,50";
        QTest::newRow("grouped thousands") << QStringList{"Czynnik1", "1000", "Czynnik2", "1234,5"} << ""
                                           << "Button3" << QString::fromUtf8("Iloczyn: 1\u00a0234\u00a0500,00");
        QTest::newRow("perimeter in centimetres") << QStringList{"Szerokosc", "3,5", "Wysokosc", "4"} << "RadioButton2"
                                                  << "Button5" << QString::fromUtf8("Obwód: 15,00 centymetra");
        QTest::newRow("perimeter before a unit") << QStringList{"Szerokosc", "3,5", "Wysokosc", "4"} << ""
                                                 << "Button5" << QString::fromUtf8("Obwód: 15,00 jednostki");
        QTest::newRow("rectangle, no unit: a square unit")
            << QStringList{"Bok1", "3", "Bok2", "4"} << "" << "Button6" << "Pole: 12,00 jednostki kwadratowej";
        QTest::newRow("triangle in millimetres") << QStringList{"podstawatrojkata", "3", "wysokosctrojkata", "4"}
                                                 << "RadioButton6" << "Button7" << "Pole: 6,00 milimetra kwadratowego";
        QTest::newRow("parallelogram in kilometres") << QStringList{"podstawarowniaka", "3", "wysokoscrowniaka", "4"}
                                                     << "RadioButton10" << "Button8"
                                                     << "Pole: 12,00 kilometra kwadratowego";
        QTest::newRow("volume in metres, the capitals as a word")
            << QStringList{"szer", "2", "dlu", "3", "wyso", "4"} << "RadioButton14" << "Button9"
            << QString::fromUtf8("Objętość: 24,00 metra sześciennego");
        QTest::newRow("volume in decimetres") << QStringList{"szer", "2", "dlu", "3", "wyso", "4"} << "RadioButton13"
                                              << "Button9" << QString::fromUtf8("Objętość: 24,00 decymetra sześciennego");
        QTest::newRow("volume, no unit") << QStringList{"szer", "2", "dlu", "3", "wyso", "4"} << "" << "Button9"
                                         << QString::fromUtf8("Objętość: 24,00 jednostki sześciennej");
    }

    // Once, after the button, and nothing for choosing the unit or for the
    // echoes of the perimeter's sides.
    void resultIsReadOut()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, unit);
        QFETCH(QString, calculate);
        QFETCH(QString, spoken);
        auto form = namedForm();
        QVERIFY(form);
        typeInto(form.get(), fields);
        Listening listening;
        if (!unit.isEmpty()) {
            QAbstractButton* choice = button(form.get(), unit);
            QVERIFY(choice);
            choice->click();
        }
        QAbstractButton* press = button(form.get(), calculate);
        QVERIFY(press);
        const ShownBoxes shown = runAndCloseBoxes([&] { press->click(); });
        QVERIFY2(shown.none(), shown.why());
        QCOMPARE(listening.said, QStringList{spoken});
    }

    void failureIsNotReadOutAsAResult_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("calculate");
        QTest::newRow("no number") << QStringList{"Odjemna", "abc", "Odjemnik", "1"} << "Button2";
        QTest::newRow("division by zero") << QStringList{"Dzielna", "1", "Dzielnik", "0"} << "Button4";
        QTest::newRow("perimeter overflows after its echoes")
            << QStringList{"Szerokosc", "3e38", "Wysokosc", "3e38"} << "Button5";
    }

    // The error box is read instead.
    void failureIsNotReadOutAsAResult()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, calculate);
        auto form = namedForm();
        QVERIFY(form);
        typeInto(form.get(), fields);
        Listening listening;
        QAbstractButton* press = button(form.get(), calculate);
        QVERIFY(press);
        const ShownBoxes shown = expectOneBox([&] { press->click(); });
        QVERIFY2(shown.ok(), shown.fault);
        QCOMPARE(listening.said, QStringList());
    }

    // The window does not change for it by a pixel.
    void readingOutDrawsNothing()
    {
        auto form = namedForm();
        QVERIFY(form);
        form->PageControl1->setCurrentWidget(form->TabSheet1);
        typeInto(form.get(), {"Skladnik1", "1", "Skladnik2", "2"});
        form->Button1->click();
        const QImage once = form->grab().toImage();
        form->Button1->click();
        QCOMPARE(form->grab().toImage(), once);
        // And nothing of it is left on show for a review of the screen.
        for (QWidget* child : form->findChildren<QWidget*>())
            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(child))
                QVERIFY2(iface->role() != QAccessible::Notification || !child->isVisible(),
                         qPrintable(child->objectName()));
    }

    void unitsInWords_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QStringList>("labelsAndNames");
        QTest::newRow("perimeter before a choice") << ""
                                                   << QStringList{"Label16", "Jednostka", "Label11", "Jednostka"};
        QTest::newRow("perimeter in millimetres")
            << "RadioButton1" << QStringList{"Label16", "milimetra", "Label11", "milimetra", "Label12", "milimetra"};
        QTest::newRow("area before a choice")
            << "" << QStringList{"Label40", "jednostka", "Label43", "kwadratowa", "Label42", "jednostka"};
        QTest::newRow("area in decimetres") << "RadioButton8"
                                            << QStringList{"Label40", "decymetra", "Label43", "kwadratowego",
                                                           "Label41", "decymetra", "Label45", "kwadratowego"};
        QTest::newRow("volume before a choice") << "" << QStringList{"Label51", "jednostka", "Label52", QString::fromUtf8("sześcienna")};
        QTest::newRow("volume in kilometres")
            << "RadioButton15" << QStringList{"Label51", "kilometra", "Label52", QString::fromUtf8("sześciennego")};
        QTest::newRow("volume in centimetres") << "RadioButton12" << QStringList{"Label51", "centymetra"};
    }

    // A unit label is read as the word it abbreviates, a raised 2 or 3 as the
    // power; the window still shows "cm" and "2".
    void unitsInWords()
    {
        QFETCH(QString, choice);
        QFETCH(QStringList, labelsAndNames);
        auto form = namedForm();
        QVERIFY(form);
        if (!choice.isEmpty()) {
            QAbstractButton* unit = button(form.get(), choice);
            QVERIFY(unit);
            unit->click();
        }
        for (qsizetype i = 0; i + 1 < labelsAndNames.size(); i += 2) {
            auto* label = form->findChild<QLabel*>(labelsAndNames[i]);
            QVERIFY2(label && accessible(label), qPrintable(labelsAndNames[i]));
            QCOMPARE(accessible(label)->text(QAccessible::Name), labelsAndNames[i + 1]);
        }
        if (choice == QLatin1String("RadioButton12"))
            QCOMPARE(form->Label51->text(), QStringLiteral("cm"));
    }

    void unitGroupsAreLabelledByTheirCaptions_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("caption");
        QTest::newRow("perimeter") << "RadioButton1" << "Jednostka";
        QTest::newRow("area, whose group stands on the page") << "RadioButton6" << QString::fromUtf8("Wybierz jednostkę");
        QTest::newRow("volume, with no caption on the window") << "RadioButton11" << "Jednostka";
    }

    // Each button of the group, and not the group box around the page; its
    // place is among the five, not among the page's controls.
    void unitGroupsAreLabelledByTheirCaptions()
    {
        QFETCH(QString, first);
        QFETCH(QString, caption);
        auto form = namedForm();
        QVERIFY(form);
        QAbstractButton* start = button(form.get(), first);
        QVERIFY(start);
        const int from = first.mid(QStringLiteral("RadioButton").size()).toInt();
        for (int n = from; n < from + 5; ++n) {
            QAbstractButton* radio = button(form.get(), QStringLiteral("RadioButton%1").arg(n));
            QVERIFY(radio);
            QAccessibleInterface* iface = accessible(radio);
            QVERIFY(iface);
            QCOMPARE(iface->role(), QAccessible::RadioButton);
            const auto labels = iface->relations(QAccessible::Label);
            QCOMPARE(labels.size(), 1);
            QCOMPARE(labels.first().first->text(QAccessible::Name), caption);
            // Within a grouping of the five, which counts its place.
            QAccessibleInterface* group = iface->parent();
            QVERIFY(group);
            QCOMPARE(group->role(), QAccessible::Grouping);
            QCOMPARE(group->text(QAccessible::Name), caption);
            QCOMPARE(group->childCount(), 5);
            QCOMPARE(group->indexOfChild(iface), n - from);
            QCOMPARE(group->child(n - from), iface);
            QCOMPARE(group->parent()->object(), radio->parentWidget());
            // Still a radio button to the screen reader: checkable, chosen by
            // its action.
            QVERIFY(iface->state().checkable);
            QVERIFY(!iface->state().checked);
            QVERIFY(iface->actionInterface());
            iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            QVERIFY(radio->isChecked());
            QVERIFY(accessible(radio)->state().checked);
        }
    }

    // Five tabs, whatever Qt puts beside them in the row; each knows its
    // place, and pressing one brings its page to front.
    void tabsAreCountedAmongTabsAlone()
    {
        auto form = namedForm();
        QVERIFY(form);
        QAccessibleInterface* row = accessible(form->PageControl1->tabBar());
        QVERIFY(row);
        QCOMPARE(row->childCount(), 5);
        const QStringList names{"Obliczenia", QString::fromUtf8("Obwód"), "Pole", QString::fromUtf8("Objętość"), "Inne"};
        for (int i = 0; i < 5; ++i) {
            QAccessibleInterface* tab = row->child(i);
            QVERIFY(tab);
            QCOMPARE(tab->role(), QAccessible::PageTab);
            QCOMPARE(tab->text(QAccessible::Name), names[i]);
            QCOMPARE(row->indexOfChild(tab), i);
            QCOMPARE(tab->parent(), row);
            QCOMPARE(tab->state().selected, i == 4);
            QVERIFY(!tab->state().invisible);
            QCOMPARE(row->childAt(tab->rect().center().x(), tab->rect().center().y()), tab);
        }
        QCOMPARE(row->text(QAccessible::Name), QStringLiteral("Inne"));
        row->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet3);
        QVERIFY(row->child(2)->state().selected);
    }

    // The pages' stack holds the page in front alone, on the main page
    // control and on the help pages'.
    void pagesAreMetInFront()
    {
        auto form = namedForm();
        QVERIFY(form);
        for (QTabWidget* pages : form->findChildren<QTabWidget*>()) {
            auto* stack = pages->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(stack);
            QAccessibleInterface* front = accessible(stack);
            QVERIFY(front);
            for (int i = 0; i < pages->count(); ++i) {
                pages->setCurrentIndex(i);
                QCOMPARE(front->childCount(), 1);
                QCOMPARE(front->child(0)->object(), pages->widget(i));
                QCOMPARE(front->indexOfChild(front->child(0)), 0);
                QCOMPARE(accessible(pages->widget(i))->parent(), front);
            }
        }
        // Without a screen reader (as here: the offscreen platform has no
        // bridge) a page keeps its objects when it leaves the front, so that
        // changing pages costs nothing; the listening test hears the pages
        // met afresh where Orca listens.
        QVERIFY(!QAccessible::isActive());
        form->PageControl1->setCurrentWidget(form->TabSheet2);
        const QAccessible::Id field = QAccessible::uniqueId(accessible(form->Szerokosc));
        form->PageControl1->setCurrentWidget(form->TabSheet3);
        form->PageControl1->setCurrentWidget(form->TabSheet2);
        QCOMPARE(QAccessible::uniqueId(accessible(form->Szerokosc)), field);
        QCOMPARE(accessible(form->Szerokosc)->text(QAccessible::Name), QString::fromUtf8("Szerokość"));
    }
};

ZETRIX_UI_TEST_MAIN(tst_Spoken)
#include "tst_spoken.moc"
