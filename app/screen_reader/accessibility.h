#pragma once

#include <QList>
#include <initializer_list>

class QAbstractButton;
class QLabel;
class QLineEdit;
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

// An entry field and the caption above it.
struct FieldCaption {
    QLineEdit* field;
    QLabel* caption;
};

// A value label (a result, an echo or a unit) and the caption of its row.
struct ValueCaption {
    QLabel* value;
    QLabel* caption;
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

// What a page tells the screen reader of its controls: its entry fields, its
// value labels, its unit labels, its result rows and its unit groups.
struct PageCaptions {
    std::initializer_list<FieldCaption> entryFields = {};
    std::initializer_list<ValueCaption> valueLabels = {};
    std::initializer_list<UnitPower> unitLabels = {};
    std::initializer_list<ResultRow> resultRows = {};
    std::initializer_list<UnitGroupCaption> unitGroups = {};
};

// A page registers its own once its controls are built, for its sheet, before
// the window is named. Every control must be there: a null one ends the
// program at once, with the page's name.
void addScreenReaderCaptions(QWidget* sheet, const PageCaptions& page);

// Names the window's controls for screen readers, once the window is built.
// An entry field is named after the caption above it ("Składnik pierwszy");
// a result, echo or unit label is named by its caption, so the value itself
// is read, and is described by the caption of its row ("Suma"). Every name
// is spelled in full; buttons, radio buttons, group boxes, labels and tabs
// whose captions drop letters are named by the full spelling. Controls of a
// page that is not in the window are passed over.
void nameControlsForScreenReaders(QWidget* window);

// A label named by nameControlsForScreenReaders() as a value keeps its name
// equal to its caption, spelled in full: call after every new caption. The
// change of name is what tells a screen reader that the value changed.
void captionChanged(QLabel* label);
