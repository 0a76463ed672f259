#include "program_icon.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "zetrix.xpm"

void setProgramIcon()
{
    // The drawing is also a resource, for whoever wants it by name; the
    // resources live in a static library, and without this call the linker
    // would drop them, since nothing else refers to them.
    Q_INIT_RESOURCE(resources);
    // From the compiled-in data: a file name would make Qt load every image
    // format plugin to find out what the file holds.
    QApplication::setWindowIcon(QIcon(QPixmap(zetrix)));
    QGuiApplication::setDesktopFileName(QStringLiteral(ZETRIX_APP_ID));
}
