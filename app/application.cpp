#include "application.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QWidget>

#include <algorithm>

#include "guard.h"
#include "regional_settings.h"

QString ApplicationTitle()
{
    static const QString title = applicationTitleFrom(QCoreApplication::applicationFilePath(),
                                                      QLocale(regionalSettings::userLocaleName("LC_CTYPE")));
    return title;
}

QString applicationTitleFrom(const QString& programFile, const QLocale& locale)
{
    const QString path = programFile.left(255);
    const QString name = path.mid(path.lastIndexOf(u'/') + 1).section(u'.', 0, 0);
    // Every locale lowers the ASCII letters other than I as A to Z: those
    // need not wake the locale's case rules (ICU), which Turkish's dotless i
    // and the letters beyond ASCII do.
    const QString rest = name.mid(1);
    const bool plain = std::all_of(rest.begin(), rest.end(), [](QChar c) { return c.unicode() < 0x80 && c != u'I'; });
    return name.left(1) + (plain ? rest.toLower() : locale.toLower(rest));
}

void CloseMainWindow()
{
    // Queued: the main window closes, and the program ends, once the running
    // handler has returned.
    if (QWidget* clicked = clickedControl())
        QMetaObject::invokeMethod(clicked->window(), &QWidget::close, Qt::QueuedConnection);
}
