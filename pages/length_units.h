// The length units of the geometry pages' unit groups. A unit is only shown
// beside the results: no number is ever converted between units.
#pragma once

#include <QString>
#include <initializer_list>

class QLabel;

enum class LengthUnit { Millimetres, Centimetres, Decimetres, Metres, Kilometres };

// "mm", "cm", "dm", "m" or "km".
QString unitAbbreviation(LengthUnit unit);

// Writes the unit's abbreviation into each unit label, in the order given.
void showUnit(LengthUnit unit, std::initializer_list<QLabel*> unitLabels);
