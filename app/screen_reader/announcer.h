// Says a text through the screen reader without showing anything: a new
// result is read out as the user presses the button, as a sighted pupil sees
// it appear. Screen readers pass over the change of a label's text.
#pragma once

class QString;
class QWidget;

// Has the screen reader speak the text on behalf of the source, a control of
// a window, through the announcer in place.
void announce(QWidget* source, const QString& text);

// The announcer, a seam for the tests. The program's own speaks through the
// screen reader and draws nothing: with Qt 6.8 and later by Qt's own
// announcement; before, by telling it that a notification of the window,
// never on show, has appeared with the text, which screen readers speak.
using Announcer = void (*)(QWidget* source, const QString& text);
void announceToScreenReader(QWidget* source, const QString& text);
// Puts an announcer in place and returns the one it replaces.
Announcer setAnnouncer(Announcer announcer);
