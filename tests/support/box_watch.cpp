/*
 * An application-wide event filter catches modal windows and popups as they show and hands them to
 * the newest living BoxCloser. With no closer, a modal box fails the test and is forced shut,
 * while a popup is left alone. Closing never happens inside the filter: it is queued on a timer,
 * so it runs once the box's own event loop turns. The closers list and the box log are shared by
 * the filter, the closers and the free functions.
 */
#include "box_watch.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <random>
#include <utility>

namespace {

// Holds living closers without owning them, oldest first, so back() is the innermost.
QList<BoxCloser*>& closers()
{
    static QList<BoxCloser*> list;
    return list;
}

QStringList& boxLog()
{
    static QStringList log;
    return log;
}

// done() ends a dialog's exec() without going through reject(), which a dialog may override.
void closeByForce(QWidget* box)
{
    if (auto* dialog = qobject_cast<QDialog*>(box))
        dialog->done(QDialog::Rejected);
    else
        box->close();
}

// A box takes keys and clicks as a user's once it is the active modal window,
// which the platform makes it a few turns of its event loop after it shows.
// A popup takes them at once. Runs `then` in the box's own event loop.
void whenActive(QObject* context, const QPointer<QWidget>& box, bool popup,
                const std::function<void(QWidget*)>& then, int turn = 0)
{
    // The context cancels the timer when it dies, so a destroyed closer is not called back. Turns
    // 0 to 19 wait 0 ms and turns 20 to 60 wait 5 ms; at turn 60, after at least 205 ms, `then`
    // runs even if the box never became active.
    QTimer::singleShot(turn < 20 ? 0 : 5, context, [=] {
        if (!box || !box->isVisible())
            return;
        const bool active =
            popup || (QApplication::activeModalWidget() == box && QApplication::activeWindow() == box);
        if (!active && turn < 60)
            whenActive(context, box, popup, then, turn + 1);
        else
            then(box);
    });
}

}  // namespace

class BoxWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow())
            return false;
        const bool popup = window->windowType() == Qt::Popup;
        if (!popup && window->windowModality() == Qt::NonModal && !window->isModal())
            return false;
        BoxCloser* closer = closers().isEmpty() ? nullptr : closers().back();
        if (popup) {
            if (closer && closer->closesPopups_) {
                ++closer->popups_;
                closer->closeWhenActive(window, true);
            }
            return false;
        }
        const SeenBox seen = readBox(window);
        // The last few only: a long run shows thousands of boxes.
        boxLog().append(describeBox(seen));
        if (boxLog().size() > 16)
            boxLog().removeFirst();
        if (closer) {
            closer->seen_.append(seen);
            closer->closeWhenActive(window, false);
        } else {
            // qFail records the failure but does not leave this function, so the box still gets
            // closed below.
            QTest::qFail(qPrintable(QStringLiteral("a box came up that the test did not expect: ") + describeBox(seen)),
                         __FILE__, __LINE__);
            whenActive(this, window, false, closeByForce);
        }
        return false;
    }
};

SeenBox readBox(QWidget* box)
{
    SeenBox seen;
    seen.title = box->windowTitle();
    seen.className = QString::fromLatin1(box->metaObject()->className());
    // Message boxes are tested first because their icon is a QLabel too, which the search below
    // could pick up.
    if (auto* message = qobject_cast<QMessageBox*>(box)) {
        seen.text = message->text();
        seen.icon = message->icon();
    } else if (auto* label = box->findChild<QLabel*>()) {
        seen.text = label->text();
    }
    return seen;
}

QString describeBox(const SeenBox& box)
{
    // One arg() call fills all three places at once, so a "%1" inside a title stays as it is.
    return QStringLiteral("%1 \"%2\" \"%3\"").arg(box.className, box.title, box.text);
}

QStringList takeBoxLog() { return std::exchange(boxLog(), {}); }

void watchForUnexpectedBoxes()
{
    static BoxWatch* watch = nullptr;
    if (watch)
        return;
    watch = new BoxWatch(qApp);
    qApp->installEventFilter(watch);
}

BoxCloser::BoxCloser(Close close) : close_(std::move(close))
{
    watchForUnexpectedBoxes();
    closers().append(this);
}

// Removes by value, so closers may die in any order.
BoxCloser::~BoxCloser() { closers().removeOne(this); }

QList<SeenBox> BoxCloser::takeSeen() { return std::exchange(seen_, {}); }

QStringList BoxCloser::takeFaults() { return std::exchange(faults_, {}); }

int BoxCloser::takePopups() { return std::exchange(popups_, 0); }

void BoxCloser::closeWhenActive(QWidget* box, bool popup)
{
    // The box is read before closing, since closing may delete it; the guard then tells whether it
    // still exists.
    whenActive(this, box, popup, [this, popup](QWidget* shown) {
        QPointer<QWidget> guard(shown);
        const SeenBox seen = readBox(shown);
        if (popup || !close_)
            QTest::keyClick(shown, Qt::Key_Escape);
        else
            close_(shown);
        if (guard && guard->isVisible()) {
            faults_.append(describeBox(seen) + QStringLiteral(" stayed open when it was closed"));
            closeByForce(guard);
        }
    });
}

BoxCloser::Close BoxCloser::asAUserWould(quint64 seed)
{
    // Copies of the returned function share this generator, so the sequence continues from box to
    // box.
    auto random = std::make_shared<std::mt19937_64>(seed);
    return [random](QWidget* box) {
        const auto way = (*random)() % 3;
        QPushButton* ok = nullptr;
        for (auto* button : box->findChildren<QPushButton*>())
            if (button->text() == QLatin1String("OK"))
                ok = button;
        QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
        // A 2 without an OK button falls through to Escape, as 0 does.
        if (way == 2 && ok)
            QTest::mouseClick(ok, Qt::LeftButton);
        else if (way == 1)
            QTest::keyClick(focus, Qt::Key_Return);
        else
            QTest::keyClick(focus, Qt::Key_Escape);
    };
}
