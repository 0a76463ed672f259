// The information box: a small dialog of its own with the text and one OK
// button, captioned with the application title. Ctrl+C copies it in the
// divider layout that users paste into mails.
#pragma once

#include <QDialog>
#include <functional>

// Shows the text in the information box; returns when the user has closed it.
void ShowInformationBox(const QString& text);

class QLabel;
class QPushButton;

class InformationBox : public QDialog {
    Q_OBJECT

public:
    using Beep = std::function<void()>;

    InformationBox(const QString& caption, const QString& text, QWidget* owner = nullptr);

    // What Ctrl+C puts on the clipboard: divider, caption, CR LF, divider,
    // message, CR LF, divider, "OK   ", CR LF, divider; a divider is 27
    // hyphens and CR LF.
    static QString clipboardText(const QString& caption, const QString& message);

    // The sound of Ctrl+C; tests replace it to count the beeps. Returns the
    // previous one.
    static Beep setBeep(Beep beep);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void centreOnScreen();
    bool frameKnown() const;

    // Whether the box has been centred with its window frame: on X11 the
    // frame comes when the window manager has taken the box, after it is
    // shown.
    bool centredWithFrame_ = false;

    QString text_;
    QLabel* label_;
    QPushButton* ok_;
};
