/*
 * Forms the boxes' caption from the running program's path and closes Form1 through the event
 * queue.
 */
#include "boxes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QMetaObject>

#include "tform1.h"

QString ApplicationTitle()
{
    // Keeps what precedes the first full stop: "PROG.X.exe" gives "PROG", then "Prog".
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName().section(u'.', 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

void ShowInformationBox(const QString& text)
{
    QMessageBox::information(nullptr, ApplicationTitle(), text);
}

void CloseMainWindow()
{
    // Queued, so the close waits until control is back in the event loop; a null Form1 makes this
    // a no-op.
    if (Form1)
        QMetaObject::invokeMethod(Form1, &QWidget::close, Qt::QueuedConnection);
}
