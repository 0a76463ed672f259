#include "accessibility.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace {

struct Pairing {
    const char* control;
    const char* caption;  // the label whose text names or describes the control
};

// Without a name of its own Qt would call a field after its group box, and
// both fields of a box would sound alike.
constexpr Pairing entryFields[] = {
    {"Skladnik1", "Label21"},        {"Skladnik2", "Label22"},
    {"Odjemna", "Label23"},          {"Odjemnik", "Label24"},
    {"Czynnik1", "Label29"},         {"Czynnik2", "Label30"},
    {"Dzielna", "Label31"},          {"Dzielnik", "Label32"},
    {"Szerokosc", "Label33"},        {"Wysokosc", "Label34"},
    {"Bok1", "Label19"},             {"Bok2", "Label20"},
    {"podstawatrojkata", "Label25"}, {"wysokosctrojkata", "Label26"},
    {"podstawarowniaka", "Label35"}, {"wysokoscrowniaka", "Label36"},
    {"szer", "Label46"},             {"dlu", "Label47"},
    {"wyso", "Label48"},
};

// Labels whose caption is a value the handlers write: results, the echoes of
// the perimeter's sides, and the units after them. A unit label is described
// by the caption of the quantity it follows.
constexpr Pairing valueLabels[] = {
    {"Label2", "Label1"},   {"Label4", "Label3"},   {"Label6", "Label5"},   {"Label8", "Label7"},
    {"Label9", "Label33"},  {"Label12", "Label33"}, {"Label10", "Label34"}, {"Label11", "Label34"},
    {"Label15", "Label14"}, {"Label16", "Label14"},
    {"Label18", "Label17"}, {"Label40", "Label17"}, {"Label28", "Label27"}, {"Label41", "Label27"},
    {"Label38", "Label37"}, {"Label42", "Label37"},
    {"Label50", "Label49"}, {"Label51", "Label49"},
};

QString withoutColon(const QString& caption)
{
    QString text = caption.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

template <typename Control>
Control* named(QWidget* window, const char* name)
{
    return window->findChild<Control*>(QLatin1String(name));
}

}  // namespace

void nameControlsForScreenReaders(QWidget* window)
{
    for (const Pairing& pairing : entryFields) {
        auto* field = named<QLineEdit>(window, pairing.control);
        auto* caption = named<QLabel>(window, pairing.caption);
        if (!field || !caption)
            continue;
        field->setAccessibleName(withoutColon(caption->text()));
        // Makes the caption the field's label for the screen reader as well
        // ("labelled by"); the captions carry no accelerator, so nothing else
        // changes.
        caption->setBuddy(field);
    }
    for (const Pairing& pairing : valueLabels) {
        auto* value = named<QLabel>(window, pairing.control);
        auto* caption = named<QLabel>(window, pairing.caption);
        if (!value || !caption)
            continue;
        // An empty name makes Qt read the caption, whatever it is at the time.
        value->setAccessibleName(QString());
        value->setAccessibleDescription(withoutColon(caption->text()));
    }
}
