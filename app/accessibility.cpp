#include "accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <QWindow>

#include <vector>

#include "announcer.h"
#include "page_control_accessible.h"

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

// Marks a unit label, whose name is its unit in words, and names the label
// that raises the unit to a power.
constexpr const char* unitLabelProperty = "zetrixUnitLabel";
constexpr const char* powerLabelProperty = "zetrixPowerLabel";
// Marks a result label, and names the labels of its row: the caption, and
// the unit where the row has one.
constexpr const char* resultCaptionProperty = "zetrixResultCaption";
constexpr const char* resultUnitProperty = "zetrixResultUnit";
// The caption a unit group is announced by.
constexpr const char* groupCaptionProperty = "zetrixGroupCaption";

// The buttons of the radio button's unit group, in layout order: its
// siblings of the same caption.
QList<QAbstractButton*> unitGroupOf(const QWidget* button)
{
    QList<QAbstractButton*> group;
    const QVariant caption = button->property(groupCaptionProperty);
    if (!button->parentWidget() || caption.toString().isEmpty())
        return group;
    for (auto* sibling : button->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (sibling->property(groupCaptionProperty) == caption)
            group.append(sibling);
    return group;
}

// A unit group to the screen reader: a grouping named by its caption, with the
// group's five buttons as its children, so that the caption is read as the
// focus enters the group and a button's place is counted among the five (in
// the window they stand among the page's other controls). The grouping is
// there for the buttons alone: its parent, the page, does not list it.
class UnitGrouping : public QAccessibleInterface {
public:
    UnitGrouping(QWidget* first, QString caption) : first_(first), caption_(std::move(caption)) {}

    bool isValid() const override { return first_; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return first_ ? first_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return first_ ? QAccessible::queryAccessibleInterface(first_->parentWidget()) : nullptr;
    }
    int childCount() const override { return first_ ? int(unitGroupOf(first_).size()) : 0; }
    QAccessibleInterface* child(int index) const override
    {
        const auto buttons = first_ ? unitGroupOf(first_) : QList<QAbstractButton*>();
        return index >= 0 && index < buttons.size() ? QAccessible::queryAccessibleInterface(buttons[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto buttons = first_ ? unitGroupOf(first_) : QList<QAbstractButton*>();
        return child ? int(buttons.indexOf(qobject_cast<QAbstractButton*>(child->object()))) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* button = child(i); button && button->rect().contains(x, y))
                return button;
        return nullptr;
    }
    QString text(QAccessible::Text kind) const override { return kind == QAccessible::Name ? caption_ : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        QRect area;
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* button = child(i))
                area = area.united(button->rect());
        return area;
    }
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !first_ || !first_->isVisible();
        return state;
    }

private:
    QPointer<QWidget> first_;
    QString caption_;
};

// A radio button of a unit group, as Qt would present it, but within its unit
// group and labelled by the group's caption, instead of the group box around
// the whole page; a radio button of no such group is read as Qt reads it.
class UnitChoice : public QAccessibleWidget {
public:
    explicit UnitChoice(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}
    ~UnitChoice() override
    {
        if (group_)
            QAccessible::deleteAccessibleInterface(group_);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return QString(button()->text()).remove(u'&');
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (button()->isEnabled())
            names.prepend(toggleAction());
        return names;
    }

    void doAction(const QString& action) override
    {
        if ((action == toggleAction() || action == pressAction()) && button()->isEnabled())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

    QAccessibleInterface* parent() const override
    {
        if (QAccessibleInterface* group = unitGroup())
            return group;
        return QAccessibleWidget::parent();
    }

    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        QAccessibleInterface* group = unitGroup();
        if (!group || !(match & QAccessible::Label))
            return found;
        found.removeIf([](const auto& relation) {
            return relation.second == QAccessible::Label && relation.first->role() == QAccessible::Grouping;
        });
        found.prepend({group, QAccessible::Label});
        return found;
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

    // The group's one interface, kept by its first button's.
    QAccessibleInterface* unitGroup() const
    {
        const auto buttons = unitGroupOf(widget());
        if (buttons.isEmpty())
            return nullptr;
        if (buttons.first() != widget()) {
            auto* first = dynamic_cast<UnitChoice*>(QAccessible::queryAccessibleInterface(buttons.first()));
            return first ? first->unitGroup() : nullptr;
        }
        if (!group_)
            group_ = QAccessible::registerAccessibleInterface(
                new UnitGrouping(widget(), widget()->property(groupCaptionProperty).toString()));
        return QAccessible::accessibleInterface(group_);
    }

    mutable QAccessible::Id group_ = 0;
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
    // The program's radio buttons are the unit groups' buttons.
    if (className == QLatin1String("QRadioButton"))
        return new UnitChoice(static_cast<QAbstractButton*>(widget));
    return pageControlAccessible(className, object);
}

// What the pages registered.
template <class Entry>
std::vector<Entry>& registered()
{
    static std::vector<Entry> entries;
    return entries;
}

struct EntryField : CaptionPairing {};
struct ValueLabel : CaptionPairing {};
struct UnitLabel : CaptionPairing {};
struct UnitGroup : CaptionPairing {};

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

// The units as read after a value: "15,00 centymetra".
constexpr std::pair<const char16_t*, const char16_t*> unitWords[] = {
    {u"mm", u"milimetra"}, {u"cm", u"centymetra"}, {u"dm", u"decymetra"}, {u"m", u"metra"}, {u"km", u"kilometra"},
};

// The unit in words, or nothing while the label shows its placeholder.
QString unitInWords(const QString& caption)
{
    for (const auto& [abbreviation, word] : unitWords)
        if (caption == QStringView(abbreviation))
            return QString::fromUtf16(word);
    return {};
}

// A raised 2 or 3 in words, agreeing with the unit ("centymetra kwadratowego")
// or with the placeholder: "jednostka kwadratowa", after a value "jednostki
// kwadratowej".
QString powerInWords(const QString& power, bool unitChosen, bool afterValue)
{
    if (power == u"2")
        return unitChosen ? QStringLiteral("kwadratowego") : afterValue ? QStringLiteral("kwadratowej") : QStringLiteral("kwadratowa");
    if (power == u"3")
        return unitChosen ? QStringLiteral("sześciennego") : afterValue ? QStringLiteral("sześciennej") : QStringLiteral("sześcienna");
    return power;
}

QLabel* labelProperty(const QWidget* widget, const char* name)
{
    return qobject_cast<QLabel*>(widget->property(name).value<QObject*>());
}

// A unit label and its power label named in words.
void nameUnit(QLabel* unit)
{
    const QString word = unitInWords(unit->text());
    unit->setAccessibleName(word.isEmpty() ? spelledInFull(unit->text()) : word);
    if (QLabel* power = labelProperty(unit, powerLabelProperty))
        power->setAccessibleName(powerInWords(power->text(), !word.isEmpty(), false));
}

// The unit of a result row as read after its value: "metra sześciennego",
// "jednostki".
QString unitAfterValue(const QLabel* unit)
{
    const QString word = unitInWords(unit->text());
    QString spoken = word.isEmpty() ? QStringLiteral("jednostki") : word;
    if (const QLabel* power = labelProperty(unit, powerLabelProperty))
        spoken += u' ' + powerInWords(power->text(), !word.isEmpty(), true);
    return spoken;
}

// A caption as read before a value: without its colon, and a caption in
// capitals as a word ("OBJĘTOŚĆ:" is "Objętość").
QString captionBeforeValue(const QLabel* caption)
{
    QString text = withoutColon(caption->text());
    if (text == text.toUpper() && text != text.toLower())
        text = text.left(1) + text.mid(1).toLower();
    return text;
}

// What a pupil reads off the row: "Obwód: 15,00 centymetra".
QString resultInWords(const QLabel* result)
{
    const QLabel* caption = labelProperty(result, resultCaptionProperty);
    if (!caption)
        return {};
    QString spoken = captionBeforeValue(caption) + QStringLiteral(": ") + result->text();
    if (const QLabel* unit = labelProperty(result, resultUnitProperty))
        spoken += u' ' + unitAfterValue(unit);
    return spoken;
}

// Names a value label after its caption, or a unit label after its unit.
void nameValue(QWidget* label)
{
    if (auto* unit = qobject_cast<QLabel*>(label); unit && unit->property(unitLabelProperty).toBool())
        nameUnit(unit);
    else if (label->property(valueNameProperty).toBool())
        label->setAccessibleName(spelledInFull(captionOf(label)));
}

// Pages are named as their tabs, and tabs spelled in full.
void nameTabs(QTabWidget* pages)
{
    meetPagesAfresh(pages);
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

// A letter, a digit or an underscore: what a regular expression's \w takes
// for a word's character under Unicode's rules.
bool isWordCharacter(char32_t c) { return c == U'_' || QChar::isLetterOrNumber(c); }

// The character that ends just before at, or that starts at; 0 past either end.
char32_t characterBefore(QStringView text, qsizetype at)
{
    if (at <= 0)
        return 0;
    if (text[at - 1].isLowSurrogate() && at >= 2 && text[at - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[at - 2], text[at - 1]);
    return text[at - 1].unicode();
}

char32_t characterAt(QStringView text, qsizetype at)
{
    if (at >= text.size())
        return 0;
    if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[at], text[at + 1]);
    return text[at].unicode();
}

// The text with every cut that stands as a whole word (no word's character
// on either side) replaced by full, left to right, as \bcut\b would find
// them; cut begins and ends with a letter. Most captions hold no cut at all,
// which the first search tells.
QString withWholeWordsReplaced(const QString& text, QStringView cut, QStringView full)
{
    qsizetype at = text.indexOf(cut);
    if (at < 0)
        return text;
    QString result;
    qsizetype copied = 0;
    for (; at >= 0; at = text.indexOf(cut, at)) {
        if (isWordCharacter(characterBefore(text, at)) || isWordCharacter(characterAt(text, at + cut.size()))) {
            ++at;
            continue;
        }
        result += QStringView(text).mid(copied, at - copied);
        result += full;
        at += cut.size();
        copied = at;
    }
    result += QStringView(text).mid(copied);
    return result;
}

}  // namespace

void addScreenReaderCaptions(const PageCaptions& page)
{
    auto add = [](auto& entries, const auto& pairings) {
        for (const auto& pairing : pairings)
            entries.push_back({pairing});
    };
    add(registered<EntryField>(), page.entryFields);
    add(registered<ValueLabel>(), page.valueLabels);
    add(registered<UnitLabel>(), page.unitLabels);
    registered<ResultRow>().insert(registered<ResultRow>().end(), page.resultRows);
    add(registered<UnitGroup>(), page.unitGroups);
}

void installScreenReaderRoles()
{
    static const bool installed = (QAccessible::installFactory(roleFactory), true);
    Q_UNUSED(installed);
}

QString spelledInFull(const QString& text)
{
    QString spoken = text;
    for (const auto& [cut, full] : fullSpellings)
        spoken = withWholeWordsReplaced(spoken, QStringView(cut), QStringView(full));
    return spoken;
}

void captionChanged(QWidget* label)
{
    nameValue(label);
    if (auto* result = qobject_cast<QLabel*>(label); result && labelProperty(result, resultCaptionProperty))
        announce(result, resultInWords(result));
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
    for (const CaptionPairing& pairing : registered<EntryField>()) {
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
    for (const CaptionPairing& pairing : registered<ValueLabel>()) {
        auto* value = named<QLabel>(window, pairing.control);
        auto* caption = named<QLabel>(window, pairing.caption);
        if (!value || !caption)
            continue;
        value->setProperty(valueNameProperty, true);
        value->setAccessibleDescription(withoutColon(caption->text()));
    }
    for (const CaptionPairing& pairing : registered<UnitLabel>()) {
        auto* unit = named<QLabel>(window, pairing.control);
        if (!unit)
            continue;
        unit->setProperty(unitLabelProperty, true);
        if (pairing.caption)
            unit->setProperty(powerLabelProperty, QVariant::fromValue<QObject*>(named<QLabel>(window, pairing.caption)));
    }
    for (const CaptionPairing& pairing : registered<ValueLabel>())
        if (auto* value = named<QLabel>(window, pairing.control))
            nameValue(value);
    // Results are read out once named, when a handler writes them.
    for (const ResultRow& row : registered<ResultRow>()) {
        auto* result = named<QLabel>(window, row.result);
        auto* caption = named<QLabel>(window, row.caption);
        if (!result || !caption)
            continue;
        result->setProperty(resultCaptionProperty, QVariant::fromValue<QObject*>(caption));
        if (row.unit)
            result->setProperty(resultUnitProperty, QVariant::fromValue<QObject*>(named<QLabel>(window, row.unit)));
    }
    for (const CaptionPairing& pairing : registered<UnitGroup>()) {
        auto* first = named<QAbstractButton>(window, pairing.control);
        if (!first)
            continue;
        const auto* caption = pairing.caption ? named<QLabel>(window, pairing.caption) : nullptr;
        const QString spoken = caption ? withoutColon(caption->text()) : QStringLiteral("Jednostka");
        const auto group = first->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
        for (QAbstractButton* button : group)
            if (qobject_cast<QRadioButton*>(button))
                button->setProperty(groupCaptionProperty, spoken);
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
