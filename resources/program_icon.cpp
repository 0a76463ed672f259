#include "program_icon.h"

#include <QApplication>
#include <QIcon>

void setProgramIcon()
{
    // The resources live in a static library: without this call the linker
    // would drop them, since nothing else refers to them.
    Q_INIT_RESOURCE(resources);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/zetrix.xpm")));
    QGuiApplication::setDesktopFileName(QStringLiteral(ZETRIX_APP_ID));
}
