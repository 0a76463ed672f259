// What the program sets up on the application before the window is built: the
// style, the fonts, the colours and the regional separators.
#pragma once

void prepareApplication();
