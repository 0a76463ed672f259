#pragma once

#include <QList>
#include <initializer_list>

class QAbstractButton;
class QLabel;
class QMetaObject;
class QString;
class QWidget;

// Gives screen readers the roles Qt would not: the main window (of the class
// given, or one derived from it) is a frame, each page of a page control a
// panel, a page control's tab row the tabs alone, a unit group's radio
// button labelled by the group's caption, within one grouping of the group.
// Call once after the QApplication is made and before any window is built (Qt
// keeps the first interface it makes for a widget). The pages install no
// roles of their own: what they know, they hand over with
// addScreenReaderCaptions(), and their unit groups' buttons are
// UnitGroupMember.
void installScreenReaderRoles(const QMetaObject& mainFrameClass);

// The text as speech should read it: the words that the captions write
// without their Polish letters, or cut short, spelled in full ("Szerokosc:"
// becomes "Szerokość:", "jdn" "jednostka"). Other text is returned as it is.
QString spelledInFull(const QString& text);

// A radio button of a unit group, which the group's class defines: the screen
// reader reads the group as one grouping of these buttons, in this order.
class UnitGroupMember {
public:
    virtual QList<QAbstractButton*> unitGroup() const = 0;

protected:
    ~UnitGroupMember() = default;
};

// A unit label and the label that raises its unit to a power ("cm" and a
// raised "2"), or null.
struct UnitPower {
    QLabel* unit;
    QLabel* power;
};

// A row a new result is read out from: the result, its caption and its unit
// (null where the row has none).
struct ResultRow {
    QLabel* result;
    QLabel* caption;
    QLabel* unit;
};

// A unit group by one of its buttons, with the label that captions the group,
// or null for "Jednostka".
struct UnitGroupCaption {
    QAbstractButton* button;
    QLabel* caption;
};

// What a page tells the screen reader of its controls beyond the fixed names
// its form gives them (the entry fields' names and their captions as their
// labels, the value labels' descriptions, the full spellings): its value
// labels (results, echoes, units), named by their captions; its unit labels;
// its result rows; and its unit groups.
struct PageCaptions {
    std::initializer_list<QLabel*> valueLabels = {};
    std::initializer_list<UnitPower> unitLabels = {};
    std::initializer_list<ResultRow> resultRows = {};
    std::initializer_list<UnitGroupCaption> unitGroups = {};
};

// A page registers its own once its controls are built, for its sheet, before
// the window is named. Every control must be there: a null one ends the
// program at once, with the page's name.
void addScreenReaderCaptions(QWidget* sheet, const PageCaptions& page);

// Names the window's controls for screen readers, once the window is built:
// a result, echo or unit label by its caption, so the value itself is read
// (a unit in words), and every page as its tab. What the forms leave unnamed
// and whose caption, or the name Qt gives it, drops letters (a tab, a
// placeholder, a panel named after its group box) is named by the full
// spelling.
void nameControlsForScreenReaders(QWidget* window);

// A label named by nameControlsForScreenReaders() as a value keeps its name
// equal to its caption, spelled in full (a unit in words, with its power):
// call after every new caption, as the pages' one caption setter does (a
// QLabel sends no signal or event of its own for a new text). A result
// label's new caption is read out as its row reads ("Obwód: 15,00
// centymetra").
void captionChanged(QLabel* label);
