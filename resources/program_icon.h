#pragma once

class QImage;
class QString;

// Names the desktop entry, by which Wayland shells and some taskbars find
// the program's icon. Call once, after the QApplication is made and before
// the window is shown.
void nameDesktopEntry();

// Gives the program its icon: the taskbar button and the task switcher show
// it. The small drawing from data compiled in and the drawing in every size
// desktops ask for, from 16 to 256 pixels; shown windows take it at once. The
// program gives it once its window is on the screen.
void setProgramIcon();

// A PNG image read as PNG: Qt then asks none of its image-format plugins
// whether it knows the file, and so loads none of them. Null when the file
// is missing or not a PNG.
QImage readPng(const QString& file);
