// Qt chooses and starts the platform while the QApplication is built, and
// ends the process with an abort when none it tries can start. Meanwhile
// this watch keeps Qt's messages: a fatal one becomes one line on standard
// error, "zetrix: cannot open a display: " and Qt's own reason, and the
// program ends with exit code 1; once Qt has started, the messages kept go on
// to the handler that was there before, but for Qt 6.8's note that it
// switched the C library's character type to UTF-8.
#pragma once

#include <QString>
#include <QStringList>

class PlatformStartWatch {
public:
    PlatformStartWatch();
    ~PlatformStartWatch();
    PlatformStartWatch(const PlatformStartWatch&) = delete;
    PlatformStartWatch& operator=(const PlatformStartWatch&) = delete;
};

// The line for a platform that did not start: Qt's reasons (its warnings
// about the platforms it tried), else its fatal message, on one line.
QString cannotOpenDisplayLine(const QStringList& reasons, const QString& fatal);
