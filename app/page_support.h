// What the page handlers share: reading an entry field as a held calculation
// value, and writing captions into self-sizing labels.
#pragma once

#include <QString>

class QLabel;
class QLineEdit;

// The field's whole text through the number entry with the current regional
// separators, then held. Throws EConvertError or EOverflow.
float heldEntry(const QLineEdit* field);

// The label's caption becomes the display format of the held value.
void showHeld(QLabel* label, float value);

// Replaces a label's caption; the label keeps its left edge and fits its size
// to the new caption.
void setCaption(QLabel* label, const QString& caption);
