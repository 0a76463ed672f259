#include "error_box.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "application.h"
#include "kept_activation.h"
#include "numeric.h"

QString errorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

QString withoutAccelerator(const QString& caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        plain += caption[i];
    }
    return plain;
}

void dropButtonAccelerators(QMessageBox& box)
{
    for (QAbstractButton* button : box.buttons())
        button->setText(withoutAccelerator(button->text()));
}

void ShowErrorBox(const std::exception& failure) noexcept
{
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();

    const auto* own = dynamic_cast<const zetrix::Exception*>(&failure);
    const QString message = own ? QString::fromStdU16String(own->message()) : QString::fromUtf8(failure.what());

    const KeptActivation kept;
    // Owned by the active window (or the main window) so that it opens and
    // stays above it and has no taskbar entry of its own; every other
    // window is disabled meanwhile.
    QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Critical, ApplicationTitle(), errorBoxText(message), QMessageBox::Ok, kept.owner());
    box->setTextFormat(Qt::PlainText);
    dropButtonAccelerators(*box);
    box->setWindowModality(Qt::ApplicationModal);
    box->exec();
    delete box;
    kept.restore();
}
