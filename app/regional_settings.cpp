#include "regional_settings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QObject>

namespace RegionalSettings {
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
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange)
            reread();
        return false;
    }
};

}  // namespace

zetrix::Separators readFromEnvironment()
{
    QByteArray name = qgetenv("LC_ALL");
    if (name.isEmpty())
        name = qgetenv("LC_NUMERIC");
    if (name.isEmpty())
        name = qgetenv("LANG");
    if (name.isEmpty())
        return {};
    const QLocale locale(QString::fromLocal8Bit(name));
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
    app->installEventFilter(new LocaleChangeFilter(app));
}

}  // namespace RegionalSettings
