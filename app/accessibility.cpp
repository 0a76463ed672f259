#include "accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <vector>

namespace {

// Marks a label whose name follows its caption.
constexpr const char* valueNameProperty = "zetrixValueName";

// The words of the captions written without their Polish letters, and the
// placeholders that cut a word short, with their full spelling.
constexpr std::pair<const char16_t*, const char16_t*> fullSpellings[] = {
    {u"Szerokosc", u"Szerokość"}, {u"szerokosc", u"szerokość"},
    {u"Wysokosc", u"Wysokość"},   {u"wysokosc", u"wysokość"},
    {u"Dlugosc", u"Długość"},     {u"dlugosc", u"długość"},
    {u"Objętosc", u"Objętość"},   {u"objętosc", u"objętość"},
    {u"Prostopadłoscian", u"Prostopadłościan"}, {u"Szescian", u"Sześcian"},
    {u"strone", u"stronę"},       {u"nacisnij", u"naciśnij"},
    {u"wcisnij", u"wciśnij"},     {u"Ob", u"Obwód"},
    {u"OB", u"Objętość"},         {u"jdn", u"jednostka"},
};

QAccessibleInterface* roleFactory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // A plain QWidget window would be a "filler" to the screen reader.
    if (className == QLatin1String("MainFrame"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("QWidget") && qobject_cast<QStackedWidget*>(widget->parentWidget())
        && qobject_cast<QTabWidget*>(widget->parentWidget()->parentWidget()))
        return new QAccessibleWidget(widget, QAccessible::Pane);
    return nullptr;
}

// The pairings the pages registered.
std::vector<CaptionPairing>& entryFields()
{
    static std::vector<CaptionPairing> pairings;
    return pairings;
}

std::vector<CaptionPairing>& valueLabels()
{
    static std::vector<CaptionPairing> pairings;
    return pairings;
}

QString withoutColon(const QString& caption)
{
    QString text = spelledInFull(caption).trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

QString captionOf(const QWidget* control)
{
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* box = qobject_cast<const QGroupBox*>(control))
        return box->title();
    return {};
}

// Pages are named as their tabs, and tabs spelled in full.
void nameTabs(QTabWidget* pages)
{
    for (int i = 0; i < pages->count(); ++i) {
        const QString spoken = spelledInFull(pages->tabText(i)).trimmed();
        pages->widget(i)->setAccessibleName(spoken);
        if (spoken != pages->tabText(i))
            pages->tabBar()->setAccessibleTabName(i, spoken);
    }
}

template <typename Control>
Control* named(QWidget* window, const char* name)
{
    return window->findChild<Control*>(QLatin1String(name));
}

}  // namespace

void addScreenReaderCaptions(std::initializer_list<CaptionPairing> fields, std::initializer_list<CaptionPairing> values)
{
    entryFields().insert(entryFields().end(), fields);
    valueLabels().insert(valueLabels().end(), values);
}

void installScreenReaderRoles()
{
    static const bool installed = (QAccessible::installFactory(roleFactory), true);
    Q_UNUSED(installed);
}

QString spelledInFull(const QString& text)
{
    static const auto spellings = [] {
        QList<std::pair<QRegularExpression, QString>> list;
        for (const auto& [cut, full] : fullSpellings)
            list.append({QRegularExpression(QStringLiteral("\\b%1\\b").arg(QString::fromUtf16(cut)),
                                            QRegularExpression::UseUnicodePropertiesOption),
                         QString::fromUtf16(full)});
        return list;
    }();
    QString spoken = text;
    for (const auto& [cut, full] : spellings)
        spoken.replace(cut, full);
    return spoken;
}

void captionChanged(QWidget* label)
{
    if (label->property(valueNameProperty).toBool())
        label->setAccessibleName(spelledInFull(captionOf(label)));
}

void nameControlsForScreenReaders(QWidget* window)
{
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        if (auto* pages = qobject_cast<QTabWidget*>(control))
            nameTabs(pages);
        const QString caption = captionOf(control);
        if (!caption.isEmpty() && control->accessibleName().isEmpty() && spelledInFull(caption) != caption)
            control->setAccessibleName(spelledInFull(caption));
    }
    for (const CaptionPairing& pairing : entryFields()) {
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
    for (const CaptionPairing& pairing : valueLabels()) {
        auto* value = named<QLabel>(window, pairing.control);
        auto* caption = named<QLabel>(window, pairing.caption);
        if (!value || !caption)
            continue;
        value->setProperty(valueNameProperty, true);
        captionChanged(value);
        value->setAccessibleDescription(withoutColon(caption->text()));
    }
    // Whatever Qt names after something else (a panel after its group box)
    // is spelled in full too.
    for (QWidget* control : controls) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        if (!iface || !control->accessibleName().isEmpty())
            continue;
        const QString name = iface->text(QAccessible::Name);
        if (spelledInFull(name) != name)
            control->setAccessibleName(spelledInFull(name));
    }
}
