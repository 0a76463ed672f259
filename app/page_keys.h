// The keyboard of a page control: the Tab order of its pages, Ctrl+Tab and
// Ctrl+Shift+Tab, and where the focus goes when the page changes.
#pragma once

class QTabWidget;
class QWidget;

namespace pageKeys {

// Chains the tab row and then every page's controls, page after page, each
// page keeping the order its form gave it.
void orderTabStops(QTabWidget* pages);

// Ctrl+Tab shows the next page and Ctrl+Shift+Tab the previous one, wrapping
// at both ends, wherever the focus is in the window (inner page controls
// included, which would otherwise take the keys for themselves).
void addPageShortcuts(QWidget* window, QTabWidget* pages);

// When the focus was on a control of the page left, it goes to the first
// control in Tab order of the page shown, not to the one Qt remembers there.
void focusFirstControlOnPageChange(QTabWidget* pages);

// The first control of the page that the Tab key stops at, or null.
QWidget* firstTabStop(QWidget* page);

}  // namespace pageKeys
