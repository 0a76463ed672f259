// What the window tells a screen reader as things change, heard in-process
// as Qt's own accessibility tests hear it (QAccessible::installUpdateHandler),
// while Qt's bridge to a screen reader's bus is on:
// a new result told once as a notice, a unit choice renaming the unit labels
// it writes, and the page brought to front met afresh. Orca itself hears the
// same in tests/listening.
#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include "tform1.h"
#include "ui_test_support.h"

namespace {

// One event as the screen reader would have received it.
struct Told {
    QAccessible::Event type;
    QPointer<QObject> object;
    QAccessible::Role role;
    QString text;  // the object's name then, or the announcement's message
};

QList<Told>* told = nullptr;

void hear(QAccessibleEvent* event)
{
    if (!told)
        return;
    QAccessibleInterface* iface = event->accessibleInterface();
    QString text = iface ? iface->text(QAccessible::Name) : QString();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        text = static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#endif
    told->append({event->type(), event->object(), iface ? iface->role() : QAccessible::NoRole, text});
}

// Everything told while it lives, in order.
struct Listening {
    QList<Told> events;

    Listening()
    {
        told = &events;
        QAccessible::installUpdateHandler(hear);
    }
    ~Listening()
    {
        QAccessible::installUpdateHandler(nullptr);
        told = nullptr;
    }

    QList<Told> of(QAccessible::Event type, const QObject* object = nullptr) const
    {
        QList<Told> found;
        for (const Told& event : events)
            if (event.type == type && (!object || event.object == object))
                found.append(event);
        return found;
    }

    // The notices told: on Qt 6.8 and later Qt's announcements, before them
    // the showing of a notification.
    QStringList notices() const
    {
        QStringList found;
        for (const Told& event : events) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
            if (event.type == QAccessible::Announcement)
                found.append(event.text);
#endif
            if (event.type == QAccessible::ObjectShow && event.role == QAccessible::Notification)
                found.append(event.text);
        }
        return found;
    }
};

// As QVERIFY_EVENT in Qt's own tests: the event was told for the object.
#define QVERIFY_TOLD(listening, type, object)                                                                   \
    QVERIFY2(!(listening).of(type, object).isEmpty(),                                                           \
             qPrintable(QStringLiteral("no event %1 for %2").arg(int(type)).arg((object)->objectName())))

}  // namespace

class tst_ScreenReaderEvents : public UiTest {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("LC_ALL", "pl_PL.UTF-8");
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        // Run on a bus a screen reader would listen on (on_a11y_bus.sh), with
        // Qt's bridge to it switched on: what Qt tells a screen reader goes
        // to the handler instead.
        QVERIFY2(QTest::qWaitFor([] { return QAccessible::isActive(); }), "no screen reader's bus: run on_a11y_bus.sh");
    }

    // Once, as a notice of the window's, read as the row reads; the label
    // is renamed to its new caption, and neither the echoes nor the unit
    // are told as notices.
    void newResultIsToldOnce()
    {
        auto form = namedForm();
        QVERIFY(form);
        form->PageControl1->setCurrentWidget(form->TabSheet2);
        form->RadioButton2->click();
        form->Szerokosc->setText(QStringLiteral("3,5"));
        form->Wysokosc->setText(QStringLiteral("4"));
        Listening listening;
        const ShownBoxes shown = runAndCloseBoxes([&] { form->Button5->click(); });
        QVERIFY2(shown.none(), shown.why());
        QCOMPARE(listening.notices(), QStringList{QStringLiteral("Obwód: 15,00 centymetra")});
        for (QLabel* label : {form->Label9, form->Label10, form->Label15})
            QVERIFY_TOLD(listening, QAccessible::NameChanged, label);
        QCOMPARE(listening.of(QAccessible::NameChanged, form->Label15).last().text, QStringLiteral("15,00"));
    }

    // A unit renames the unit labels it writes, in words, and is no notice.
    void unitChoiceRenamesItsUnitLabels()
    {
        auto form = namedForm();
        QVERIFY(form);
        form->PageControl1->setCurrentWidget(form->TabSheet3);
        Listening listening;
        form->RadioButton9->click();
        for (QLabel* unit : {form->Label40, form->Label41, form->Label42}) {
            QVERIFY_TOLD(listening, QAccessible::NameChanged, unit);
            QCOMPARE(listening.of(QAccessible::NameChanged, unit).last().text, QStringLiteral("metra"));
        }
        QVERIFY(listening.notices().isEmpty());
    }

    // A page that left the front is given new interfaces, met afresh when it
    // comes back; the pages' stack holds the page in front alone and says
    // that its child changed, and the page brought to front says it is shown.
    void pageBroughtToFrontIsMetAfresh()
    {
        auto form = namedForm();
        QVERIFY(form);
        QStackedWidget* stack = form->PageControl1->findChild<QStackedWidget*>();
        QVERIFY(stack);
        form->PageControl1->setCurrentWidget(form->TabSheet2);
        const QAccessible::Id before = QAccessible::uniqueId(accessible(form->Button5));
        Listening listening;
        form->PageControl1->setCurrentWidget(form->TabSheet1);
        QVERIFY_TOLD(listening, QAccessible::ObjectShow, form->TabSheet1);
        QVERIFY_TOLD(listening, QAccessible::ObjectHide, form->TabSheet2);
        QVERIFY_TOLD(listening, QAccessible::ObjectReorder, stack);
        QAccessibleInterface* front = accessible(stack);
        QVERIFY(front);
        QCOMPARE(front->childCount(), 1);
        QCOMPARE(front->child(0)->object(), form->TabSheet1);
        form->PageControl1->setCurrentWidget(form->TabSheet2);
        QCOMPARE(front->child(0)->object(), form->TabSheet2);
        QVERIFY(QAccessible::uniqueId(accessible(form->Button5)) != before);
        QCOMPARE(accessible(form->Button5)->text(QAccessible::Name), QStringLiteral("Oblicz Obwód"));
    }
};

ZETRIX_UI_TEST_MAIN(tst_ScreenReaderEvents)
#include "tst_screen_reader_events.moc"
