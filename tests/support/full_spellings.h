// The words that the window's captions write without their Polish letters,
// or cut short, and how a listener must hear them: typed from the captions
// themselves, the one list the screen reader tests compare names with.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <utility>

namespace fullSpellings {

// Every word the captions write without its Polish letters, or cut short,
// with the word a listener must hear.
inline constexpr std::pair<const char*, const char*> cutWords[] = {
    {"Szerokosc", "Szerokość"},
    {"szerokosc", "szerokość"},
    {"Wysokosc", "Wysokość"},
    {"wysokosc", "wysokość"},
    {"Dlugosc", "Długość"},
    {"dlugosc", "długość"},
    {"Objętosc", "Objętość"},
    {"objętosc", "objętość"},
    {"Prostopadłoscian", "Prostopadłościan"},
    {"Szescian", "Sześcian"},
    {"strone", "stronę"},
    {"nacisnij", "naciśnij"},
    {"wcisnij", "wciśnij"},
    {"Ob", "Obwód"},
    {"OB", "Objętość"},
    {"jdn", "jednostka"},
};

inline bool hasWord(const QString& text, const QString& word)
{
    const QRegularExpression whole(QStringLiteral("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(word)),
                                   QRegularExpression::UseUnicodePropertiesOption);
    return whole.match(text).hasMatch();
}

// The cut words a name still has.
inline QStringList cutWordsIn(const QString& name)
{
    QStringList found;
    for (const auto& [cut, full] : cutWords)
        if (hasWord(name, QString::fromUtf8(cut)))
            found << QString::fromUtf8(cut);
    return found;
}

// The caption as it must be heard: every cut word in full.
inline QString heard(const QString& caption)
{
    QString text = caption;
    for (const auto& [cut, full] : cutWords)
        text.replace(QRegularExpression(QStringLiteral("(?<!\\w)%1(?!\\w)").arg(QString::fromUtf8(cut)),
                                        QRegularExpression::UseUnicodePropertiesOption),
                     QString::fromUtf8(full));
    return text;
}

}  // namespace fullSpellings
