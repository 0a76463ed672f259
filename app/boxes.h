// The boxes and the end of the program, as the page handlers use them.
#pragma once

#include <QString>

// The program file's name without folder and from its first full stop on,
// every character after the first in lower case. Captions both boxes.
QString ApplicationTitle();

// Shows the text in the information box; returns when the user has closed it.
void ShowInformationBox(const QString& text);

// The error box's text: the message, with a full stop appended when it is not
// empty and its last character's code is above that of ".".
QString errorBoxText(const QString& message);

// Closes the main window; the program ends once the running handler returns.
void CloseMainWindow();
