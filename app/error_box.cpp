#include <QMessageBox>

#include "guard.h"

void ShowErrorBox(const std::exception& failure) noexcept
{
    QMessageBox::critical(nullptr, QString(), QString::fromUtf8(failure.what()));
}
