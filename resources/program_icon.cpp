#include "program_icon.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "zetrix.xpm"

void setProgramIcon()
{
    // The resources live in a static library, and without this call the
    // linker would drop them, since nothing else refers to them.
    Q_INIT_RESOURCE(resources);
    // The small drawing from the compiled-in data, so that no image reader
    // has to find out what a file holds; the other sizes are PNG, which Qt
    // reads itself, without an image format plugin. Each is given its size,
    // so that a shell asking for one gets that drawing and not a scaled one.
    QIcon icon{QPixmap(zetrix)};
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/zetrix-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QStringLiteral(ZETRIX_APP_ID));
}
