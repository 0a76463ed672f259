// The arithmetic page: four boxes, each reading its two fields in order and
// writing one result label. Each field is held before the next is read, so a
// failure in the first field leaves the second unread.
#include "arithmetic_page.h"

#include "accessibility.h"
#include "click_handlers.h"
#include "numeric.h"
#include "page_support.h"

void ArithmeticPage::setupArithmeticPage(QWidget* sheet)
{
    // The form names each field after the caption above it: without a name
    // of its own Qt would call a field after its group box, and both fields
    // of a box would sound alike.
    setupUi(sheet);
    addScreenReaderCaptions(sheet, {
        .valueLabels = {Label2, Label4, Label6, Label8},
        .resultRows = {{Label2, Label1, nullptr}, {Label4, Label3, nullptr},
                       {Label6, Label5, nullptr}, {Label8, Label7, nullptr}},
    });
    onClick(Button1, this, &ArithmeticPage::Button1Click);
    onClick(Button2, this, &ArithmeticPage::Button2Click);
    onClick(Button3, this, &ArithmeticPage::Button3Click);
    onClick(Button4, this, &ArithmeticPage::Button4Click);
}

void ArithmeticPage::Button1Click(QObject*)
{
    const float a = heldEntry(Skladnik1);
    const float b = heldEntry(Skladnik2);
    const float r = zetrix::sum(a, b);
    showHeld(Label2, r);
}

void ArithmeticPage::Button2Click(QObject*)
{
    const float a = heldEntry(Odjemna);
    const float b = heldEntry(Odjemnik);
    const float r = zetrix::difference(a, b);
    showHeld(Label4, r);
}

void ArithmeticPage::Button3Click(QObject*)
{
    const float a = heldEntry(Czynnik1);
    const float b = heldEntry(Czynnik2);
    const float r = zetrix::product(a, b);
    showHeld(Label6, r);
}

void ArithmeticPage::Button4Click(QObject*)
{
    const float a = heldEntry(Dzielna);
    const float b = heldEntry(Dzielnik);
    const float r = zetrix::quotient(a, b);
    showHeld(Label8, r);
}
