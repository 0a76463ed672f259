#include "application.h"

#include <QApplication>
#include <QStyleFactory>

#include "regional_settings.h"

void prepareApplication()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    RegionalSettings::watchApplication();
    RegionalSettings::reread();
}
