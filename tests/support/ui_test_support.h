// The fixture of the window tests: a test fails when a box comes up that it
// did not expect and when it leaves a window behind; boxes that an action is
// expected to show are read and closed; the main window as the program shows
// it; typing as a user does.
#pragma once

#include <QApplication>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>
#include <functional>
#include <memory>

#include "box_watch.h"

class QLineEdit;
class QWidget;
class TForm1;

// The base of every window test. After each test function, and after the
// test's own cleanup() when it has one, it names the boxes shown if the
// function failed, then fails the function if a top-level window is still
// there. ZETRIX_UI_TEST_MAIN runs the test through UiTestRun, whose override
// of cleanup() adds those checks; Qt Test calls cleanup() through the
// test's meta-object, and the call is virtual. A test declares its own
// cleanup() under "protected slots", where UiTestRun can call it.
class UiTest : public QObject {
    Q_OBJECT

public:
    UiTest();

protected slots:
    // A test's own cleanup; whatever it releases is gone before the checks.
    virtual void cleanup() {}

protected:
    // The fixture's checks after a test function; UiTestRun calls it.
    void checkWhatTheTestLeft();

private:
    QStringList reported_;
};

template <class Test>
class UiTestRun final : public Test {
    void cleanup() override
    {
        Test::cleanup();
        this->checkWhatTheTestLeft();
    }
};

// Runs the test as QTEST_MAIN does, with the fixture's checks after each
// test function.
template <class Test>
int runUiTest(int argc, char* argv[])
{
    UiTestRun<Test> test;
    return QTest::qExec(&test, argc, argv);
}

#define ZETRIX_UI_TEST_MAIN(TestObject)                                                   \
    int main(int argc, char* argv[])                                                      \
    {                                                                                     \
        QApplication app(argc, argv);                                                     \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                          \
        QTEST_SET_MAIN_SOURCE_PATH                                                        \
        return runUiTest<TestObject>(argc, argv);                                         \
    }

// What an action showed: the boxes in the order they came up, and what went
// wrong with them. A helper that fails says so here; the call site checks
// with QVERIFY2(shown.ok(), shown.fault), so the failure ends that test.
struct ShownBoxes {
    QList<SeenBox> boxes;
    QByteArray fault;  // empty when all went as expected
    bool ok() const { return fault.isEmpty(); }
    // No box came up; for QVERIFY2(shown.none(), shown.why()).
    bool none() const { return ok() && boxes.isEmpty(); }
    // The fault, or else the boxes that came up.
    QByteArray why() const;
};

// Runs the action; every modal box that comes up meanwhile is read and then
// closed by `close` (by default: Escape). A box that stayed open after
// `close` is a fault.
ShownBoxes runAndCloseBoxes(const std::function<void()>& action,
                            const std::function<void(QWidget* box)>& close = {});

// The same, where the action must show exactly one box; any other number is
// a fault.
ShownBoxes expectOneBox(const std::function<void()>& action);

// A freshly built main window, shown and active, as the program builds and
// shows it, once its other pages are built; null when it did not become
// active or the pages did not come.
std::unique_ptr<TForm1> makeShownForm();

// The same, with the names a screen reader hears, as the program gives them.
std::unique_ptr<TForm1> namedForm();

// The object's accessible interface, or null without one.
class QAccessibleInterface;
QAccessibleInterface* accessible(QObject* object);

// Replaces the field's text as a user does: select all, delete, type.
void retype(QLineEdit* field, const QString& text);

// The image-format plugins mapped into this process, each once; a line
// saying so when /proc/self/maps cannot be read.
QStringList imagePluginsLoaded();

// What a control shows: a group box's title, a label's or button's text, a
// field's text.
QString caption(const QWidget* control);
