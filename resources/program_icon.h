#pragma once

// Gives the program its icon: the taskbar button and the task switcher show
// it. Also names the desktop entry, by which Wayland shells find the icon.
// Call once, after the QApplication is made.
void setProgramIcon();
