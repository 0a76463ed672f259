// The information page's three messages, word for word, with the build's
// site address: the one copy every test that reads them compares with.
#pragma once

#include <QString>

namespace infoTexts {

inline const QString siteAddress = QStringLiteral(ZETRIX_SITE_ADDRESS);

inline const QString about = QStringLiteral(
    "Zetrix v1.0 – szkolny kalkulator. Oblicza działania arytmetyczne na dwóch liczbach, obwód prostokąta, "
    "pole prostokąta, trójkąta i równoległoboku oraz objętość prostopadłościanu.");

inline const QString farewell =
    QStringLiteral("Jeżeli jeszcze tego nie zrobiłes zarejestruj się na " ZETRIX_SITE_ADDRESS " :P Miłego dnia życzę!");

inline const QString websiteNote = QStringLiteral(
    "Wpisz w przeglądarce internetowej adres " ZETRIX_SITE_ADDRESS " , zarejestruj się i korzystaj z naszej strony :)");

}  // namespace infoTexts
