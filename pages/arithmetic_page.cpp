// The arithmetic page: four boxes, each reading its two fields in order and
// writing one result label. Each field is held before the next is read, so a
// failure in the first field leaves the second unread.
#include "tform1.h"

#include "numeric.h"
#include "page_support.h"

void TForm1::setupArithmeticPage()
{
    onClick(Button1, &TForm1::Button1Click);
    onClick(Button2, &TForm1::Button2Click);
    onClick(Button3, &TForm1::Button3Click);
    onClick(Button4, &TForm1::Button4Click);
}

void TForm1::Button1Click(QObject*)
{
    const float a = heldEntry(Skladnik1);
    const float b = heldEntry(Skladnik2);
    const float r = zetrix::sum(a, b);
    showHeld(Label2, r);
}

void TForm1::Button2Click(QObject*)
{
    const float a = heldEntry(Odjemna);
    const float b = heldEntry(Odjemnik);
    const float r = zetrix::difference(a, b);
    showHeld(Label4, r);
}

void TForm1::Button3Click(QObject*)
{
    const float a = heldEntry(Czynnik1);
    const float b = heldEntry(Czynnik2);
    const float r = zetrix::product(a, b);
    showHeld(Label6, r);
}

void TForm1::Button4Click(QObject*)
{
    const float a = heldEntry(Dzielna);
    const float b = heldEntry(Dzielnik);
    const float r = zetrix::quotient(a, b);
    showHeld(Label8, r);
}
