#include "window_style.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QStyleFactory>

#include "program_icon.h"

WindowStyle::WindowStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

QIcon WindowStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // A message box asks without an option; other icons may depend on the
    // widget (its direction, for the arrows) and are not kept.
    if ((icon == SP_ArrowLeft || icon == SP_ArrowRight) && !themeHasArrow(icon))
        return builtInArrow(icon);
    const bool boxIcon = icon == SP_MessageBoxInformation || icon == SP_MessageBoxWarning
                         || icon == SP_MessageBoxCritical || icon == SP_MessageBoxQuestion;
    if (!boxIcon || option)
        return QProxyStyle::standardIcon(icon, option, widget);
    auto kept = boxIcons_.constFind(icon);
    if (kept == boxIcons_.constEnd())
        kept = boxIcons_.insert(icon, QProxyStyle::standardIcon(icon, option, widget));
    return *kept;
}

bool WindowStyle::themeHasArrow(StandardPixmap arrow)
{
    // Where Qt's style would take the icon theme's arrows, it still does.
    return QGuiApplication::desktopSettingsAware() && !QIcon::themeName().isEmpty()
           && !QIcon::fromTheme(QString::fromLatin1(arrow == SP_ArrowLeft ? "go-previous" : "go-next")).isNull();
}

QIcon WindowStyle::builtInArrow(StandardPixmap arrow)
{
    // Qt's own drawings, read as what they are.
    const QString side = QString::fromLatin1(arrow == SP_ArrowLeft ? "left" : "right");
    QIcon icon;
    for (int size : {16, 32, 128})
        icon.addPixmap(QPixmap::fromImage(
            readPng(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png").arg(side).arg(size))));
    return icon;
}
