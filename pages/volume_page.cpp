// The volume page: width x length x height of a cuboid, and the page's unit
// group for the unit label before the raised "3".
#include "tform1.h"

#include "length_units.h"
#include "numeric.h"
#include "page_support.h"

void TForm1::setupVolumePage()
{
    onClick(Button9, &TForm1::Button9Click);
    onChosen(RadioButton11, &TForm1::RadioButton11Click);
    onChosen(RadioButton12, &TForm1::RadioButton12Click);
    onChosen(RadioButton13, &TForm1::RadioButton13Click);
    onChosen(RadioButton14, &TForm1::RadioButton14Click);
    onChosen(RadioButton15, &TForm1::RadioButton15Click);
}

void TForm1::Button9Click(QObject*)
{
    const float w = heldEntry(szer);
    const float l = heldEntry(dlu);
    const float h = heldEntry(wyso);
    // w x l is not held: it may lie outside the single-precision range.
    const float r = zetrix::cuboidVolume(w, l, h);
    showHeld(Label50, r);
}

void TForm1::RadioButton11Click(QObject*) { showUnit(LengthUnit::Millimetres, {Label51}); }
void TForm1::RadioButton12Click(QObject*) { showUnit(LengthUnit::Centimetres, {Label51}); }
void TForm1::RadioButton13Click(QObject*) { showUnit(LengthUnit::Decimetres, {Label51}); }
void TForm1::RadioButton14Click(QObject*) { showUnit(LengthUnit::Metres, {Label51}); }
void TForm1::RadioButton15Click(QObject*) { showUnit(LengthUnit::Kilometres, {Label51}); }
