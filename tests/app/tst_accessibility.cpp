// What a screen reader (through AT-SPI, which reads QAccessible) needs from
// each kind of control in the window: the role it stops at, a field read by
// the caption above it, a result read as its value, and no two fields of a
// box that sound alike.
#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "spoken_names.h"
#include "tform1.h"
#include "ui_test_support.h"

namespace {

// The caption label of a field: the nearest label of the same parent whose
// bottom is above the field's top and that overlaps it from side to side.
QLabel* captionAbove(QLineEdit* field)
{
    QLabel* nearest = nullptr;
    for (QLabel* label : field->parentWidget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QRect l = label->geometry(), f = field->geometry();
        if (l.bottom() >= f.top() || l.right() < f.left() || l.left() > f.right())
            continue;
        if (!nearest || l.bottom() > nearest->geometry().bottom())
            nearest = label;
    }
    return nearest;
}

QList<QLineEdit*> entryFields(QWidget* window)
{
    QList<QLineEdit*> fields;
    for (QLineEdit* field : window->findChildren<QLineEdit*>())
        if (!field->objectName().startsWith(QLatin1String("qt_")))  // inside Qt's own widgets, such as the calendar
            fields << field;
    return fields;
}

}  // namespace

class tst_Accessibility : public UiTest {
    Q_OBJECT

private slots:
    void rolesOfEachKind_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QList<int>>("roles");
        // A label is text, a result label too: what a result announces is
        // said through a notification of the window's own.
        QTest::newRow("main window, a frame") << "TForm1" << QList<int>{QAccessible::Window};
        QTest::newRow("entry field") << "QLineEdit" << QList<int>{QAccessible::EditableText};
        QTest::newRow("button") << "QPushButton" << QList<int>{QAccessible::PushButton};
        QTest::newRow("radio button") << "QRadioButton" << QList<int>{QAccessible::RadioButton};
        QTest::newRow("group box") << "QGroupBox" << QList<int>{QAccessible::Grouping};
        QTest::newRow("label") << "QLabel" << QList<int>{QAccessible::StaticText};
    }

    // Every control of the kind, on every page, has one of the roles a
    // screen reader stops at and reads by name for that kind.
    void rolesOfEachKind()
    {
        QFETCH(QString, className);
        QFETCH(QList<int>, roles);
        auto form = namedForm();
        QVERIFY(form);
        QList<QWidget*> controls = form->findChildren<QWidget*>();
        controls.prepend(form.get());
        int seen = 0;
        for (QWidget* control : controls) {
            if (!control->inherits(qPrintable(className)) || control->objectName().startsWith(QLatin1String("qt_")))
                continue;
            ++seen;
            QAccessibleInterface* iface = accessible(control);
            QVERIFY2(iface, qPrintable(control->objectName()));
            QVERIFY2(roles.contains(int(iface->role())),
                     qPrintable(QStringLiteral("%1 has role %2").arg(control->objectName()).arg(int(iface->role()))));
        }
        QVERIFY(seen > 0);
    }

    // Each page of a page control is a panel named as its tab, and each tab
    // a page tab, so that a screen reader says where the user is.
    void pagesAndTabs()
    {
        auto form = namedForm();
        QVERIFY(form);
        for (QTabWidget* pages : form->findChildren<QTabWidget*>()) {
            QAccessibleInterface* bar = accessible(pages->tabBar());
            QVERIFY(bar);
            int tabs = 0;
            for (int i = 0; i < bar->childCount(); ++i)
                tabs += bar->child(i) && bar->child(i)->role() == QAccessible::PageTab;
            QCOMPARE(tabs, pages->count());
            for (int i = 0; i < pages->count(); ++i) {
                QAccessibleInterface* page = accessible(pages->widget(i));
                QVERIFY(page);
                QCOMPARE(page->role(), QAccessible::Pane);
                QCOMPARE(page->text(QAccessible::Name).trimmed(), spokenNames::heardTab(pages->tabText(i)).trimmed());
            }
        }
    }

    // Every entry field of the window is read by the caption above it,
    // without the colon and in full, and that caption is its label
    // ("labelled by") as well.
    void entryFieldIsNamedAfterTheCaptionAbove()
    {
        auto form = namedForm();
        QVERIFY(form);
        const QList<QLineEdit*> fields = entryFields(form.get());
        QVERIFY(fields.size() >= 19);
        for (QLineEdit* field : fields) {
            QLabel* label = captionAbove(field);
            QVERIFY2(label, qPrintable(field->objectName()));
            QString caption = spokenNames::heard(label->objectName(), label->text()).trimmed();
            if (caption.endsWith(u':'))
                caption.chop(1);
            QAccessibleInterface* iface = accessible(field);
            QVERIFY(iface);
            QCOMPARE(iface->role(), QAccessible::EditableText);
            QVERIFY2(iface->text(QAccessible::Name) == caption,
                     qPrintable(field->objectName() + ": " + iface->text(QAccessible::Name) + " / " + caption));
            bool labelled = false;
            for (const auto& [other, relation] : iface->relations(QAccessible::Label))
                labelled = labelled || other->object() == label;
            QVERIFY2(labelled, qPrintable(field->objectName()));
        }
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
        QVERIFY(iface);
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

    // Before Qt 6.8 a new result is told through a notification of the
    // window that is never on show, named by what is read: the one control
    // with that role, and no label.
    void resultIsToldByAHiddenNotification()
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QSKIP("Qt announces the result itself");
#else
        auto form = namedForm();
        QVERIFY(form);
        form->Skladnik1->setText(QStringLiteral("8"));
        form->Skladnik2->setText(QStringLiteral("2"));
        const ShownBoxes shown = runAndCloseBoxes([&] { form->Button1->click(); });
        QVERIFY2(shown.ok(), shown.fault);
        QVERIFY(shown.boxes.isEmpty());
        QList<QWidget*> notifications;
        for (QWidget* control : form->findChildren<QWidget*>())
            if (QAccessibleInterface* iface = accessible(control); iface && iface->role() == QAccessible::Notification)
                notifications << control;
        QCOMPARE(notifications.size(), 1);
        QCOMPARE(notifications[0]->parentWidget(), form.get());
        QVERIFY(!notifications[0]->isVisible());
        QCOMPARE(accessible(notifications[0])->text(QAccessible::Name), QStringLiteral("Suma: ") + form->Label2->text());
#endif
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
            QAccessibleInterface* iface = accessible(button);
            QVERIFY2(iface, qPrintable(button->objectName()));
            QCOMPARE(iface->text(QAccessible::Name), spokenNames::heard(button->objectName(), button->text()));
        }
    }

    // Over the whole window, whichever pages it holds: no field is called
    // after its box, and no two fields of a box sound alike.
    void everyFieldIsToldApartInItsBox()
    {
        auto form = namedForm();
        QVERIFY(form);
        const auto fields = entryFields(form.get());
        QVERIFY(fields.size() >= 8);
        QHash<QWidget*, QSet<QString>> namesInBox;
        for (QLineEdit* field : fields) {
            QAccessibleInterface* iface = accessible(field);
            QVERIFY2(iface, qPrintable(field->objectName()));
            const QString name = iface->text(QAccessible::Name);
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
