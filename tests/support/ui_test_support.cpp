#include "ui_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "application.h"
#include "tform1.h"

SeenBox readBox(QWidget* box)
{
    SeenBox seen;
    seen.title = box->windowTitle();
    seen.className = QString::fromLatin1(box->metaObject()->className());
    if (auto* message = qobject_cast<QMessageBox*>(box)) {
        seen.text = message->text();
        seen.icon = message->icon();
    } else if (auto* label = box->findChild<QLabel*>()) {
        seen.text = label->text();
    }
    return seen;
}

QList<SeenBox> runAndCloseBoxes(const std::function<void()>& action,
                                const std::function<void(QWidget* box)>& close)
{
    QList<SeenBox> seen;
    QPointer<QWidget> lastClosed;
    QTimer watcher;
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        if (lastClosed == box)
            return;
        seen.append(readBox(box));
        lastClosed = box;
        if (close)
            close(box);
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });
    watcher.start();
    action();
    watcher.stop();
    return seen;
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
