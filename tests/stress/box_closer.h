// Closes every modal box and popup the moment it shows, as a user would: by
// Escape, by Enter, or by a click on its OK button, chosen at random from a
// seed. It closes at once, where a polling watcher would wait for its timer,
// so that thousands of boxes cost no waiting.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <random>
#include <utility>

#include "ui_test_support.h"

class BoxCloser : public QObject {
public:
    explicit BoxCloser(quint64 seed) : random_(seed) { qApp->installEventFilter(this); }
    ~BoxCloser() override { qApp->removeEventFilter(this); }

    // The popups (a menu of the calendar) closed since the last call.
    int takePopups() { return std::exchange(popups_, 0); }
    // The boxes seen since the last call, in the order they showed.
    QList<SeenBox> takeSeen() { return std::exchange(seen_, {}); }
    // A box that did not close on the key or click meant to close it.
    QStringList takeFaults() { return std::exchange(faults_, {}); }
    int closed() const { return closed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        const bool popup = window->windowType() == Qt::Popup;
        if (!window->isWindow() || (!popup && window->windowModality() == Qt::NonModal && !window->isModal()))
            return false;
        if (popup)
            ++popups_;
        else
            seen_.append(readBox(window));
        QPointer<QWidget> box(window);
        // Queued: the box's own event loop is running by then.
        QTimer::singleShot(0, window, [this, box, popup] {
            if (box && box->isVisible())
                close(box, popup);
        });
        return false;
    }

private:
    void close(QWidget* box, bool popup)
    {
        QPointer<QWidget> guard(box);
        const auto way = popup ? 0 : random_() % 3;
        QPushButton* ok = nullptr;
        for (auto* button : box->findChildren<QPushButton*>())
            if (button->text() == QLatin1String("OK"))
                ok = button;
        QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
        if (way == 2 && ok)
            QTest::mouseClick(ok, Qt::LeftButton);
        else if (way == 1)
            QTest::keyClick(focus, Qt::Key_Return);
        else
            QTest::keyClick(focus, Qt::Key_Escape);
        ++closed_;
        if (guard && guard->isVisible()) {
            faults_.append(QStringLiteral("%1 \"%2\" stayed open after %3")
                               .arg(QString::fromLatin1(box->metaObject()->className()), box->windowTitle(),
                                    way == 2 ? QStringLiteral("a click on OK")
                                             : way == 1 ? QStringLiteral("Enter") : QStringLiteral("Escape")));
            if (auto* dialog = qobject_cast<QDialog*>(box))
                dialog->done(0);
            else
                box->close();
        }
    }

    std::mt19937_64 random_;
    QList<SeenBox> seen_;
    QStringList faults_;
    int closed_ = 0;
    int popups_ = 0;
};
