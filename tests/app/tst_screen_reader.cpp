// What a screen reader (AT-SPI reads Qt's QAccessible interfaces) is told
// about the whole window: its role, a Polish name spelled in full for every
// control it can land on, the calendar's days as dates, and the change of a
// result.
#include <QAbstractButton>
#include <QAccessible>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <utility>

#include "accessibility.h"
#include "spoken_names.h"
#include "month_calendar.h"
#include "tform1.h"
#include "ui_test_support.h"

using namespace spokenNames;

namespace {

// Roles a screen reader stops at and reads by name.
bool isReadByName(QAccessible::Role role)
{
    // A role left out here, such as Grouping, may have an empty name without failing
    // everythingShownIsNamedInFull(); its name and description are still searched for cut words
    // there.
    switch (role) {
    case QAccessible::Window: case QAccessible::PushButton: case QAccessible::RadioButton:
    case QAccessible::EditableText: case QAccessible::StaticText: case QAccessible::PageTab:
    case QAccessible::Pane: case QAccessible::Table: case QAccessible::Cell:
    case QAccessible::ColumnHeader: case QAccessible::ButtonMenu: case QAccessible::SpinBox:
        return true;
    default:
        return false;
    }
}

// Every interface under root that is on the screen, depth first.
void collectShown(QAccessibleInterface* root, QList<QAccessibleInterface*>& found, int depth = 0)
{
    // The limit ends the walk should the interfaces ever form a loop. The first call has depth 0
    // and depth 30 still adds its children, so at most 31 levels below the root are collected. The
    // root itself is not added.
    if (!root || depth > 30)
        return;
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        // An invisible child is dropped with everything below it, which is why a caller that wants
        // the controls of every page has to bring each page to the front in turn.
        if (!child || child->state().invisible)
            continue;
        found << child;
        collectShown(child, found, depth + 1);
    }
}


}  // namespace

class tst_ScreenReader : public UiTest {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A Polish user, whatever the machine's locale: read when the
        // application is prepared, with the first window.
        qputenv("LC_ALL", "pl_PL.UTF-8");
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        // Pins the current day, so that the "today line" row of namesAndRoles can expect "Dzisiaj:
        // 21.12.2026" on whatever day the test runs.
        MonthCalendar::setTodaySource([] { return QDate(2026, 12, 21); });
    }

    // A frame, named by its caption, not a nameless filler.
    void mainWindowIsAFrame()
    {
        auto form = namedForm();
        QVERIFY(form);
        QAccessibleInterface* window = accessible(form.get());
        QVERIFY(window);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Zetrix v1.0"));
        QAccessibleInterface* pages = accessible(form->PageControl1);
        QVERIFY(pages && pages->parent());
        // The tab widget's parent must be the form itself: an extra unnamed container between the
        // two would be one more stop for a screen reader.
        QCOMPARE(pages->parent()->object(), form.get());
    }

    void namesAndRoles_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        // The roles are held as int because the "role" column is int, and Qt Test checks the type
        // of each value streamed into a row against its column. The Table role further down is
        // cast for the same reason.
        const int edit = QAccessible::EditableText, text = QAccessible::StaticText, button = QAccessible::PushButton,
                  radio = QAccessible::RadioButton, group = QAccessible::Grouping, pane = QAccessible::Pane;
        // Fields after their captions, captions that drop letters spelled in full.
        QTest::newRow("Skladnik1") << "Skladnik1" << edit << "Składnik pierwszy";
        QTest::newRow("Szerokosc") << "Szerokosc" << edit << "Szerokość";
        QTest::newRow("Wysokosc") << "Wysokosc" << edit << "Wysokość";
        QTest::newRow("dlu") << "dlu" << edit << "Długość";
        QTest::newRow("wysokosctrojkata") << "wysokosctrojkata" << edit << "Wysokość";
        // A label keeps the colon of its caption, while the field named after a caption has none:
        // Label21 is "Składnik pierwszy:" but Skladnik1 is "Składnik pierwszy".
        QTest::newRow("Label33 Szerokosc:") << "Label33" << text << "Szerokość:";
        QTest::newRow("Label21 kept") << "Label21" << text << "Składnik pierwszy:";
        // Placeholders of the value labels, cut words in full.
        QTest::newRow("Label9 placeholder") << "Label9" << text << "Szerokość";
        // Case decides between two words here: "Ob" is read "Obwód", while "OB" in the next row is
        // read "Objętość".
        QTest::newRow("Label15 Ob") << "Label15" << text << "Obwód";
        QTest::newRow("Label50 OB") << "Label50" << text << "Objętość";
        QTest::newRow("Label40 jdn") << "Label40" << text << "jednostka";
        QTest::newRow("Label16 kept") << "Label16" << text << "Jednostka";
        QTest::newRow("Button1") << "Button1" << button << "Oblicz Sumę";
        QTest::newRow("Button9") << "Button9" << button << "Oblicz objętość";
        QTest::newRow("Button10") << "Button10" << button << "Odwiedź naszą stronę";
        QTest::newRow("RadioButton6") << "RadioButton6" << radio << "Milimetry";
        QTest::newRow("GroupBox8") << "GroupBox8" << group << "Prostopadłościan/Sześcian";
        QTest::newRow("TabSheet4 as its tab") << "TabSheet4" << pane << "Objętość";
        QTest::newRow("TabSheet5") << "TabSheet5" << pane << "Inne";
        // The names starting with qt_calendar_ are those Qt itself gives the inner widgets of
        // QCalendarWidget, not names set by the form. If Qt renamed them, findChild() would return
        // null and these rows would fail at the widget check.
        QTest::newRow("calendar back") << "qt_calendar_prevmonth" << button << "Poprzedni miesiąc";
        QTest::newRow("calendar forward") << "qt_calendar_nextmonth" << button << "Następny miesiąc";
        QTest::newRow("calendar days") << "qt_calendar_calendarview" << int(QAccessible::Table) << "Kalendarz";
        QTest::newRow("today line") << "TodayLine" << text << "Dzisiaj: 21.12.2026";
    }

    void namesAndRoles()
    {
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        auto form = namedForm();
        QVERIFY(form);
        auto* widget = form->findChild<QWidget*>(control);
        QVERIFY2(widget, qPrintable(control));
        QAccessibleInterface* iface = accessible(widget);
        QVERIFY(iface);
        QCOMPARE(int(iface->role()), role);
        QCOMPARE(iface->text(QAccessible::Name), name);
    }

    // Page after page, everything shown that a screen reader reads by name
    // has a name, and every control of the layout that has a caption, or
    // that a listener hears otherwise, is read as the layout says.
    void everythingShownIsReadAsTheLayoutSays()
    {
        auto form = namedForm();
        QVERIFY(form);
        for (int page = 0; page < form->PageControl1->count(); ++page) {
            form->PageControl1->setCurrentIndex(page);
            QList<QAccessibleInterface*> shown;
            QAccessibleInterface* window = accessible(form.get());
            QVERIFY(window);
            collectShown(window, shown);
            QVERIFY(shown.size() > 10);
            for (QAccessibleInterface* iface : shown) {
                const QString name = iface->text(QAccessible::Name);
                auto* control = qobject_cast<QWidget*>(iface->object());
                const QString where = QStringLiteral("page %1, %2 \"%3\"")
                                          .arg(page)
                                          .arg(control ? control->objectName() : QString("cell"))
                                          .arg(name);
                if (isReadByName(iface->role()))
                    QVERIFY2(!name.trimmed().isEmpty(), qPrintable(where));
                if (!control || control->objectName().startsWith(QLatin1String("qt_")))
                    continue;
                const QString written = caption(control);
                if (!written.isEmpty() || inFull().contains(control->objectName()))
                    QVERIFY2(name == heard(control->objectName(), written),
                             qPrintable(where + " / " + heard(control->objectName(), written)));
            }
        }
    }

    void namedInFull_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        for (auto it = inFull().cbegin(); it != inFull().cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key() << it.value();
    }

    // Each control a listener hears otherwise than its caption, whichever
    // page is in front.
    void namedInFull()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        auto form = namedForm();
        QVERIFY(form);
        auto* widget = form->findChild<QWidget*>(control);
        QVERIFY2(widget, qPrintable(control));
        QAccessibleInterface* iface = accessible(widget);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), name);
    }

    void wordsWrittenInFullAreKept_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        // "Obwód" begins with the cut word "Ob". Replacing by prefix instead of by whole word
        // would turn it into "Obwódwód".
        QTest::newRow("a word that only starts like a cut one") << "Button5" << "Oblicz Obwód";
        QTest::newRow("capitals") << "Label49" << "OBJĘTOŚĆ:";
        QTest::newRow("a word in full beside a cut one") << "Button10" << "Odwiedź naszą stronę";
        QTest::newRow("a caption with nothing cut") << "Label21" << "Składnik pierwszy:";
    }

    void wordsWrittenInFullAreKept()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        auto form = namedForm();
        QVERIFY(form);
        QAccessibleInterface* iface = accessible(form->findChild<QWidget*>(control));
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), name);
    }

    void tabsAreSpelledInFull()
    {
        auto form = namedForm();
        QVERIFY(form);
        // Without an interface for the tab bar the list stays empty, so the comparison fails with
        // both lists printed instead of crashing.
        auto tabNames = [](QTabWidget* pages) {
            QStringList names;
            QAccessibleInterface* bar = accessible(pages->tabBar());
            for (int i = 0; bar && i < bar->childCount(); ++i)
                if (bar->child(i) && bar->child(i)->role() == QAccessible::PageTab)
                    names << bar->child(i)->text(QAccessible::Name).trimmed();
            return names;
        };
        QCOMPARE(tabNames(form->PageControl1), (QStringList{"Obliczenia", "Obwód", "Pole", "Objętość", "Inne"}));
        auto* help = form->findChild<QTabWidget*>("PageControl2");
        QVERIFY(help);
        const QStringList helpPages{"Obliczenia - Pomoc", "Obwód - Pomoc", "Pole - Pomoc", "Objętość - Pomoc"};
        QCOMPARE(tabNames(help), helpPages);
        for (int i = 0; i < help->count(); ++i) {
            QAccessibleInterface* page = accessible(help->widget(i));
            QVERIFY(page);
            QCOMPARE(page->text(QAccessible::Name).trimmed(), helpPages.value(i));
        }
    }

    void spelling_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("colon kept") << "Szerokosc:" << "Szerokość:";
        QTest::newRow("inside a sentence") << "wpisz Szerokosc i Wysokosc (jdn)," << "wpisz Szerokość i Wysokość (jednostka),";
        QTest::newRow("slash") << "Prostopadłoscian/Szescian" << "Prostopadłościan/Sześcian";
        QTest::newRow("a word that only starts alike") << "Oblicz Obwód" << "Oblicz Obwód";
        QTest::newRow("capitals alone") << "OBJĘTOŚĆ:" << "OBJĘTOŚĆ:";
        QTest::newRow("a number") << "1 234,50" << "1 234,50";
        // A cut word counts where no letter, digit or underscore touches it.
        QTest::newRow("alone") << "Ob" << "Obwód";
        QTest::newRow("first and last") << "jdn i jdn" << "jednostka i jednostka";
        QTest::newRow("in brackets") << "(jdn)" << "(jednostka)";
        QTest::newRow("capitals are another word") << "OB Ob" << "Objętość Obwód";
        QTest::newRow("twice without a gap") << "ObOb" << "ObOb";
        QTest::newRow("underscore touches") << "Ob_ _jdn" << "Ob_ _jdn";
        QTest::newRow("digit touches") << "Ob2 3jdn" << "Ob2 3jdn";
        QTest::newRow("Polish letter touches") << "ĄOb jdną" << "ĄOb jdną";
        QTest::newRow("letter beyond the BMP touches") << "\U0001D400Ob Ob\U0001D400" << "\U0001D400Ob Ob\U0001D400";
        QTest::newRow("symbol beyond the BMP does not") << "\U0001F600Ob" << "\U0001F600Obwód";
    }

    void spelling()
    {
        QFETCH(QString, caption);
        QFETCH(QString, spoken);
        QCOMPARE(spelledInFull(caption), spoken);
    }

    // Each day of the grid is its full date in the calendar's language, the
    // day-name row the days' full names; the dates follow the month shown.
    void calendarDaysAreFullDates()
    {
        auto form = namedForm();
        QVERIFY(form);
        auto* calendar = form->findChild<QCalendarWidget*>();
        auto* view = calendar->findChild<QTableView*>("qt_calendar_calendarview");
        QVERIFY(calendar && view);
        QAccessibleInterface* grid = accessible(view);
        QVERIFY(grid);
        QAccessibleTableInterface* table = grid->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 7);
        QCOMPARE(table->columnCount(), 7);
        QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("poniedziałek"));
        QCOMPARE(table->cellAt(0, 6)->text(QAccessible::Name), QStringLiteral("niedziela"));

        // Each month with the Monday its grid starts on, as a wall calendar
        // shows it; the grid runs on day by day, six weeks.
        const std::pair<QDate, QDate> months[] = {{QDate(2009, 1, 1), QDate(2008, 12, 29)},
                                                  {QDate(2026, 2, 1), QDate(2026, 1, 26)},
                                                  {QDate(2024, 9, 1), QDate(2024, 8, 26)}};
        for (const auto& [month, firstShown] : months) {
            calendar->setCurrentPage(month.year(), month.month());
            for (int row = 1; row < 7; ++row)
                for (int column = 0; column < 7; ++column) {
                    const QDate date = firstShown.addDays(7 * (row - 1) + column);
                    QCOMPARE(view->model()->index(row, column).data().toInt(), date.day());
                    QCOMPARE(table->cellAt(row, column)->text(QAccessible::Name),
                             QLocale(QLocale::Polish).toString(date, QLocale::LongFormat));
                    QCOMPARE(table->cellAt(row, column)->role(), QAccessible::Cell);
                }
        }
        calendar->setCurrentPage(2009, 1);
        QAccessibleInterface* selected = table->selectedCells().value(0);
        QVERIFY(selected);
        QCOMPARE(selected->text(QAccessible::Name), QStringLiteral("niedziela, 11 stycznia 2009"));
    }

    // Qt tells a screen reader which day took the keyboard focus by its
    // place among the grid's children, counting a hidden header row and
    // column in front: (row + 1) * (columns + 1) + column + 1. That child is
    // the day, by its date.
    void focusedDayIsReadAsItsDate()
    {
        auto form = namedForm();
        QVERIFY(form);
        auto* calendar = form->findChild<QCalendarWidget*>();
        auto* view = calendar->findChild<QTableView*>("qt_calendar_calendarview");
        // A widget on a page behind cannot take the keyboard focus, so the calendar's page must
        // come to the front before setFocus() and the key press.
        form->PageControl1->setCurrentWidget(form->TabSheet5);
        view->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(calendar->selectedDate(), QDate(2009, 1, 12));

        const QModelIndex current = view->currentIndex();
        // With weeks from Monday, 12 January 2009 is in row 3, column 0 of the model, whose row 0
        // is the day names. That gives (3 + 1) * (7 + 1) + 0 + 1 = 33.
        const int place = (current.row() + 1) * (view->model()->columnCount() + 1) + current.column() + 1;
        QAccessibleInterface* grid = accessible(view);
        QVERIFY(grid);
        QAccessibleInterface* day = grid->child(place);
        QVERIFY(day);
        QCOMPARE(day->text(QAccessible::Name), QStringLiteral("poniedziałek, 12 stycznia 2009"));
        QCOMPARE(grid->indexOfChild(day), place);
        QVERIFY(day->state().focused);
        QVERIFY(day->state().selected);
        // This and the checks around it compare pointers, so the grid has to hand out the same
        // interface object for a day whether it is asked by place, by focus or by screen position.
        QCOMPARE(grid->focusChild(), day);
        QCOMPARE(grid->childAt(day->rect().center().x(), day->rect().center().y()), day);
    }

    // A new result renames its label (Qt sends the screen reader the change
    // of name, the one change of a label it passes on); the name is the new
    // caption.
    void newResultRenamesItsLabel()
    {
        auto form = namedForm();
        QVERIFY(form);
        form->PageControl1->setCurrentWidget(form->TabSheet2);
        form->Szerokosc->setText(QStringLiteral("3"));
        form->Wysokosc->setText(QStringLiteral("4"));
        // click() runs the calculation before it returns, so the labels can be read straight
        // afterwards.
        const ShownBoxes shown = runAndCloseBoxes([&] { form->Button5->click(); });
        QVERIFY2(shown.ok(), shown.fault);
        const QList<SeenBox>& boxes = shown.boxes;
        QVERIFY(boxes.isEmpty());
        for (QLabel* label : {form->Label9, form->Label10, form->Label15})
            QVERIFY(accessible(label));
        QCOMPARE(accessible(form->Label9)->text(QAccessible::Name), QStringLiteral("3,00"));
        QCOMPARE(accessible(form->Label10)->text(QAccessible::Name), QStringLiteral("4,00"));
        // The perimeter of 3 by 4 is 2 * (3 + 4) = 14, written with the Polish decimal comma;
        // Label9 and Label10 repeat the two sides.
        QCOMPARE(accessible(form->Label15)->text(QAccessible::Name), QStringLiteral("14,00"));
        // Before a result, the name of Label15 is "Obwód", from its placeholder. Once the number
        // takes over the name, the description is what still says which quantity it is.
        QCOMPARE(accessible(form->Label15)->text(QAccessible::Description), QStringLiteral("Obwód"));
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in this .cpp;
// without it the class's meta-object code would be missing at link time.
ZETRIX_UI_TEST_MAIN(tst_ScreenReader)
#include "tst_screen_reader.moc"
