// The area page: a rectangle, a triangle and a parallelogram, each box with
// its own fields, button and result label, and one unit group for all three.
// The layout's chart control is not hosted: it lay below the visible part of
// the window and took part in no calculation, so its place stays empty.
#include "area_page.h"

#include "accessibility.h"
#include "click_handlers.h"
#include "length_units.h"
#include "numeric.h"
#include "page_support.h"

void AreaPage::setupAreaPage(QWidget* sheet)
{
    setupUi(sheet);
    addScreenReaderCaptions(sheet, {
        .valueLabels = {Label18, Label40, Label28, Label41, Label38, Label42},
        .unitLabels = {{Label40, Label43}, {Label41, Label44}, {Label42, Label45}},
        .resultRows = {{Label18, Label17, Label40}, {Label28, Label27, Label41}, {Label38, Label37, Label42}},
        .unitGroups = {{RadioButton6, Label39}},
    });
    onClick(Button6, this, &AreaPage::Button6Click);
    onClick(Button7, this, &AreaPage::Button7Click);
    onClick(Button8, this, &AreaPage::Button8Click);
    onChosen(RadioButton6, this, &AreaPage::RadioButton6Click);
    onChosen(RadioButton7, this, &AreaPage::RadioButton7Click);
    onChosen(RadioButton8, this, &AreaPage::RadioButton8Click);
    onChosen(RadioButton9, this, &AreaPage::RadioButton9Click);
    onChosen(RadioButton10, this, &AreaPage::RadioButton10Click);
}

void AreaPage::Button6Click(QObject*)
{
    const float a = heldEntry(Bok1);
    const float b = heldEntry(Bok2);
    const float r = zetrix::rectangleArea(a, b);
    showHeld(Label18, r);
}

void AreaPage::Button7Click(QObject*)
{
    const float b = heldEntry(podstawatrojkata);
    const float h = heldEntry(wysokosctrojkata);
    // Halving first keeps every area that fits single precision from failing
    // because the base times the height alone would not fit.
    const float r = zetrix::triangleArea(b, h);
    showHeld(Label28, r);
}

void AreaPage::Button8Click(QObject*)
{
    const float b = heldEntry(podstawarowniaka);
    const float h = heldEntry(wysokoscrowniaka);
    const float r = zetrix::parallelogramArea(b, h);
    showHeld(Label38, r);
}

void AreaPage::RadioButton6Click(QObject*) { showUnit(LengthUnit::Millimetres, {Label40, Label41, Label42}); }
void AreaPage::RadioButton7Click(QObject*) { showUnit(LengthUnit::Centimetres, {Label40, Label41, Label42}); }
void AreaPage::RadioButton8Click(QObject*) { showUnit(LengthUnit::Decimetres, {Label40, Label41, Label42}); }
void AreaPage::RadioButton9Click(QObject*) { showUnit(LengthUnit::Metres, {Label40, Label41, Label42}); }
void AreaPage::RadioButton10Click(QObject*) { showUnit(LengthUnit::Kilometres, {Label40, Label41, Label42}); }
