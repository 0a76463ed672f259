/*
 * Supports window tests in three ways: it checks what each test function leaves behind, reads and
 * closes the boxes an action shows, and builds a main window ready for input. Box helpers return
 * their result in a ShownBoxes, and form helpers return null on failure, so the calling test must
 * check before going on. The event loop has to run for windows to be deleted, become active or
 * finish their pages, so those steps poll with a limit.
 */
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "accessibility.h"
#include "application.h"
#include "start.h"
#include "tform1.h"

UiTest::UiTest() { watchForUnexpectedBoxes(); }

void UiTest::checkWhatTheTestLeft()
{
    // A test that counts the boxes it saw fails without naming them.
    const QStringList boxes = takeBoxLog();
    if (QTest::currentTestFailed() && !boxes.isEmpty())
        qInfo().noquote() << "boxes shown during the failed test:" << boxes.join(QStringLiteral("; "));
    // What was closed or released is deleted later; a window takes a few
    // turns of the event loop to go.
    QStringList left;
    for (int turn = 0; turn < 50; ++turn) {
        // processEvents() alone does not carry out deleteLater() requests made at this loop level,
        // so they are sent explicitly first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        left.clear();
        // Hidden top-level windows count too; only the " (shown)" suffix tells them apart.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            const QString name = QStringLiteral("%1 \"%2\"%3")
                                     .arg(QString::fromLatin1(window->metaObject()->className()),
                                          window->objectName().isEmpty() ? window->windowTitle() : window->objectName(),
                                          window->isVisible() ? QStringLiteral(" (shown)") : QString());
            // Matched by description, not by pointer: a window already reported does not fail the
            // following functions again.
            if (!reported_.contains(name))
                left << name;
        }
        if (left.isEmpty())
            return;
        // With 50 turns of 10 ms, a window gets at least half a second to go; a clean test returns
        // on its first turn.
        QTest::qWait(10);
    }
    reported_ += left;
    QTest::qFail(qPrintable(QStringLiteral("windows left behind: ") + left.join(QStringLiteral(", "))), __FILE__,
                 __LINE__);
}

QByteArray ShownBoxes::why() const
{
    if (!ok())
        return fault;
    QStringList seen;
    for (const SeenBox& box : boxes)
        seen << describeBox(box);
    return QStringLiteral("%1 box(es) came up: %2").arg(boxes.size()).arg(seen.join(QStringLiteral("; "))).toUtf8();
}

ShownBoxes runAndCloseBoxes(const std::function<void()>& action, const std::function<void(QWidget* box)>& close)
{
    BoxCloser closer(close);
    action();
    // Braces evaluate left to right, after the action has returned. With no faults the join is
    // empty, which is what ok() tests.
    ShownBoxes shown{closer.takeSeen(), closer.takeFaults().join(QStringLiteral("; ")).toUtf8()};
    return shown;
}

ShownBoxes expectOneBox(const std::function<void()>& action)
{
    ShownBoxes shown = runAndCloseBoxes(action);
    // why() runs while the fault is still empty, so it lists the boxes: two give "expected one
    // box; 2 box(es) came up: ...". An earlier fault is kept as it is.
    if (shown.ok() && shown.boxes.size() != 1)
        shown.fault = "expected one box; " + shown.why();
    return shown;
}

std::unique_ptr<TForm1> makeShownForm()
{
    // The static initialiser runs the preparation once per process, before the first main window
    // is built.
    static const bool prepared = (prepareApplication(), true);
    Q_UNUSED(prepared);
    std::unique_ptr<TForm1> form(newMainWindow());
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        return nullptr;
    // The program's user reaches the other pages once they are built.
    if (!QTest::qWaitFor([&form] { return form->pagesBuilt(); }))
        return nullptr;
    return form;
}

void retype(QLineEdit* field, const QString& text)
{
    // Key events pass through the field's own input handling, which setText() would bypass. An
    // empty text just clears the field.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

QString caption(const QWidget* control)
{
    // A null control fails every cast and gives an empty string, as does any other widget type.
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
    if (form)
        nameControlsForScreenReaders(form.get());
    return form;
}

QAccessibleInterface* accessible(QObject* object)
{
    return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
}

QStringList imagePluginsLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no /proc/self/maps)")};
    QStringList found;
    // A library is usually mapped in several segments, one line each, hence the duplicate check. A
    // path ending in "/plugins/imageformats/libqjpeg.so" is kept as "/imageformats/libqjpeg.so".
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (const qsizetype at = line.indexOf("/imageformats/"); at >= 0 && !found.contains(QString::fromUtf8(line.mid(at))))
            found.append(QString::fromUtf8(line.mid(at)));
    return found;
}
