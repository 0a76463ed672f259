// The unit groups of the three geometry pages: which unit labels a choice
// writes and in which order, that a handler runs exactly once per new choice
// (mouse or keyboard) and never for the chosen button, that each page's group
// stands alone, and the radio buttons' hit area and Tab stops.
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>

#include "page_test.h"
#include "page_support.h"
#include "ui_test_support.h"

using namespace page_test;

namespace {

// Every unit label of the window and every result label, with their
// captions at start.
const QList<std::pair<QString, QString>> startCaptions{
    {"Label16", "Jednostka"}, {"Label11", "Jednostka"}, {"Label12", "Jednostka"},
    {"Label40", "jdn"},       {"Label41", "jdn"},       {"Label42", "jdn"},
    {"Label51", "jdn"},       {"Label9", "Szerokosc"},  {"Label10", "Wysokosc"},
    {"Label15", "Ob"},        {"Label18", "Pole"},      {"Label28", "Pole"},
    {"Label38", "Pole"},      {"Label50", "OB"},
};

// Wide enough that any abbreviation written over it resizes the label.
const QString wideMarker = QStringLiteral("xxxxxxxxxxxxxxxxxxxxxxxx");

}  // namespace

class tst_UnitGroup : public UiTest {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    template <class T>
    T* find(const QString& name) const
    {
        T* widget = form->findChild<T*>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }

    QAbstractButton* radio(const QString& name) const { return find<QAbstractButton>(name); }
    QLabel* label(const QString& name) const { return find<QLabel>(name); }

    // Shows the radio button's page and clicks the middle of the button.
    ShownBoxes choose(const QString& name)
    {
        QAbstractButton* button = radio(name);
        form->PageControl1->setCurrentWidget(pageOf(button));
        return runAndCloseBoxes([&] { QTest::mouseClick(button, Qt::LeftButton); });
    }

    QWidget* pageOf(QWidget* control) const
    {
        for (int i = 0; i < form->PageControl1->count(); ++i)
            if (form->PageControl1->widget(i)->isAncestorOf(control))
                return form->PageControl1->widget(i);
        return nullptr;
    }

    void addUnitColumns()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("abbreviation");
        QTest::addColumn<QStringList>("unitLabels");  // of the button's page, in the order written
    }

    static QStringList writes(const QStringList& labels, const QString& abbreviation)
    {
        QStringList entries;
        for (const QString& name : labels)
            entries << name + QLatin1Char('=') + abbreviation;
        return entries;
    }

protected slots:
    void cleanup() override { form.reset(); }

private slots:
    void init()
    {
        usePolishSeparators();
        form = makeShownForm();
        QVERIFY(form);
    }

    void choosing_data()
    {
        addUnitColumns();
        const QStringList perimeter{"Label16", "Label11", "Label12"};
        const QStringList area{"Label40", "Label41", "Label42"};
        const QStringList volume{"Label51"};
        const char* abbreviations[] = {"mm", "cm", "dm", "m", "km"};
        for (int i = 0; i < 5; ++i) {
            QTest::addRow("RadioButton%d -> %s", 1 + i, abbreviations[i])
                << QStringLiteral("RadioButton%1").arg(1 + i) << abbreviations[i] << perimeter;
            QTest::addRow("RadioButton%d -> %s", 6 + i, abbreviations[i])
                << QStringLiteral("RadioButton%1").arg(6 + i) << abbreviations[i] << area;
            QTest::addRow("RadioButton%d -> %s", 11 + i, abbreviations[i])
                << QStringLiteral("RadioButton%1").arg(11 + i) << abbreviations[i] << volume;
        }
    }

    // The handler runs once: its page's unit labels take the abbreviation in
    // the order given, and nothing else on any page changes.
    void choosing()
    {
        QFETCH(QString, button);
        QFETCH(QString, abbreviation);
        QFETCH(QStringList, unitLabels);
        form->PageControl1->setCurrentWidget(pageOf(radio(button)));
        for (const QString& name : unitLabels)
            setCaption(label(name), wideMarker);
        CaptionLog log{label("Label16"), label("Label11"), label("Label12"), label("Label40"),
                       label("Label41"), label("Label42"), label("Label51"), label("Label9"),
                       label("Label10"), label("Label15"), label("Label18"), label("Label28"),
                       label("Label38"), label("Label50")};
        QSignalSpy toggled(radio(button), &QAbstractButton::toggled);

        QVERIFY2(choose(button).none(), "no box was expected");
        QCOMPARE(log.entries, writes(unitLabels, abbreviation));
        QCOMPARE(toggled.count(), 1);
        QCOMPARE(toggled.front().front().toBool(), true);
        for (QAbstractButton* sibling : radio(button)->parentWidget()->findChildren<QAbstractButton*>(
                 QString(), Qt::FindDirectChildrenOnly))
            if (sibling->isCheckable())
                QCOMPARE(sibling->isChecked(), sibling == radio(button));
        for (const auto& [name, start] : startCaptions)
            QCOMPARE(label(name)->text(), unitLabels.contains(name) ? abbreviation : start);
    }

    void choosingTheChosenAgainRunsNothing_data()
    {
        addUnitColumns();
        QTest::newRow("perimeter RadioButton2") << "RadioButton2" << "cm"
                                                << QStringList{"Label16", "Label11", "Label12"};
        QTest::newRow("area RadioButton10") << "RadioButton10" << "km"
                                            << QStringList{"Label40", "Label41", "Label42"};
        QTest::newRow("volume RadioButton14") << "RadioButton14" << "m" << QStringList{"Label51"};
    }

    // A click or Space on the chosen button toggles nothing, so no handler
    // runs: captions put into the unit labels meanwhile stay, and the button
    // stays chosen.
    void choosingTheChosenAgainRunsNothing()
    {
        QFETCH(QString, button);
        QFETCH(QString, abbreviation);
        QFETCH(QStringList, unitLabels);
        QVERIFY2(choose(button).none(), "no box was expected");
        for (const QString& name : unitLabels) {
            QCOMPARE(label(name)->text(), abbreviation);
            setCaption(label(name), wideMarker);
        }
        QSignalSpy toggled(radio(button), &QAbstractButton::toggled);
        QSignalSpy clicked(radio(button), &QAbstractButton::clicked);

        QVERIFY2(choose(button).none(), "no box was expected");
        QTest::keyClick(radio(button), Qt::Key_Space);
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(toggled.count(), 0);
        QVERIFY(radio(button)->isChecked());
        for (const QString& name : unitLabels)
            QCOMPARE(label(name)->text(), wideMarker);
    }

    void movingTheChoice_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("abbreviation");
        QTest::addColumn<QStringList>("unitLabels");
        QTest::newRow("perimeter cm -> m") << "RadioButton2" << "RadioButton4" << "m"
                                           << QStringList{"Label16", "Label11", "Label12"};
        QTest::newRow("area km -> mm") << "RadioButton10" << "RadioButton6" << "mm"
                                       << QStringList{"Label40", "Label41", "Label42"};
        QTest::newRow("volume mm -> dm") << "RadioButton11" << "RadioButton13" << "dm" << QStringList{"Label51"};
    }

    // The mark moves: the old button is unmarked before the new one's handler
    // runs, which runs once; the old one's handler does not run.
    void movingTheChoice()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, abbreviation);
        QFETCH(QStringList, unitLabels);
        QVERIFY2(choose(from).none(), "no box was expected");
        for (const QString& name : unitLabels)
            setCaption(label(name), wideMarker);
        QSignalSpy fromToggled(radio(from), &QAbstractButton::toggled);
        QSignalSpy toToggled(radio(to), &QAbstractButton::toggled);
        QList<bool> fromCheckedWhenChosen;
        connect(radio(to), &QAbstractButton::toggled, this,
                [&](bool on) { if (on) fromCheckedWhenChosen << radio(from)->isChecked(); });
        CaptionLog log{label(unitLabels.front())};

        QVERIFY2(choose(to).none(), "no box was expected");
        QCOMPARE(fromToggled.count(), 1);
        QCOMPARE(fromToggled.front().front().toBool(), false);
        QCOMPARE(toToggled.count(), 1);
        QCOMPARE(fromCheckedWhenChosen, QList<bool>{false});
        QCOMPARE(log.entries, writes({unitLabels.front()}, abbreviation));
        for (const QString& name : unitLabels)
            QCOMPARE(label(name)->text(), abbreviation);
    }

    void keyboardChoice_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("abbreviation");
        QTest::addColumn<QStringList>("unitLabels");
        QTest::newRow("perimeter Down cm -> dm") << "RadioButton2" << int(Qt::Key_Down) << "RadioButton3" << "dm"
                                                 << QStringList{"Label16", "Label11", "Label12"};
        QTest::newRow("area Down mm -> cm, the next in layout order") << "RadioButton6" << int(Qt::Key_Down)
                                                                      << "RadioButton7" << "cm"
                                            << QStringList{"Label40", "Label41", "Label42"};
        QTest::newRow("area Right mm -> cm") << "RadioButton6" << int(Qt::Key_Right) << "RadioButton7" << "cm"
                                             << QStringList{"Label40", "Label41", "Label42"};
        QTest::newRow("volume Up m -> dm") << "RadioButton14" << int(Qt::Key_Up) << "RadioButton13" << "dm"
                                           << QStringList{"Label51"};
    }

    // An arrow key on the chosen button chooses its neighbour: that handler
    // runs once, and the focus and the only Tab stop move with the choice.
    void keyboardChoice()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        QFETCH(QString, abbreviation);
        QFETCH(QStringList, unitLabels);
        QVERIFY2(choose(from).none(), "no box was expected");
        QCOMPARE(QApplication::focusWidget(), radio(from));
        for (const QString& name : unitLabels)
            setCaption(label(name), wideMarker);
        QSignalSpy toToggled(radio(to), &QAbstractButton::toggled);
        CaptionLog log{label(unitLabels.front())};

        QTest::keyClick(radio(from), Qt::Key(key));
        QVERIFY(radio(to)->isChecked());
        QVERIFY(!radio(from)->isChecked());
        QCOMPARE(toToggled.count(), 1);
        QCOMPARE(log.entries, writes({unitLabels.front()}, abbreviation));
        for (const QString& name : unitLabels)
            QCOMPARE(label(name)->text(), abbreviation);
        QCOMPARE(QApplication::focusWidget(), radio(to));
        QVERIFY(radio(to)->focusPolicy() & Qt::TabFocus);
        QVERIFY(!(radio(from)->focusPolicy() & Qt::TabFocus));
    }

    void keyboardOnly_data()
    {
        QTest::addColumn<QStringList>("group");  // in layout order
        QTest::addColumn<QStringList>("unitLabels");
        QTest::newRow("perimeter") << QStringList{"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4",
                                                  "RadioButton5"}
                                   << QStringList{"Label16", "Label11", "Label12"};
        QTest::newRow("area, two columns")
            << QStringList{"RadioButton6", "RadioButton7", "RadioButton8", "RadioButton9", "RadioButton10"}
            << QStringList{"Label40", "Label41", "Label42"};
        QTest::newRow("volume") << QStringList{"RadioButton11", "RadioButton12", "RadioButton13", "RadioButton14",
                                               "RadioButton15"}
                                << QStringList{"Label51"};
    }

    // Without a mouse: with none chosen Tab lands on the group's first
    // button, Space chooses it, and every arrow key chooses the next or
    // previous button in layout order, wrapping at both ends; Tab then stops
    // at the chosen one only.
    void keyboardOnly()
    {
        QFETCH(QStringList, group);
        QFETCH(QStringList, unitLabels);
        const char* abbreviations[] = {"mm", "cm", "dm", "m", "km"};
        form->PageControl1->setCurrentWidget(pageOf(radio(group.front())));
        const QStringList visited = tabSequence(form.get());
        QVERIFY2(visited.contains(group.front()), qPrintable(visited.join(u' ')));
        for (const QString& other : group.mid(1))
            QVERIFY(!visited.contains(other));

        radio(group.front())->setFocus(Qt::TabFocusReason);
        QTest::keyClick(radio(group.front()), Qt::Key_Space);
        QVERIFY(radio(group.front())->isChecked());
        QCOMPARE(label(unitLabels.front())->text(), QStringLiteral("mm"));

        // Down and Right go forward, Up and Left back; a step from an end
        // comes round to the other end.
        const QList<std::pair<int, int>> steps{{Qt::Key_Up, 4},   {Qt::Key_Down, 0}, {Qt::Key_Right, 1},
                                               {Qt::Key_Down, 2}, {Qt::Key_Down, 3}, {Qt::Key_Right, 4},
                                               {Qt::Key_Down, 0}, {Qt::Key_Left, 4}, {Qt::Key_Up, 3}};
        for (const auto& [key, expected] : steps) {
            QSignalSpy toggled(radio(group[expected]), &QAbstractButton::toggled);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            QCOMPARE(QApplication::focusWidget(), radio(group[expected]));
            QVERIFY(radio(group[expected])->isChecked());
            QCOMPARE(toggled.count(), 1);
            for (const QString& name : unitLabels)
                QCOMPARE(label(name)->text(), QString::fromLatin1(abbreviations[expected]));
        }
        const QStringList after = tabSequence(form.get());
        for (int i = 0; i < group.size(); ++i)
            QCOMPARE(after.contains(group[i]), i == 3);
    }

    // An arrow key on a focused button that is not chosen chooses its
    // neighbour all the same.
    void arrowFromTheUnchosenStopChooses()
    {
        form->PageControl1->setCurrentWidget(form->TabSheet3);
        form->RadioButton6->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->RadioButton6, Qt::Key_Down);
        QVERIFY(form->RadioButton7->isChecked());
        QVERIFY(!form->RadioButton6->isChecked());
        QCOMPARE(label("Label40")->text(), QStringLiteral("cm"));
    }

    void enterChoosesNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("perimeter, Return") << "RadioButton1" << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("area, keypad Enter") << "RadioButton6" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("volume, Return") << "RadioButton11" << int(Qt::Key_Return) << int(Qt::NoModifier);
    }

    // Enter on the group's focused stop chooses nothing and runs no handler,
    // under whichever desktop theme the test runs (GNOME's count Enter among
    // the keys that press a button); Space then chooses it.
    void enterChoosesNothing()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        form->PageControl1->setCurrentWidget(pageOf(radio(button)));
        radio(button)->setFocus(Qt::TabFocusReason);
        QSignalSpy toggled(radio(button), &QAbstractButton::toggled);
        QSignalSpy pressed(radio(button), &QAbstractButton::pressed);
        QTest::keyClick(radio(button), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(!radio(button)->isChecked());
        QCOMPARE(toggled.count(), 0);
        QCOMPARE(pressed.count(), 0);
        QCOMPARE(QApplication::focusWidget(), radio(button));
        QTest::keyClick(radio(button), Qt::Key_Space);
        QVERIFY(radio(button)->isChecked());
        QCOMPARE(toggled.count(), 1);
    }

    // Each page's five buttons exclude one another only: a choice on one page
    // leaves the other pages' choices and unit labels alone.
    void groupsAreIndependent()
    {
        QVERIFY2(choose("RadioButton2").none(), "no box was expected");
        QVERIFY2(choose("RadioButton9").none(), "no box was expected");
        QVERIFY2(choose("RadioButton15").none(), "no box was expected");
        for (const char* chosen : {"RadioButton2", "RadioButton9", "RadioButton15"})
            QVERIFY(radio(chosen)->isChecked());
        QCOMPARE(label("Label16")->text(), QStringLiteral("cm"));
        QCOMPARE(label("Label40")->text(), QStringLiteral("m"));
        QCOMPARE(label("Label51")->text(), QStringLiteral("km"));
    }

    void wholeRectangleChooses_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("unitLabel");
        QTest::addColumn<QString>("abbreviation");
        QTest::newRow("RadioButton1, bottom right of its 25 pixels") << "RadioButton1" << "Label16" << "mm";
        QTest::newRow("RadioButton4, right end") << "RadioButton4" << "Label16" << "m";
        QTest::newRow("RadioButton7, right end") << "RadioButton7" << "Label40" << "cm";
        QTest::newRow("RadioButton15, right end") << "RadioButton15" << "Label51" << "km";
    }

    // A click on the blank right part of the button, beyond its caption,
    // chooses it as a click on the mark does.
    void wholeRectangleChooses()
    {
        QFETCH(QString, button);
        QFETCH(QString, unitLabel);
        QFETCH(QString, abbreviation);
        QAbstractButton* radioButton = radio(button);
        form->PageControl1->setCurrentWidget(pageOf(radioButton));
        const QPoint blank(radioButton->width() - 2, radioButton->height() - 2);

        QStyleOptionButton option;
        option.initFrom(radioButton);
        option.text = radioButton->text();
        const QRect markAndCaption =
            radioButton->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, radioButton);
        QVERIFY2(!markAndCaption.contains(blank), "the point must lie beyond the mark and the caption");

        QSignalSpy toggled(radioButton, &QAbstractButton::toggled);
        QTest::mouseClick(radioButton, Qt::LeftButton, {}, blank);
        QVERIFY(radioButton->isChecked());
        QCOMPARE(toggled.count(), 1);
        QCOMPARE(label(unitLabel)->text(), abbreviation);
    }

    // A press on an unchosen button that is released outside it chooses
    // nothing; the button has the focus then but does not become the Tab
    // stop, which stays the group's first button.
    void focusWithoutChoiceMakesNoTabStop()
    {
        form->PageControl1->setCurrentWidget(form->TabSheet2);
        QTest::mousePress(form->RadioButton3, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form->RadioButton3);
        QTest::mouseRelease(form->RadioButton3, Qt::LeftButton, {}, QPoint(-30, -30));
        QVERIFY(!form->RadioButton3->isChecked());
        QCOMPARE(label("Label16")->text(), QStringLiteral("Jednostka"));
        for (QAbstractButton* button :
             {form->RadioButton1, form->RadioButton2, form->RadioButton3, form->RadioButton4, form->RadioButton5})
            QCOMPARE(bool(button->focusPolicy() & Qt::TabFocus), button == form->RadioButton1);
        QCOMPARE(tabSequence(form.get()), (QStringList{"Szerokosc", "Wysokosc", "RadioButton1", "Button5"}));
    }
};

ZETRIX_UI_TEST_MAIN(tst_UnitGroup)
#include "tst_unit_group.moc"
