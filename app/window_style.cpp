#include "window_style.h"

#include <QStyleFactory>

WindowStyle::WindowStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

QIcon WindowStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // A message box asks without an option; other icons may depend on the
    // widget (its direction, for the arrows) and are not kept.
    const bool boxIcon = icon == SP_MessageBoxInformation || icon == SP_MessageBoxWarning
                         || icon == SP_MessageBoxCritical || icon == SP_MessageBoxQuestion;
    if (!boxIcon || option)
        return QProxyStyle::standardIcon(icon, option, widget);
    auto kept = boxIcons_.constFind(icon);
    if (kept == boxIcons_.constEnd())
        kept = boxIcons_.insert(icon, QProxyStyle::standardIcon(icon, option, widget));
    return *kept;
}
