/*
 * Keeps one shared pair of separators, filled from a replaceable source function on first use and
 * overwritten by every reread. Callers of current() get a reference to that pair, so a reference
 * they keep shows later changes. An event filter on the application object starts the reread when
 * the locale changes.
 */
#include "regional_settings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QObject>

namespace regionalSettings {
namespace {

Source& source()
{
    static Source s = readFromEnvironment;
    return s;
}

zetrix::Separators& separators()
{
    static zetrix::Separators s = source()();
    return s;
}

class LocaleChangeFilter : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter on the application sees events for its other objects too; this test ignores
        // their copies of the change.
        if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange)
            reread();
        return false;
    }
};

}  // namespace

QString userLocaleName(const char* category)
{
    // A variable set to empty counts as unset: LC_ALL="" with LANG=pl_PL gives pl_PL.
    for (const char* variable : {"LC_ALL", category, "LANG"}) {
        const QByteArray name = qgetenv(variable);
        if (!name.isEmpty())
            return QString::fromLocal8Bit(name);
    }
    return {};
}

zetrix::Separators readFromEnvironment()
{
    const QString name = userLocaleName("LC_NUMERIC");
    if (name.isEmpty())
        return {};
    // A fresh QLocale each time: QLocale::system() is read once and never
    // again. Qt's own locale data gives Polish the no-break space U+00A0.
    const QLocale locale(name);
    return zetrix::separatorsFromItems(locale.decimalPoint().toStdU16String(),
                                       locale.groupSeparator().toStdU16String());
}

const zetrix::Separators& current() { return separators(); }

void setSource(Source newSource)
{
    source() = std::move(newSource);
    reread();
}

void reread() { separators() = source()(); }

void watchApplication()
{
    QCoreApplication* app = QCoreApplication::instance();
    // Needs an existing application object, which owns the filter; a repeated call adds no second
    // one.
    if (!app->findChild<LocaleChangeFilter*>(QString(), Qt::FindDirectChildrenOnly))
        app->installEventFilter(new LocaleChangeFilter(app));
}

}  // namespace regionalSettings

#include "regional_settings.moc"
