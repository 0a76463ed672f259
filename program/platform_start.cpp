#include "platform_start.h"

#include <QByteArray>
#include <QList>
#include <QMessageLogContext>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

struct KeptMessage {
    QtMsgType type;
    QByteArray category, file, function;
    int line;
    QString text;
};

std::mutex watchLock;
QtMessageHandler previousHandler = nullptr;
QList<KeptMessage> kept;

QString oneLine(const QString& text) { return text.simplified(); }

// Qt 6.8 switches the C library's character type to UTF-8 when the user's
// locale has another encoding (Qt 6.4 leaves it) and says so in four lines,
// and its own setlocale() would undo any locale set before it. The program
// reads its regional settings itself, so there is nothing in that note for a
// user to act on; Qt's warning that it could not switch still passes.
bool isLocaleSwitchNote(QtMsgType type, const QString& text)
{
    return type == QtWarningMsg && text.startsWith(QLatin1String("Detected locale "))
           && text.contains(QLatin1String("Qt depends on a UTF-8 locale, and has switched to "));
}

// Qt's platforms say why they did not start as warnings of their own
// categories; Qt's Wayland plugin says it in an uncategorised one ("Failed to
// create wl_display").
bool isPlatformReason(const KeptMessage& message)
{
    return (message.type == QtWarningMsg || message.type == QtCriticalMsg)
           && (message.category.startsWith("qt.qpa") || message.category.isEmpty()
               || message.category == "default");
}

void keepOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    std::lock_guard lock(watchLock);
    if (type == QtFatalMsg) {
        QStringList reasons;
        for (const KeptMessage& message : std::as_const(kept))
            if (isPlatformReason(message))
                reasons << message.text;
        std::fprintf(stderr, "%s\n", cannotOpenDisplayLine(reasons, text).toLocal8Bit().constData());
        std::fflush(stderr);
        // The QApplication is half built: nothing is left to clean up.
        std::_Exit(1);
    }
    if (!isLocaleSwitchNote(type, text))
        kept.append({type, context.category, context.file, context.function, context.line, text});
}

}  // namespace

PlatformStartWatch::PlatformStartWatch()
{
    std::lock_guard lock(watchLock);
    kept.clear();
    previousHandler = qInstallMessageHandler(keepOrEnd);
}

PlatformStartWatch::~PlatformStartWatch()
{
    QList<KeptMessage> messages;
    QtMessageHandler previous;
    {
        std::lock_guard lock(watchLock);
        qInstallMessageHandler(previousHandler);
        messages.swap(kept);
        previous = previousHandler;
    }
    for (const KeptMessage& message : std::as_const(messages)) {
        const QMessageLogContext context(message.file.isNull() ? nullptr : message.file.constData(), message.line,
                                         message.function.isNull() ? nullptr : message.function.constData(),
                                         message.category.isNull() ? nullptr : message.category.constData());
        previous(message.type, context, message.text);
    }
}

QString cannotOpenDisplayLine(const QStringList& reasons, const QString& fatal)
{
    QStringList parts;
    for (const QString& reason : reasons)
        if (!oneLine(reason).isEmpty())
            parts << oneLine(reason);
    if (parts.isEmpty())
        parts << oneLine(fatal);
    return QStringLiteral("zetrix: cannot open a display: ") + parts.join(QStringLiteral("; "));
}
