// What a listener must hear of the window's controls where it is not their
// caption as written: typed from the window's layout (its captions, the words
// they write without their Polish letters or cut short), so that the screen
// reader tests judge the names from outside the code that gives them.
#pragma once

#include <QHash>
#include <QString>

namespace spokenNames {

// Each control read otherwise than its caption, by its layout name: the
// entry fields after their captions, captions and placeholders spelled in
// full, unit powers in words, and what Qt names after a group box.
inline const QHash<QString, QString>& inFull()
{
    static const QHash<QString, QString> names{
        // Entry fields, after the caption above them, without the colon.
        {"Skladnik1", "Składnik pierwszy"},
        {"Skladnik2", "Składnik drugi"},
        {"Odjemna", "Odjemna"},
        {"Odjemnik", "Odjemnik"},
        {"Czynnik1", "Czynnik pierwszy"},
        {"Czynnik2", "Czynnik drugi"},
        {"Dzielna", "Dzielna"},
        {"Dzielnik", "Dzielnik"},
        {"Szerokosc", "Szerokość"},
        {"Wysokosc", "Wysokość"},
        {"Bok1", "Bok pierwszy"},
        {"Bok2", "Bok drugi"},
        {"podstawatrojkata", "Podstawa"},
        {"wysokosctrojkata", "Wysokość"},
        {"podstawarowniaka", "Podstawa"},
        {"wysokoscrowniaka", "Wysokość"},
        {"szer", "Szerokość"},
        {"dlu", "Długość"},
        {"wyso", "Wysokość"},
        // Captions that drop letters.
        {"Label33", "Szerokość:"},
        {"Label34", "Wysokość:"},
        {"Label26", "Wysokość:"},
        {"Label36", "Wysokość:"},
        {"Label46", "Szerokość:"},
        {"Label47", "Długość:"},
        {"Label48", "Wysokość:"},
        {"GroupBox8", "Prostopadłościan/Sześcian"},
        {"Button9", "Oblicz objętość"},
        {"Button10", "Odwiedź naszą stronę"},
        {"Label53", "Wpisz w dwa pola liczby i naciśnij przycisk Oblicz. "},
        {"Label55", "Wpisz w odpowiednie pola  szerokość prostokąta i wysokość (długość),"},
        {"Label57", "Wpisz w pola dane, wybierz jednostkę i wciśnij przycisk Oblicz."},
        {"Label59", "Oblicz Objętość. "},
        // Placeholders of the value labels, cut words in full, and the
        // powers of the placeholder unit in words.
        {"Label9", "Szerokość"},
        {"Label10", "Wysokość"},
        {"Label15", "Obwód"},
        {"Label50", "Objętość"},
        {"Label40", "jednostka"},
        {"Label41", "jednostka"},
        {"Label42", "jednostka"},
        {"Label51", "jednostka"},
        {"Label43", "kwadratowa"},
        {"Label44", "kwadratowa"},
        {"Label45", "kwadratowa"},
        {"Label52", "sześcienna"},
        // Named by Qt after their group box.
        {"Panel1", "Obwód Kwadrata"},
        {"Panel2", "Prostopadłościan/Sześcian"},
    };
    return names;
}

// The tabs whose text drops letters.
inline const QHash<QString, QString>& tabsInFull()
{
    static const QHash<QString, QString> tabs{
        {"Objętosc", "Objętość"},
        {"Objętosc - Pomoc", "Objętość - Pomoc"},
    };
    return tabs;
}

// The name a listener must hear for the control of this layout name and
// caption.
inline QString heard(const QString& control, const QString& caption) { return inFull().value(control, caption); }

inline QString heardTab(const QString& text) { return tabsInFull().value(text, text); }

}  // namespace spokenNames
