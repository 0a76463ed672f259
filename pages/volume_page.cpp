// The volume page: width x length x height of a cuboid, and the page's unit
// group for the unit label before the raised "3".
#include "volume_page.h"

#include "accessibility.h"
#include "click_handlers.h"
#include "length_units.h"
#include "numeric.h"
#include "page_support.h"

void VolumePage::setupVolumePage(QWidget* sheet)
{
    // The unit group has no caption of its own on the window.
    setupUi(sheet);
    addScreenReaderCaptions(sheet, {
        .valueLabels = {Label50, Label51},
        .unitLabels = {{Label51, Label52}},
        .resultRows = {{Label50, Label49, Label51}},
        .unitGroups = {{RadioButton11, nullptr}},
    });
    onClick(Button9, this, &VolumePage::Button9Click);
    onChosen(RadioButton11, this, &VolumePage::RadioButton11Click);
    onChosen(RadioButton12, this, &VolumePage::RadioButton12Click);
    onChosen(RadioButton13, this, &VolumePage::RadioButton13Click);
    onChosen(RadioButton14, this, &VolumePage::RadioButton14Click);
    onChosen(RadioButton15, this, &VolumePage::RadioButton15Click);
}

void VolumePage::Button9Click(QObject*)
{
    const float w = heldEntry(szer);
    const float l = heldEntry(dlu);
    const float h = heldEntry(wyso);
    // w x l is not held: it may lie outside the single-precision range.
    const float r = zetrix::cuboidVolume(w, l, h);
    showHeld(Label50, r);
}

void VolumePage::RadioButton11Click(QObject*) { showUnit(LengthUnit::Millimetres, {Label51}); }
void VolumePage::RadioButton12Click(QObject*) { showUnit(LengthUnit::Centimetres, {Label51}); }
void VolumePage::RadioButton13Click(QObject*) { showUnit(LengthUnit::Decimetres, {Label51}); }
void VolumePage::RadioButton14Click(QObject*) { showUnit(LengthUnit::Metres, {Label51}); }
void VolumePage::RadioButton15Click(QObject*) { showUnit(LengthUnit::Kilometres, {Label51}); }
