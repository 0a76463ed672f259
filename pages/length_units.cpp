/*
 * Turns a chosen unit into its abbreviation and writes that one text into every label handed over.
 */
#include "length_units.h"

#include "page_support.h"

QString unitAbbreviation(LengthUnit unit)
{
    switch (unit) {
    case LengthUnit::Millimetres: return QStringLiteral("mm");
    case LengthUnit::Centimetres: return QStringLiteral("cm");
    case LengthUnit::Decimetres: return QStringLiteral("dm");
    case LengthUnit::Metres: return QStringLiteral("m");
    case LengthUnit::Kilometres: return QStringLiteral("km");
    }
    // Reached only by a value outside the enumerators; showUnit then passes setCaption an empty
    // string.
    return {};
}

void showUnit(LengthUnit unit, std::initializer_list<QLabel*> unitLabels)
{
    const QString abbreviation = unitAbbreviation(unit);
    for (QLabel* label : unitLabels)
        setCaption(label, abbreviation);
}
