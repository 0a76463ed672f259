// The perimeter page: 2 x (width + height) of a rectangle. The sides are echoed
// beside the panel that pictures the rectangle as soon as both are read, so a
// sum that overflows still leaves the new sides on show.
#include "perimeter_page.h"

#include "accessibility.h"
#include "click_handlers.h"
#include "length_units.h"
#include "numeric.h"
#include "page_support.h"

void PerimeterPage::setupPerimeterPage(QWidget* sheet)
{
    // The form describes the echoes of the sides and the units after them by
    // the caption of the side they follow.
    setupUi(sheet);
    addScreenReaderCaptions(sheet, {
        .valueLabels = {Label9, Label12, Label10, Label11, Label15, Label16},
        .unitLabels = {{Label16, nullptr}, {Label11, nullptr}, {Label12, nullptr}},
        .resultRows = {{Label15, Label14, Label16}},
        .unitGroups = {{RadioButton1, Label13}},
    });
    onClick(Button5, this, &PerimeterPage::Button5Click);
    onChosen(RadioButton1, this, &PerimeterPage::RadioButton1Click);
    onChosen(RadioButton2, this, &PerimeterPage::RadioButton2Click);
    onChosen(RadioButton3, this, &PerimeterPage::RadioButton3Click);
    onChosen(RadioButton4, this, &PerimeterPage::RadioButton4Click);
    onChosen(RadioButton5, this, &PerimeterPage::RadioButton5Click);
}

void PerimeterPage::Button5Click(QObject*)
{
    const float w = heldEntry(Szerokosc);
    const float h = heldEntry(Wysokosc);
    showHeld(Label9, w);
    showHeld(Label10, h);
    const float p = zetrix::perimeter(w, h);
    showHeld(Label15, p);
}

void PerimeterPage::RadioButton1Click(QObject*) { showUnit(LengthUnit::Millimetres, {Label16, Label11, Label12}); }
void PerimeterPage::RadioButton2Click(QObject*) { showUnit(LengthUnit::Centimetres, {Label16, Label11, Label12}); }
void PerimeterPage::RadioButton3Click(QObject*) { showUnit(LengthUnit::Decimetres, {Label16, Label11, Label12}); }
void PerimeterPage::RadioButton4Click(QObject*) { showUnit(LengthUnit::Metres, {Label16, Label11, Label12}); }
void PerimeterPage::RadioButton5Click(QObject*) { showUnit(LengthUnit::Kilometres, {Label16, Label11, Label12}); }
