#include "window_style.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QStyleFactory>

#include <system_error>
#include <utility>

#include "program_icon.h"

WindowStyle::WindowStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows")))
{
    // A desktop icon theme's arrows would leave what was read unused, held
    // for as long as the style lives.
    if (themeHasArrow(SP_ArrowLeft) && themeHasArrow(SP_ArrowRight))
        return;
    try {
        readAhead_ = std::async(std::launch::async, [] {
            return std::array<Drawings, 2>{readArrow(SP_ArrowLeft), readArrow(SP_ArrowRight)};
        });
    } catch (const std::system_error&) {
        // No thread to be had: each arrow is read when it is asked for.
    }
}

// Not before the thread is done with Qt's resources.
WindowStyle::~WindowStyle()
{
    if (readAhead_.valid())
        readAhead_.wait();
}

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

WindowStyle::Drawings WindowStyle::readArrow(StandardPixmap arrow)
{
    // Qt's own drawings, read as what they are.
    const QString side = QString::fromLatin1(arrow == SP_ArrowLeft ? "left" : "right");
    const auto drawing = [&side](int size) {
        return readPng(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png").arg(side).arg(size));
    };
    return {drawing(16), drawing(32), drawing(128)};
}

QIcon WindowStyle::builtInArrow(StandardPixmap arrow) const
{
    if (readAhead_.valid()) {
        auto [left, right] = readAhead_.get();
        readAheadArrows_ = {std::move(left), std::move(right)};
    }
    // What was read ahead serves the first icon of each arrow; a later one
    // is read again, so that no copy of the drawings is kept.
    std::optional<Drawings>& ahead = readAheadArrows_[arrow == SP_ArrowLeft ? 0 : 1];
    const Drawings drawings = ahead ? *std::exchange(ahead, std::nullopt) : readArrow(arrow);
    QIcon icon;
    for (const QImage& drawing : drawings)
        icon.addPixmap(QPixmap::fromImage(drawing));
    return icon;
}
