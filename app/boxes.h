// The boxes and the end of the program, as the page handlers use them: each
// lives in its own unit.
#pragma once

#include "application.h"      // ApplicationTitle, CloseMainWindow
#include "error_box.h"        // ShowErrorBox, errorBoxText
#include "information_box.h"  // ShowInformationBox
