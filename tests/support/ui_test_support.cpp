#include "ui_test_support.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDebug>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QTest>

#include <cstdio>

#include "accessibility.h"
#include "application.h"
#include "tform1.h"

UiTest::UiTest() { watchForUnexpectedBoxes(); }

void UiTest::cleanup()
{
    // A test that counts the boxes it saw fails without naming them.
    const QStringList boxes = takeBoxLog();
    if (QTest::currentTestFailed() && !boxes.isEmpty())
        qInfo().noquote() << "boxes shown during the failed test:" << boxes.join(QStringLiteral("; "));
    tearDown();
    // What was closed or released is deleted later; a window takes a few
    // turns of the event loop to go.
    QStringList left;
    for (int turn = 0; turn < 50; ++turn) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        left.clear();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            const QString name = QStringLiteral("%1 \"%2\"%3")
                                     .arg(QString::fromLatin1(window->metaObject()->className()),
                                          window->objectName().isEmpty() ? window->windowTitle() : window->objectName(),
                                          window->isVisible() ? QStringLiteral(" (shown)") : QString());
            if (!reported_.contains(name))
                left << name;
        }
        if (left.isEmpty())
            return;
        QTest::qWait(10);
    }
    reported_ += left;
    QTest::qFail(qPrintable(QStringLiteral("windows left behind: ") + left.join(QStringLiteral(", "))), __FILE__,
                 __LINE__);
}

int runUiTest(UiTest* test, int argc, char* argv[])
{
    const QMetaObject* type = test->metaObject();
    const int cleanup = type->indexOfSlot("cleanup()");
    if (cleanup < 0 || type->method(cleanup).enclosingMetaObject() != &UiTest::staticMetaObject) {
        std::fprintf(stderr, "%s has a cleanup() of its own: release in tearDown(), so that the fixture's cleanup "
                             "still checks for windows left behind\n",
                     type->className());
        return 2;
    }
    return QTest::qExec(test, argc, argv);
}

QList<SeenBox> runAndCloseBoxes(const std::function<void()>& action,
                                const std::function<void(QWidget* box)>& close)
{
    BoxCloser closer(close);
    action();
    for (const QString& fault : closer.takeFaults())
        QTest::qFail(qPrintable(fault), __FILE__, __LINE__);
    return closer.takeSeen();
}

SeenBox expectOneBox(const std::function<void()>& action)
{
    const QList<SeenBox> boxes = runAndCloseBoxes(action);
    if (boxes.size() != 1) {
        QTest::qFail(qPrintable(QStringLiteral("expected one box, saw %1").arg(boxes.size())), __FILE__, __LINE__);
        return {};
    }
    return boxes.front();
}

std::unique_ptr<TForm1> makeShownForm()
{
    static const bool prepared = (prepareApplication(), true);
    Q_UNUSED(prepared);
    auto form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        QTest::qFail("the main window did not become active", __FILE__, __LINE__);
    return form;
}

void retype(QLineEdit* field, const QString& text)
{
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

QString caption(const QWidget* control)
{
    if (auto* box = qobject_cast<const QGroupBox*>(control))
        return box->title();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* field = qobject_cast<const QLineEdit*>(control))
        return field->text();
    return {};
}

std::unique_ptr<TForm1> namedForm()
{
    auto form = makeShownForm();
    nameControlsForScreenReaders(form.get());
    return form;
}

QAccessibleInterface* accessible(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        QTest::qFail("no accessible interface", __FILE__, __LINE__);
    return iface;
}
