// The window's style: Qt's Windows style, with two changes.
// - The message boxes' icons are made once. Qt 6.8's styles make a new icon
//   on every request, and every box would put another copy of its picture
//   into Qt's pixmap cache, which fills to its limit (10 MiB) over a few
//   thousand boxes.
// - The arrows (the calendar's) are Qt's own drawings read as PNG, so that no
//   image-format plugin is loaded to find out what they are. A desktop icon
//   theme's arrows are kept. Where no theme has them, they are read on a
//   thread of their own from the moment the style is made, while the
//   window's controls are being made.
#pragma once

#include <array>
#include <future>
#include <optional>

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QProxyStyle>

class WindowStyle : public QProxyStyle {
    Q_OBJECT

public:
    WindowStyle();
    ~WindowStyle() override;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    // Each arrow's three drawings: 16, 32 and 128 pixels.
    using Drawings = std::array<QImage, 3>;

    static bool themeHasArrow(StandardPixmap arrow);
    static Drawings readArrow(StandardPixmap arrow);
    QIcon builtInArrow(StandardPixmap arrow) const;

    // The left and right arrows, read ahead.
    mutable std::future<std::array<Drawings, 2>> readAhead_;
    mutable std::array<std::optional<Drawings>, 2> readAheadArrows_;

    mutable QHash<int, QIcon> boxIcons_;
};
