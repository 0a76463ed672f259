#include "program_icon.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include "zetrix.xpm"

void nameDesktopEntry()
{
    // The resources live in a static library, and without this call the
    // linker would drop them, since nothing else refers to them.
    Q_INIT_RESOURCE(resources);
    QGuiApplication::setDesktopFileName(QStringLiteral(ZETRIX_APP_ID));
}

void setProgramIcon()
{
    nameDesktopEntry();
    // Each size is its own drawing, so that a shell asking for one gets that
    // drawing and not a scaled one.
    QIcon icon{QPixmap(zetrix)};
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(readPng(QStringLiteral(":/icons/zetrix-%1.png").arg(size))));
    QApplication::setWindowIcon(icon);
}

QImage readPng(const QString& file)
{
    QImageReader reader(file, "png");
    // With detection on, Qt would load every image-format plugin to ask it
    // about the format even though it is named.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
