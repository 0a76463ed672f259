// The window's style: Qt's Windows style, with two changes.
// - The message boxes' icons are made once. Qt 6.8's styles make a new icon
//   on every request, and every box would put another copy of its picture
//   into Qt's pixmap cache, which fills to its limit (10 MiB) over a few
//   thousand boxes.
// - The arrows (the calendar's) are Qt's own drawings read as PNG, so that no
//   image-format plugin is loaded to find out what they are. A desktop icon
//   theme's arrows are kept.
#pragma once

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

class WindowStyle : public QProxyStyle {
    Q_OBJECT

public:
    WindowStyle();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    static bool themeHasArrow(StandardPixmap arrow);
    static QIcon builtInArrow(StandardPixmap arrow);

    mutable QHash<int, QIcon> boxIcons_;
};
