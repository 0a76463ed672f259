// Helpers for the window tests: boxes that come up during an action are read
// and closed, so a test never hangs on a modal box it did not expect.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QLineEdit;
class QWidget;
class TForm1;

struct SeenBox {
    QString title;
    QString text;
    QString className;  // of the box widget, "QMessageBox" for the error box
    int icon = 0;       // QMessageBox::Icon of a message box, 0 otherwise
};

// What a box shows: its caption, its text and, for a message box, its icon.
SeenBox readBox(QWidget* box);

// Runs the action; every modal box that comes up meanwhile is read and then
// closed by `close` (by default: Escape). Returns the boxes in order.
QList<SeenBox> runAndCloseBoxes(const std::function<void()>& action,
                                const std::function<void(QWidget* box)>& close = {});

// The one box the action must show; fails the running test otherwise.
SeenBox expectOneBox(const std::function<void()>& action);

// A freshly built main window, shown and active, as the program shows it.
std::unique_ptr<TForm1> makeShownForm();

// Replaces the field's text as a user does: select all, delete, type.
void retype(QLineEdit* field, const QString& text);

// What a control shows: a group box's title, a label's or button's text, a
// field's text.
QString caption(const QWidget* control);
