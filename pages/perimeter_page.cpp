// The perimeter page: 2 x (width + height) of a rectangle. The sides are echoed
// beside the panel that pictures the rectangle as soon as both are read, so a
// sum that overflows still leaves the new sides on show.
#include "tform1.h"

#include "length_units.h"
#include "numeric.h"
#include "page_support.h"

void TForm1::setupPerimeterPage()
{
    onClick(Button5, &TForm1::Button5Click);
    onChosen(RadioButton1, &TForm1::RadioButton1Click);
    onChosen(RadioButton2, &TForm1::RadioButton2Click);
    onChosen(RadioButton3, &TForm1::RadioButton3Click);
    onChosen(RadioButton4, &TForm1::RadioButton4Click);
    onChosen(RadioButton5, &TForm1::RadioButton5Click);
}

void TForm1::Button5Click(QObject*)
{
    const float w = heldEntry(Szerokosc);
    const float h = heldEntry(Wysokosc);
    showHeld(Label9, w);
    showHeld(Label10, h);
    const float p = zetrix::perimeter(w, h);
    showHeld(Label15, p);
}

void TForm1::RadioButton1Click(QObject*) { showUnit(LengthUnit::Millimetres, {Label16, Label11, Label12}); }
void TForm1::RadioButton2Click(QObject*) { showUnit(LengthUnit::Centimetres, {Label16, Label11, Label12}); }
void TForm1::RadioButton3Click(QObject*) { showUnit(LengthUnit::Decimetres, {Label16, Label11, Label12}); }
void TForm1::RadioButton4Click(QObject*) { showUnit(LengthUnit::Metres, {Label16, Label11, Label12}); }
void TForm1::RadioButton5Click(QObject*) { showUnit(LengthUnit::Kilometres, {Label16, Label11, Label12}); }
