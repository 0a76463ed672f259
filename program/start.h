// The program from start to end: what is set up on the application before the
// window is built, the start-failure box, and the run of the event loop.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class MainFrame;

// The style, the fonts, Qt's translation for the user's language of messages
// (LC_ALL, then LC_MESSAGES, then LANG) and the regional separators, before
// the window is built. Needs the QApplication.
void prepareApplication();

// Loads Qt's own translation (qtbase_<language>.qm from Qt's translations
// folder) for the locale named, so that what Qt itself draws (the entry
// field's menu, the tab row's arrows) speaks the user's language; the
// program's own texts are Polish whatever it is. Returns whether one was
// found; a later call replaces the earlier translation.
bool loadQtTranslation(const QString& localeName);

// What the main window meets the desktop with, as the program gives it: the
// names screen readers hear once one listens and its pages are built, and
// the window icon once the window has been drawn.
void prepareMainWindow(MainFrame* window);

// The start-failure box's text: "Exception <class> in module <module> at
// <offset>.", CR LF, the message and a full stop unless it is empty or ends in
// one, CR LF. The offset is eight upper-case hexadecimal digits.
QString startFailureText(const QString& className, const QString& module, quint32 offset, const QString& message);

// The whole program, as main runs it: Qt is given the program's name alone,
// and the main window is what buildMainWindow makes, once the application is
// prepared. Returns the exit code: 0 after the main window was closed, 1
// after a failure while it was built, its pages behind the one in front
// included, shown in the start-failure box.
int runProgram(int argc, char* argv[], const std::function<MainFrame*()>& buildMainWindow);
