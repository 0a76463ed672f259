// The window's style: Qt's Windows style, with the message boxes' icons made
// once. Qt 6.8's styles make a new icon on every request, and every box
// would put another copy of its picture into Qt's pixmap cache, which fills
// to its limit (10 MiB) over a few thousand boxes.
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
    mutable QHash<int, QIcon> boxIcons_;
};
