#pragma once

class QWidget;

// Names the window's controls for screen readers, once the window is built.
// An entry field is named after the caption above it ("Składnik pierwszy");
// a result, echo or unit label keeps its caption as its name, so the value
// itself is read, and is described by the caption of its row ("Suma").
// Buttons and radio buttons keep their captions. Controls of a page that is
// not in the window are passed over.
void nameControlsForScreenReaders(QWidget* window);
