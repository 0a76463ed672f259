// The information page: the about text, the website note, and the two ways
// out of the program. Its help texts and calendar need no code here.
#include "info_page.h"

#include "click_handlers.h"
#include "boxes.h"
#include "site_address.h"

namespace {

QString aboutText()
{
    return QStringLiteral("Zetrix v1.0 – szkolny kalkulator. Oblicza działania arytmetyczne na dwóch liczbach, "
                          "obwód prostokąta, pole prostokąta, trójkąta i równoległoboku "
                          "oraz objętość prostopadłościanu.");
}

QString farewellText()
{
    return QStringLiteral("Jeżeli jeszcze tego nie zrobiłes zarejestruj się na") + u' ' + SiteAddress() + u' '
        + QStringLiteral(":P Miłego dnia życzę!");
}

QString websiteNote()
{
    return QStringLiteral("Wpisz w przeglądarce internetowej adres") + u' ' + SiteAddress() + u' '
        + QStringLiteral(", zarejestruj się i korzystaj z naszej strony :)");
}

}  // namespace

void InfoPage::setupInfoPage(QWidget* sheet)
{
    Ui::InfoPage::setupUi(sheet);
    // Button10 ("Odwiedź naszą strone") has no handler: pressing it does nothing.
    onClick(Button11, this, &InfoPage::Button11Click);
    onClick(Button12, this, &InfoPage::Button12Click);
    onClick(Button13, this, &InfoPage::Button13Click);
    onClick(Button14, this, &InfoPage::Button14Click);
    onClick(Button15, this, &InfoPage::Button15Click);
}

void InfoPage::setupHelpPages()
{
    Ui::PerimeterHelp::setupUi(TabSheet7);
    Ui::AreaHelp::setupUi(TabSheet8);
    Ui::VolumeHelp::setupUi(TabSheet9);
}

void InfoPage::Button11Click(QObject*) { ShowInformationBox(aboutText()); }

void InfoPage::Button12Click(QObject*)
{
    // No question and no way back: closing the farewell box ends the program.
    ShowInformationBox(farewellText());
    CloseMainWindow();
}

void InfoPage::Button13Click(QObject*) { ShowInformationBox(aboutText()); }

void InfoPage::Button14Click(QObject*) { CloseMainWindow(); }

void InfoPage::Button15Click(QObject*) { ShowInformationBox(websiteNote()); }
