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

// The base of every window test. After each test function it names the boxes
// shown if the function failed, runs tearDown(), then fails the function if a
// top-level window is still there. A derived test releases what its init()
// built in tearDown(), never in a cleanup() of its own (ZETRIX_UI_TEST_MAIN
// refuses one).
class UiTest : public QObject {
    Q_OBJECT

public:
    UiTest();

protected:
    virtual void tearDown() {}

private slots:
    void cleanup();

private:
    QStringList reported_;
};

// Runs the test object as QTEST_MAIN does, once it is known to keep the
// fixture's cleanup.
int runUiTest(UiTest* test, int argc, char* argv[]);

#define ZETRIX_UI_TEST_MAIN(TestObject)                                                   \
    int main(int argc, char* argv[])                                                      \
    {                                                                                     \
        QApplication app(argc, argv);                                                     \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                          \
        TestObject test;                                                                  \
        QTEST_SET_MAIN_SOURCE_PATH                                                        \
        return runUiTest(&test, argc, argv);                                              \
    }

// Runs the action; every modal box that comes up meanwhile is read and then
// closed by `close` (by default: Escape). Returns the boxes in order; a box
// that stayed open after `close` fails the running test.
QList<SeenBox> runAndCloseBoxes(const std::function<void()>& action,
                                const std::function<void(QWidget* box)>& close = {});

// The one box the action must show; fails the running test otherwise.
SeenBox expectOneBox(const std::function<void()>& action);

// A freshly built main window, shown and active, as the program shows it.
std::unique_ptr<TForm1> makeShownForm();

// The same, with the names a screen reader hears, as the program gives them.
std::unique_ptr<TForm1> namedForm();

// The object's accessible interface; fails the running test without one.
class QAccessibleInterface;
QAccessibleInterface* accessible(QObject* object);

// Replaces the field's text as a user does: select all, delete, type.
void retype(QLineEdit* field, const QString& text);

// What a control shows: a group box's title, a label's or button's text, a
// field's text.
QString caption(const QWidget* control);
