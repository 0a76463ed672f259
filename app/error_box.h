// The error box: the system's message box with the application title, the
// stop icon, one OK button and the failure's message.
#pragma once

#include <QString>
#include <exception>

class QMessageBox;

// The error box's text: the message, with a full stop appended when it is not
// empty and its last character's code is above that of ".".
QString errorBoxText(const QString& message);

// Shows the failure in the error box and returns when the user has closed it.
void ShowErrorBox(const std::exception& failure) noexcept;

// A caption without its keyboard accelerator ("&OK" gives "OK", "&&" an
// ampersand): no caption of the program has one.
QString withoutAccelerator(const QString& caption);

// The box's buttons keep the captions the desktop gives them, without the
// accelerators some desktops add (GNOME's "_OK").
void dropButtonAccelerators(QMessageBox& box);
