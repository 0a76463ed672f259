#include "accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QMetaObject>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <QWindow>

#include <vector>

#include "announcer.h"
#include "page_control_accessible.h"

namespace {

// The words that captions written without their Polish letters, or cut short,
// hold where a name follows the caption: a value label's placeholder, a tab,
// and what Qt names after a group box. Fixed names are in the pages' forms.
constexpr std::pair<const char16_t*, const char16_t*> fullSpellings[] = {
    {u"Szerokosc", u"Szerokość"}, {u"Wysokosc", u"Wysokość"},
    {u"Objętosc", u"Objętość"},   {u"Prostopadłoscian", u"Prostopadłościan"},
    {u"Szescian", u"Sześcian"},   {u"Ob", u"Obwód"},
    {u"OB", u"Objętość"},         {u"jdn", u"jednostka"},
};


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

// What the screen reader is to know of a control beyond Qt's own, kept with
// the control: the labels it is read with.
class Facts : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // A value label (a result, an echo or a unit), named by its caption.
    bool value = false;
    // A unit label, named by its unit in words: the label that raises the
    // unit to a power, if any.
    bool unit = false;
    QPointer<QLabel> power;
    // A result label, read out when a new result is written: the caption
    // and the unit of its row.
    QPointer<QLabel> resultCaption;
    QPointer<QLabel> resultUnit;
    // A button a page names its unit group by: the group's caption, if the
    // group has one on the window.
    QPointer<QLabel> groupCaption;
};

Facts* factsOf(const QObject* control)
{
    return control ? control->findChild<Facts*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

Facts& factsFor(QObject* control)
{
    Facts* facts = factsOf(control);
    return facts ? *facts : *new Facts(control);
}

UnitGroupMember* unitGroupMember(QObject* object) { return dynamic_cast<UnitGroupMember*>(object); }

// The buttons of the radio button's unit group, as its class defines it.
QList<QAbstractButton*> unitGroupOf(QObject* button)
{
    const UnitGroupMember* member = unitGroupMember(button);
    return member ? member->unitGroup() : QList<QAbstractButton*>();
}

// The caption the group is read by: the label the page named it by, without
// its colon, or "Jednostka" where the group has none.
QString groupCaptionOf(const QList<QAbstractButton*>& group)
{
    for (QAbstractButton* button : group)
        if (const Facts* facts = factsOf(button); facts && facts->groupCaption)
            return withoutColon(facts->groupCaption->text());
    return QStringLiteral("Jednostka");
}

QAccessibleInterface* unitGroupingOf(QObject* button);

// A unit group to the screen reader: a grouping named by its caption, with the
// group's five buttons as its children, so that the caption is read as the
// focus enters the group and a button's place is counted among the five (in
// the window they stand among the page's other controls). The grouping is
// there for the buttons alone: its parent, the page, does not list it, for
// Orca then reads it as a panel of its own as the focus enters the group and
// the page and its box again as the focus leaves it.
class UnitGrouping : public QAccessibleInterface {
public:
    explicit UnitGrouping(QAbstractButton* first) : first_(first) {}

    bool isValid() const override { return first_; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return first_ ? first_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return first_ ? QAccessible::queryAccessibleInterface(first_->parentWidget()) : nullptr;
    }
    int childCount() const override { return int(buttons().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const auto group = buttons();
        return index >= 0 && index < group.size() ? QAccessible::queryAccessibleInterface(group[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(buttons().indexOf(qobject_cast<QAbstractButton*>(child->object()))) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* button = child(i); button && button->rect().contains(x, y))
                return button;
        return nullptr;
    }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? groupCaptionOf(buttons()) : QString();
    }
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
    QList<QAbstractButton*> buttons() const { return first_ ? unitGroupOf(first_) : QList<QAbstractButton*>(); }

    QPointer<QAbstractButton> first_;
};

// A radio button of a unit group, as Qt would present it, but within its unit
// group and labelled by the group's caption, instead of the group box around
// the whole page.
class UnitChoice : public QAccessibleWidget {
public:
    explicit UnitChoice(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}
    ~UnitChoice() override
    {
        if (grouping_)
            QAccessible::deleteAccessibleInterface(grouping_);
    }

    // The group's one interface, kept by its first button's, so that it is
    // made afresh with the page's when a screen reader is to meet the page
    // afresh: a grouping that outlived them would keep the page a client
    // read before, and Orca would read the page and its box again as the
    // focus leaves the group.
    QAccessibleInterface* grouping() const
    {
        if (!grouping_)
            grouping_ = QAccessible::registerAccessibleInterface(new UnitGrouping(button()));
        return QAccessible::accessibleInterface(grouping_);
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
        if (QAccessibleInterface* group = unitGroupingOf(widget()))
            return group;
        return QAccessibleWidget::parent();
    }

    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        QAccessibleInterface* group = unitGroupingOf(widget());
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

    mutable QAccessible::Id grouping_ = 0;
};

QAccessibleInterface* unitGroupingOf(QObject* button)
{
    const auto group = unitGroupOf(button);
    auto* first = group.isEmpty() ? nullptr : dynamic_cast<UnitChoice*>(QAccessible::queryAccessibleInterface(group.first()));
    return first ? first->grouping() : nullptr;
}

const QMetaObject* mainFrameClass = nullptr;

bool isPageOfPageControl(const QWidget* widget)
{
    return qobject_cast<QStackedWidget*>(widget->parentWidget())
        && qobject_cast<QTabWidget*>(widget->parentWidget()->parentWidget());
}

QAccessibleInterface* roleFactory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // Asked for the object's own class first: a plain QWidget window would
    // be a "filler" to the screen reader.
    if (mainFrameClass && className == QLatin1String(object->metaObject()->className())
        && object->metaObject()->inherits(mainFrameClass))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("QWidget") && isPageOfPageControl(widget))
        return new QAccessibleWidget(widget, QAccessible::Pane);
    if (auto* button = qobject_cast<QAbstractButton*>(widget);
        button && unitGroupMember(object) && className == QLatin1String(object->metaObject()->className()))
        return new UnitChoice(button);
    return pageControlAccessible(className, object);
}


// A unit label and its power label named in words.
void nameUnit(QLabel* unit, const Facts& facts)
{
    const QString word = unitInWords(unit->text());
    unit->setAccessibleName(word.isEmpty() ? spelledInFull(unit->text()) : word);
    if (facts.power)
        facts.power->setAccessibleName(powerInWords(facts.power->text(), !word.isEmpty(), false));
}

// The unit of a result row as read after its value: "metra sześciennego",
// "jednostki".
QString unitAfterValue(const QLabel* unit)
{
    const QString word = unitInWords(unit->text());
    QString spoken = word.isEmpty() ? QStringLiteral("jednostki") : word;
    if (const Facts* facts = factsOf(unit); facts && facts->power)
        spoken += u' ' + powerInWords(facts->power->text(), !word.isEmpty(), true);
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
QString resultInWords(const QLabel* result, const Facts& facts)
{
    QString spoken = captionBeforeValue(facts.resultCaption) + QStringLiteral(": ") + result->text();
    if (facts.resultUnit)
        spoken += u' ' + unitAfterValue(facts.resultUnit);
    return spoken;
}

// Names a value label after its caption, or a unit label after its unit.
void nameValue(QLabel* label)
{
    const Facts* facts = factsOf(label);
    if (!facts)
        return;
    if (facts->unit)
        nameUnit(label, *facts);
    else if (facts->value)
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


}  // namespace

namespace {

// A control a page handed over must be there: a page that names a control it
// did not build is wrong from the start.
template <class Control>
Control* present(Control* control, const QWidget* sheet, const char* what)
{
    if (!control)
        qFatal("The screen readers' facts of page %s name a %s that is not there", qPrintable(sheet->objectName()), what);
    return control;
}

}  // namespace

void addScreenReaderCaptions(QWidget* sheet, const PageCaptions& page)
{
    if (!sheet)
        qFatal("The screen readers' facts are handed over for no page");
    for (QLabel* value : page.valueLabels)
        factsFor(present(value, sheet, "value label")).value = true;
    for (const auto& [unit, power] : page.unitLabels) {
        Facts& facts = factsFor(present(unit, sheet, "unit label"));
        facts.unit = true;
        facts.power = power;
    }
    for (const auto& [result, caption, unit] : page.resultRows) {
        Facts& facts = factsFor(present(result, sheet, "result label"));
        facts.resultCaption = present(caption, sheet, "result's caption");
        facts.resultUnit = unit;
    }
    for (const auto& [button, caption] : page.unitGroups) {
        if (!unitGroupMember(present(button, sheet, "unit group's button")))
            qFatal("The screen readers' facts of page %s name a unit group by a button of none",
                   qPrintable(sheet->objectName()));
        factsFor(button).groupCaption = caption;
    }
}

void installScreenReaderRoles(const QMetaObject& mainFrame)
{
    mainFrameClass = &mainFrame;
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

void captionChanged(QLabel* label)
{
    nameValue(label);
    if (const Facts* facts = factsOf(label); facts && facts->resultCaption)
        announce(label, resultInWords(label, *facts));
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
    for (QWidget* control : controls)
        if (auto* label = qobject_cast<QLabel*>(control); label && factsOf(label) && factsOf(label)->value)
            nameValue(label);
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

#include "accessibility.moc"
