#pragma once

#include <initializer_list>

class QString;
class QWidget;

// Gives screen readers the roles Qt would not: the main window is a frame,
// each page of a page control a panel, a page control's tab row the tabs
// alone, a unit group's radio button labelled by the group's caption. Call
// once after the QApplication is made and before any window is built (Qt
// keeps the first interface it makes for a widget); a page part installs its
// own controls' roles the same way.
void installScreenReaderRoles();

// The text as speech should read it: the words that the captions write
// without their Polish letters, or cut short, spelled in full ("Szerokosc:"
// becomes "Szerokość:", "jdn" "jednostka"). Other text is returned as it is.
QString spelledInFull(const QString& text);

// A control and the label whose caption names or describes it, by their
// layout names.
struct CaptionPairing {
    const char* control;
    const char* caption;
};

// A row a new result is read out from: the result, its caption and its unit
// (null where the row has none).
struct ResultRow {
    const char* result;
    const char* caption;
    const char* unit;
};

// What a page tells the screen reader of its controls, by their layout names:
// its entry fields, each with the caption above it; its value labels
// (results, echoes, units), each with the caption of its row; its unit
// labels, each with the label that raises its unit to a power ("cm" and a
// raised "2"), or null; its result rows; and its unit groups by their first
// button, each with the label that captions the group, or null for
// "Jednostka".
struct PageCaptions {
    std::initializer_list<CaptionPairing> entryFields = {};
    std::initializer_list<CaptionPairing> valueLabels = {};
    std::initializer_list<CaptionPairing> unitLabels = {};
    std::initializer_list<ResultRow> resultRows = {};
    std::initializer_list<CaptionPairing> unitGroups = {};
};

// A page part registers its own, once, before the window is named.
void addScreenReaderCaptions(const PageCaptions& page);

// Names the window's controls for screen readers, once the window is built.
// An entry field is named after the caption above it ("Składnik pierwszy");
// a result, echo or unit label is named by its caption, so the value itself
// is read, and is described by the caption of its row ("Suma"). Every name
// is spelled in full; buttons, radio buttons, group boxes, labels and tabs
// whose captions drop letters are named by the full spelling. Controls of a
// page that is not in the window are passed over.
void nameControlsForScreenReaders(QWidget* window);

// A label named by nameControlsForScreenReaders() as a value keeps its name
// equal to its caption, spelled in full: call after every new caption. The
// change of name is what tells a screen reader that the value changed.
void captionChanged(QWidget* label);
