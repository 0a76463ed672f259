/*
 * Hands a text to the screen reader through Qt's accessibility layer, in one of two ways chosen
 * when compiling. Before Qt 6.8 each window that announces gets one hidden child widget, which
 * takes the text as its accessible name and is then reported as shown. Later versions need no
 * widget, as one event carries the text. Callers reach either way through a replaceable function
 * pointer.
 */
#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QWidget>
#include <QtGlobal>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)

namespace {

// A notification that is never on show. Telling the screen reader that it has
// appeared is what makes it speak the text: it shows nothing and is not
// found by a review of the screen.
class Announcement : public QWidget {
public:
    explicit Announcement(QWidget* window) : QWidget(window)
    {
        setObjectName(QStringLiteral("Announcement"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
        hide();
    }

    void say(const QString& text)
    {
        // The name is set before the event goes out, so a reader that asks at once gets the new
        // text.
        setAccessibleName(text);
        QAccessibleEvent appeared(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&appeared);
    }
};

class NotificationAccessible : public QAccessibleWidget {
public:
    explicit NotificationAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Notification) {}
};

QAccessibleInterface* notificationFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    // The class has no Q_OBJECT, so only dynamic_cast can tell it from another widget of that
    // name. The name must match the constructor's and the search's.
    if (widget && widget->objectName() == QLatin1String("Announcement") && dynamic_cast<Announcement*>(widget))
        return new NotificationAccessible(widget);
    return nullptr;
}

}  // namespace

void announceToScreenReader(QWidget* source, const QString& text)
{
    static const bool installed = (QAccessible::installFactory(notificationFactory), true);
    Q_UNUSED(installed);
    if (!source)
        return;
    QWidget* window = source->window();
    auto* announcement = window->findChild<Announcement*>(QStringLiteral("Announcement"), Qt::FindDirectChildrenOnly);
    if (!announcement)
        announcement = new Announcement(window);
    announcement->say(text);
}

#else

void announceToScreenReader(QWidget* source, const QString& text)
{
    if (!source)
        return;
    QAccessibleAnnouncementEvent event(source, text);
    QAccessible::updateAccessibility(&event);
}

#endif

namespace {
Announcer current = announceToScreenReader;
}

void announce(QWidget* source, const QString& text) { current(source, text); }

Announcer setAnnouncer(Announcer announcer)
{
    Announcer previous = current;
    // Null brings back the default, so the pointer is never null and announce() calls it
    // unchecked.
    current = announcer ? announcer : announceToScreenReader;
    return previous;
}
