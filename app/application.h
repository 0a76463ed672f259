// What the handlers and the boxes take from the application: its title and
// the end of the program.
#pragma once

#include <QLocale>
#include <QString>

// The program file's name without folder and from its first full stop on,
// every character after the first in lower case. Captions both boxes; formed
// once, at start.
QString ApplicationTitle();

// The title from the program file's path: at most its first 255 characters,
// the name after the last folder separator, cut at its first full stop, every
// character after the first in lower case by the locale's rules.
QString applicationTitleFrom(const QString& programFile, const QLocale& locale);

// Closes the clicked control's window, the main window; the program ends
// once the running handler returns.
void CloseMainWindow();
