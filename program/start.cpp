#include "start.h"

#include <QAccessible>
#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QMetaObject>
#include <QTranslator>

#include <cxxabi.h>
#include <dlfcn.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <typeinfo>

#include "accessibility.h"
#include "application.h"
#include "error_box.h"
#include "font_start.h"
#include "look.h"
#include "numeric.h"
#include "platform_start.h"
#include "program_icon.h"
#include "main_frame.h"
#include "regional_settings.h"
#include "session_bus_start.h"

namespace {

QString classNameOf(const std::exception& failure)
{
    if (auto* own = dynamic_cast<const zetrix::Exception*>(&failure))
        return QString::fromLatin1(own->className());
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(failure).name(), nullptr, nullptr, &status),
                                                std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : typeid(failure).name());
}

QString messageOf(const std::exception& failure)
{
    if (auto* own = dynamic_cast<const zetrix::Exception*>(&failure))
        return QString::fromStdU16String(own->message());
    return QString::fromUtf8(failure.what());
}

// Where in the program file the window is built: the code that raised the
// failure is in there, and no finer address survives the unwinding.
quint32 buildingOffset()
{
    Dl_info info{};
    const auto address = reinterpret_cast<void*>(&runProgram);
    if (dladdr(address, &info) == 0 || !info.dli_fbase)
        return 0;
    return quint32(reinterpret_cast<quintptr>(address) - reinterpret_cast<quintptr>(info.dli_fbase));
}

void showStartFailureBox(const std::exception& failure)
{
    const QString module = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"),
                    startFailureText(classNameOf(failure), module, buildingOffset(), messageOf(failure)),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    dropButtonAccelerators(box);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

// A screen reader that comes has the window's controls named once its pages
// are built, which its coming has the window do at once. The watch stays
// until the window goes: a watcher that left while Qt told them would make it
// pass over the next one.
class ScreenReaderNames : public QObject, QAccessible::ActivationObserver {
public:
    explicit ScreenReaderNames(MainFrame* window) : QObject(window), window_(window)
    {
        QAccessible::installActivationObserver(this);
        if (QAccessible::isActive())
            accessibilityActiveChanged(true);
    }
    ~ScreenReaderNames() override { QAccessible::removeActivationObserver(this); }

    void accessibilityActiveChanged(bool active) override
    {
        if (!active || named_)
            return;
        named_ = true;
        if (window_->pagesBuilt())
            nameControlsForScreenReaders(window_);
        else
            connect(window_, &MainFrame::pagesReady, this, [this] { nameControlsForScreenReaders(window_); },
                    Qt::SingleShotConnection);
    }

private:
    MainFrame* window_;
    bool named_ = false;
};

}  // namespace

void prepareApplication()
{
    // When the desktop names no icon theme, Qt falls back to hicolor, the
    // theme that holds applications' own icons, and would read its whole
    // index from disk to look for the calendar's arrows; it then shows its
    // own. Only the built-in place is left to search (an empty list would
    // mean the default). A desktop's icon theme is still searched.
    if (QIcon::themeName() == QIcon::fallbackThemeName())
        QIcon::setThemeSearchPaths({QStringLiteral(":/icons")});
    installScreenReaderRoles(MainFrame::staticMetaObject);
    look::loadFonts();
    look::installLook();
    loadQtTranslation(regionalSettings::userLocaleName("LC_MESSAGES"));
    regionalSettings::watchApplication();
    regionalSettings::reread();
    ApplicationTitle();  // formed once, at start
}

bool loadQtTranslation(const QString& localeName)
{
    static QTranslator* installed = nullptr;
    auto translator = std::make_unique<QTranslator>();
    // "pl_PL.UTF-8" and "pl_PL@euro" name the same language as "pl_PL".
    const QLocale locale(localeName.section(u'.', 0, 0).section(u'@', 0, 0));
    const bool found = !localeName.isEmpty() && locale.language() != QLocale::C
                       && translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    if (found) {
        installed = translator.release();
        QCoreApplication::installTranslator(installed);
    }
    return found;
}

void prepareMainWindow(MainFrame* window)
{
    new ScreenReaderNames(window);
    // Not even the small icon before the first frame: reading the sizes then
    // would delay it, and a window manager that keeps the first icon it saw
    // (openbox) would keep that one.
    QObject::connect(window, &MainFrame::firstFrameDrawn, window, setProgramIcon, Qt::SingleShotConnection);
    // What was freed while the window was built (most of it fontconfig's
    // reading of its configuration) goes back to the system.
    QObject::connect(window, &MainFrame::firstFrameDrawn, window, [] { malloc_trim(0); }, Qt::SingleShotConnection);
}

QString startFailureText(const QString& className, const QString& module, quint32 offset, const QString& message)
{
    const QString stop = !message.isEmpty() && !message.endsWith(u'.') ? QStringLiteral(".") : QString();
    return QStringLiteral("Exception %1 in module %2 at %3.\r\n%4%5\r\n")
        .arg(className, module, QStringLiteral("%1").arg(offset, 8, 16, QChar(u'0')).toUpper(), message, stop);
}

int runProgram(int argc, char* argv[], const std::function<MainFrame*()>& buildMainWindow)
{
    // One heap for every thread: what the fontconfig thread allocates would
    // otherwise lie in a heap of its own, half empty.
    mallopt(M_ARENA_MAX, 1);
    // fontconfig starts while the QApplication is made; where no platform
    // starts, the watch ends the process without waiting for it.
    FontStart fonts;
    // The program reads no arguments: Qt is given the program's name alone.
    int qtArgc = argc > 0 ? 1 : 0;
    // Where no platform starts, the watch ends the program with one line
    // instead of Qt's abort.
    std::optional<PlatformStartWatch> watch(std::in_place);
    QApplication app(qtArgc, argv);
    watch.reset();
    const SessionBusStart bus;
    fonts.wait();
    prepareApplication();
    // Read now, while the session bus connects: the window's first control
    // waits for both.
    QFontDatabase::families();
    nameDesktopEntry();

    // A failure while the window is built, the pages behind the one in front
    // included, is a start failure.
    std::unique_ptr<MainFrame> window;
    try {
        window.reset(buildMainWindow());
        window->show();
        window->activateWindow();
        const int code = app.exec();
        window->rethrowBuildFailure();
        return code;
    } catch (const std::exception& failure) {
        window.reset();
        showStartFailureBox(failure);
    } catch (...) {
        window.reset();
        showStartFailureBox(zetrix::Exception("Exception", u""));
    }
    return 1;
}
