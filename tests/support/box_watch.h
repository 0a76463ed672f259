// Every modal box the application shows passes here the moment it shows. A
// box that a BoxCloser expects is read and closed by it; any other box fails
// the running test, naming its title and text, and is closed, so that the
// test goes on instead of waiting for a user who never comes.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

class QWidget;

struct SeenBox {
    QString title;
    QString text;
    QString className;  // of the box widget, "QMessageBox" for the error box
    int icon = 0;       // QMessageBox::Icon of a message box, 0 otherwise
};

// What a box shows: its caption, its text and, for a message box, its icon.
SeenBox readBox(QWidget* box);

// "QMessageBox "title" "text"", for failure messages.
QString describeBox(const SeenBox& box);

// The boxes shown since the last call (the last 16 at most), described,
// expected or not.
QStringList takeBoxLog();

// Starts watching the application; afterwards every box that no BoxCloser
// expects fails the running test. Needs the QApplication; idempotent.
void watchForUnexpectedBoxes();

// While it lives, the boxes that show are expected: each is read, then closed
// by `close` once it is the active modal window (by default: Escape). The
// innermost closer takes the boxes.
class BoxCloser : public QObject {
public:
    using Close = std::function<void(QWidget* box)>;

    explicit BoxCloser(Close close = {});
    ~BoxCloser() override;

    // Also closes popups (a menu of the calendar) with Escape, and counts them.
    void closePopups(bool on) { closesPopups_ = on; }

    // The boxes seen since the last call, in the order they showed.
    QList<SeenBox> takeSeen();
    // The boxes that stayed open after `close`; they were closed by force.
    QStringList takeFaults();
    // The popups closed since the last call.
    int takePopups();

    // Closes a box as a user would: by Escape, by Enter, or by a click on its
    // OK button, chosen at random from the seed.
    static Close asAUserWould(quint64 seed);

private:
    friend class BoxWatch;
    void closeWhenActive(QWidget* box, bool popup);

    Close close_;
    bool closesPopups_ = false;
    QList<SeenBox> seen_;
    QStringList faults_;
    int popups_ = 0;
};
