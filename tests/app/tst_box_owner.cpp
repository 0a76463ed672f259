// The boxes open over the window of the control clicked: it is their parent
// window, also when no window of the program is active yet, as under a
// Wayland compositor that has not activated the main window. Wayland ignores
// where a window asks to be; only the parent places a box.
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

#include "boxes.h"
#include "guard.h"
#include "information_box.h"
#include "tform1.h"
#include "ui_test_support.h"

class tst_BoxOwner : public UiTest {
    Q_OBJECT

    struct Owned {
        QByteArray fault;  // empty when the one box came up and closed
        QWidget* parent = nullptr;
        QWindow* transientParent = nullptr;
    };

    // Opens the box as a handler of the control does (none: as code outside
    // every handler) and reads whose it is while it is up.
    static Owned openBox(bool error, QWidget* clicked)
    {
        Owned owned;
        const ShownBoxes shown = runAndCloseBoxes(
            guarded(clicked, [&] {
                if (error)
                    throw zetrix::Exception("EZeroDivide", u"Floating point division by zero");
                ShowInformationBox(QStringLiteral("Zetrix"));
            }),
            [&](QWidget* box) {
                owned.parent = box->parentWidget();
                owned.transientParent = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
                QTest::keyClick(box, Qt::Key_Escape);
            });
        owned.fault = shown.boxes.size() == 1 && shown.ok() ? QByteArray() : "expected one box; " + shown.why();
        return owned;
    }

    // Leaves no window of the program's widgets active, as a compositor that
    // has not activated the main window yet does: a window that is no widget
    // takes the activation. (QApplication::setActiveWindow(nullptr) did it
    // directly; Qt 6.8 deprecates it.)
    static void activateNoWidgetWindow(QWindow& plain)
    {
        plain.setGeometry(0, 0, 10, 10);
        plain.show();
        plain.requestActivate();
        QTRY_VERIFY(!QApplication::activeWindow());
    }

private slots:
    void boxOpensOverTheMainWindow_data()
    {
        QTest::addColumn<bool>("error");
        QTest::addColumn<bool>("active");
        QTest::newRow("error box, main window active") << true << true;
        QTest::newRow("error box, no window active") << true << false;
        QTest::newRow("information box, main window active") << false << true;
        QTest::newRow("information box, no window active") << false << false;
    }

    void boxOpensOverTheMainWindow()
    {
        QFETCH(bool, error);
        QFETCH(bool, active);
        auto form = makeShownForm();
        QVERIFY(form);
        QWindow plain;
        if (!active)
            activateNoWidgetWindow(plain);
        QCOMPARE(QApplication::activeWindow() == form.get(), active);
        const Owned owned = openBox(error, form->Button11);
        QVERIFY2(owned.fault.isEmpty(), owned.fault);
        QCOMPARE(owned.parent, form.get());
        QCOMPARE(owned.transientParent, form->windowHandle());
    }

    // Outside every handler, with no window of the program active, a box has
    // no parent to open over, though the main window is on the screen.
    void noClickNoOwner()
    {
        auto form = makeShownForm();
        QVERIFY(form);
        QWindow plain;
        activateNoWidgetWindow(plain);
        const Owned owned = openBox(true, nullptr);
        QVERIFY2(owned.fault.isEmpty(), owned.fault);
        QCOMPARE(owned.parent, nullptr);
    }
};

ZETRIX_UI_TEST_MAIN(tst_BoxOwner)
#include "tst_box_owner.moc"
