// The decimal and thousands separators of the user's regional settings. They
// are read before the window is built and again whenever the application
// object gets QEvent::LocaleChange. On Linux none of Qt's platforms sends it
// (a desktop gives a changed locale to the programs started after the
// change), so there they stay as read at start unless the program's own code
// sends the event, as the tests do.
#pragma once

#include <QString>
#include <functional>

#include "numeric.h"

namespace regionalSettings {

using Source = std::function<zetrix::Separators()>;

// The name of the user's locale for a category: LC_ALL, then the category's
// variable (LC_NUMERIC, LC_CTYPE, ...), then LANG; empty when none is set.
QString userLocaleName(const char* category);

// Reads the locale named by LC_ALL, then LC_NUMERIC, then LANG, with Qt's
// locale data.
zetrix::Separators readFromEnvironment();

// The separators every number entry and display uses now.
const zetrix::Separators& current();

// Replaces where the separators come from (tests do) and reads them at once.
void setSource(Source source);

// Reads the separators again from the source.
void reread();

// Re-reads on every QEvent::LocaleChange that reaches the application object.
void watchApplication();

}  // namespace regionalSettings
