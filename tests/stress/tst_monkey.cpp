// A monkey on the real window: a long, seeded random sequence of clicks on
// tabs, buttons, radio buttons and fields, of typed valid and invalid texts,
// and of the keys a user presses (Tab, Shift+Tab, Space, Enter, arrows,
// Ctrl+Tab, ...), with every box closed as it appears. After every step the
// program's rules are checked against a model of what the monkey did: no
// exception reached Qt, the window is there, active and usable, the fields
// hold exactly what was typed, every caption is the one the handlers that ran
// must have written (recomputed with the numeric core), the boxes are the ones
// those handlers must have shown, and the page is the one the keys chose.
//
// ZETRIX_MONKEY_SEED=<number> replays a run ("random" draws a new seed);
// ZETRIX_MONKEY_EVENTS=<steps> changes its length; ZETRIX_MONKEY_TRACE=1
// prints every step. Both "Zakończ" buttons are part of the run: the window
// they close is checked to be gone and then built afresh.
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <random>

#include "boxes.h"
#include "info_texts.h"
#include "numeric.h"
#include "regional_settings.h"
#include "tform1.h"
#include "ui_test_support.h"

namespace {

// Used when ZETRIX_MONKEY_SEED is unset or is not a number, so a plain run repeats the same steps
// each time.
constexpr quint64 defaultSeed = 20090111;
constexpr int defaultSteps = 20000;

// The regional settings the run switches between, as a user changing them
// would: Polish (no-break space), English, German, a plain space between
// thousands, and no thousands separator at all.
const zetrix::Separators separatorSets[] = {
    {u',', u'\u00a0'}, {u'.', u','}, {u',', u'.'}, {u',', u' '}, {u'.', 0},
};
// Shared by both sides of the comparison: the program gets it through the source set in
// initTestCase(), and the model reads it in held(), write() and randomText(). After a change the
// program must be told, by reread() or by a LocaleChange event, or the two could work with
// different separators.
zetrix::Separators regional = separatorSets[0];

// Points at the list that is local to randomEvents() and owns nothing. It must be null whenever
// that list does not exist, because the message handler can still be called then.
QStringList* messageFaults = nullptr;
QtMessageHandler previousHandler = nullptr;

void monkeyMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The monkey presses keys where no widget wants them; Qt Test says so.
    // The offscreen platform says what it cannot do for boxes and popups.
    if (message.startsWith(QLatin1String("Keyboard event not accepted"))
        || message.startsWith(QLatin1String("This plugin does not support")))
        return;
    // A critical message, or one that tells of a caught exception, fails the step in which it
    // arrives. It is still passed on below, so the log shows it as well.
    if (messageFaults && (message.contains(QLatin1String("caught an exception")) || type == QtCriticalMsg))
        messageFaults->append(QStringLiteral("Qt reported: ") + message);
    if (previousHandler)
        previousHandler(type, context, message);
}

// The punctuation the model expects in an error box: a full stop is added when the last character
// has a higher code than the full stop itself. "abc" becomes "abc." and "why?" becomes "why?.",
// while a text ending in ".", "!" or ")" stays as it is, and so does an empty one.
QString boxText(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

QString show(const QString& text)
{
    // Cut before the no-break spaces are spelled out, so a marker is not cut in half and the
    // number in brackets is the length of the original: a text of 300 characters shows its first
    // 80 and then ...(300).
    QString shown = text.left(80);
    shown.replace(QChar(0x00a0), QStringLiteral("<nbsp>"));
    return u'"' + shown + (text.size() > 80 ? QStringLiteral("...\"(%1)").arg(text.size()) : QStringLiteral("\""));
}

// The index is the position of a radio button in its UnitGroup, 0 to 4, and is not checked here.
// Callers must deal with -1, no unit chosen, before they call.
QString unitOf(int index)
{
    static const char* units[] = {"mm", "cm", "dm", "m", "km"};
    return QString::fromLatin1(units[index]);
}

// What the display format may write with the given separators: the number
// layout with grouped thousands and two decimals and no minus before zero, or
// the scientific layout for 10^18 and more.
bool looksDisplayed(const QString& caption, const zetrix::Separators& s)
{
    // A separator of 0 means there is none and gives an empty pattern. The escape matters for the
    // full stop, which would otherwise match any character.
    const auto sep = [](char16_t c) {
        return c ? QRegularExpression::escape(QString(QChar(c))) : QString();
    };
    const QString d = sep(s.decimal);
    const QString t = sep(s.thousands);
    // With ',' and a no-break space, "1234,50" fails because the group of three is not set apart.
    // With no thousands separator the same pattern accepts "1234.50", as one digit followed by a
    // group of three.
    const QRegularExpression number(QStringLiteral("^-?[0-9]{1,3}(%1[0-9]{3})*%2[0-9]{2}$").arg(t, d));
    // One leading digit other than zero, then an exponent of two to four digits with no plus sign:
    // "1,5E38" passes, "1,5E+38" and "15E38" do not.
    const QRegularExpression scientific(QStringLiteral("^-?[1-9](%1[0-9]+)?E-?[0-9]{2,4}$").arg(d));
    // The number pattern would accept "-0,00", so this one text has to be refused before the
    // patterns are tried.
    const QString negativeZero =
        QStringLiteral("-0") + (s.decimal ? QString(QChar(s.decimal)) : QString()) + QStringLiteral("00");
    if (caption == negativeZero)
        return false;
    return number.match(caption).hasMatch() || scientific.match(caption).hasMatch();
}

// The monkey's choices come from this one engine, so the seed fixes the whole run. One draw more,
// one less or a different order changes every later step, and a seed noted earlier then no longer
// leads to the same failure.
struct Random {
    std::mt19937_64 engine;
    // Gives 0 to n - 1. For n = 0 it gives 0 without a draw, which avoids a division by zero.
    quint64 below(quint64 n) { return n ? engine() % n : 0; }
    bool percent(int p) { return int(below(100)) < p; }
    // The list must not be empty, since index 0 would be read all the same; callers test for that
    // first. The result refers into the list, so the list has to outlive its use.
    template <class T>
    const T& pick(const QList<T>& list) { return list[qsizetype(below(quint64(list.size())))]; }
};

// A Fixed label has no code in the model that changes its caption, so any write by the program
// shows up as a fault. A Result label must also pass looksDisplayed(). A Unit label follows the
// radio buttons of its group.
enum class Role { Fixed, Result, Unit };

// The separators are kept with each caption because a result stays as it was written when the
// settings change. "5,00" written with a comma is still right after a switch to the full stop, and
// has to be judged by the comma.
struct LabelModel {
    QString caption;
    QString start;
    QPoint origin;
    Role role = Role::Fixed;
    zetrix::Separators writtenWith;
};

// The position in radios is the unit: the third button, index 2, stands for "dm" in unitOf().
// Reordering the list would change the expected captions. chosen stays -1 until a button of the
// group is switched on.
struct UnitGroup {
    QList<QRadioButton*> radios;
    QList<QLabel*> labels;  // in the order the handlers write them
    int chosen = -1;
};

// One window under test and the model of what it must show.
class Session {
public:
    // Keeps references, so the generator and the fault list must outlive the session;
    // randomEvents() declares both before it.
    Session(Random& random, QStringList& faults) : random_(random), faults_(faults) {}
    // The window goes first, while the lists and maps are still there. Left to the members' own
    // order, form_ would be destroyed after them, and a slot running during the teardown would
    // find no model.
    ~Session() { destroy(); }

    TForm1* form() const { return form_.get(); }

    // False when the window did not become active.
    bool build()
    {
        // Called at the start and again after each exit button. Everything that describes one
        // window is filled afresh, while the counters pressed, failed and unitsChosen run on over
        // all windows.
        form_ = makeShownForm();
        if (!form_)
            return false;
        TForm1* f = form_.get();
        fields_ = {f->Skladnik1, f->Skladnik2, f->Odjemna, f->Odjemnik, f->Czynnik1, f->Czynnik2, f->Dzielna,
                   f->Dzielnik, f->Szerokosc, f->Wysokosc, f->Bok1, f->Bok2, f->podstawatrojkata,
                   f->wysokosctrojkata, f->podstawarowniaka, f->wysokoscrowniaka, f->szer, f->dlu, f->wyso};
        // The model takes every field to be empty in a new window. A field that came up with a
        // text would be reported by the first check().
        typed_.clear();
        for (QLineEdit* field : fields_)
            typed_[field] = QString();
        labels_.clear();
        // The starting caption and position are read from the window itself, so they are not
        // judged here; what is checked is that they change only when a handler should change them.
        // The loop has to run before the roles are given out, because it sets each entry to Fixed.
        for (QLabel* label : f->findChildren<QLabel*>())
            if (label->objectName().startsWith(QLatin1String("Label")))
                labels_[label] = {label->text(), label->text(), label->pos(), Role::Fixed, regional};
        for (QLabel* label : {f->Label2, f->Label4, f->Label6, f->Label8, f->Label9, f->Label10, f->Label15,
                              f->Label18, f->Label28, f->Label38, f->Label50})
            labels_[label].role = Role::Result;
        // Each group lists its five buttons in the order of unitOf(), then the labels that show
        // the chosen unit.
        groups_ = {
            {{f->RadioButton1, f->RadioButton2, f->RadioButton3, f->RadioButton4, f->RadioButton5},
             {f->Label16, f->Label11, f->Label12}},
            {{f->RadioButton6, f->RadioButton7, f->RadioButton8, f->RadioButton9, f->RadioButton10},
             {f->Label40, f->Label41, f->Label42}},
            {{f->RadioButton11, f->RadioButton12, f->RadioButton13, f->RadioButton14, f->RadioButton15},
             {f->Label51}},
        };
        for (const UnitGroup& group : groups_)
            for (QLabel* label : group.labels)
                labels_[label].role = Role::Unit;
        buttons_ = {f->Button1, f->Button2,  f->Button3,  f->Button4,  f->Button5,
                    f->Button6, f->Button7,  f->Button8,  f->Button9,  f->Button10,
                    f->Button11, f->Button12, f->Button13, f->Button14, f->Button15};
        page_ = 4;  // the information page is in front at start
        // The model learns of a press from the signal, whether mouse or keyboard caused it, while
        // the step notes beforehand which presses it expects; check() compares the two. The form
        // is the context object, so the connections end with it and a new window needs its own.
        for (QPushButton* button : buttons_)
            QObject::connect(button, &QAbstractButton::clicked, f, [this, button] { clicked(button); });
        // A change of unit makes two signals, one for the button going off and one for the button
        // going on. Counting just the second makes it one choice.
        for (UnitGroup& group : groups_)
            for (QRadioButton* radio : group.radios)
                QObject::connect(radio, &QAbstractButton::toggled, f, [this, radio](bool on) {
                    if (on)
                        chosen(radio);
                });
        return true;
    }

    void destroy()
    {
        // From here until build() succeeds again, the widget pointers in the lists and maps lead
        // nowhere and form() is null. Neither step() nor check() may run in between.
        form_.reset();
    }

    // One random step; returns what it did.
    QString step()
    {
        // The records belong to one step and are cleared before anything is done. For the
        // predictions, no value means that the step cannot tell and check() skips the comparison,
        // whereas an empty list means that nothing may be pressed or chosen.
        clicks_.clear();
        chosenNow_.clear();
        expectedBoxes_.clear();
        closing_ = false;
        predictedClicks_.reset();
        predictedChosen_.reset();

        // Out of 1000 draws, 330 click a control, 250 type into a field, 360 press a key, 50 click
        // at any point and 10 change the separators. A roll of 600, for instance, presses a key.
        const int roll = int(random_.below(1000));
        if (roll < 330)
            return clickControl();
        if (roll < 580)
            return typeIntoField();
        if (roll < 940)
            return pressKey();
        if (roll < 990)
            return clickAnywhere();
        return changeSeparators();
    }

    // Set by the model when Button12 or Button14 was clicked. The caller has to destroy and
    // rebuild the window after check() and before the next step.
    bool closing() const { return closing_; }

    // The rules after a step. Appends what is broken to the faults.
    void check()
    {
        // To be called once the events of the step have been processed. A broken rule is noted and
        // the checks go on, so one report can show several effects of the same cause.
        TForm1* f = form_.get();
        // A window that is closing has lost activation and focus, so it is asked just whether it
        // is hidden. The form object still exists, and the checks further down apply to it too.
        if (closing_) {
            if (f->isVisible())
                fault(QStringLiteral("a \"Zakończ\" button was pressed but the window is still open"));
        } else {
            if (!f->isVisible())
                fault(QStringLiteral("the window closed"));
            if (!f->isEnabled())
                fault(QStringLiteral("the window is disabled"));
            if (QApplication::activeWindow() != f)
                fault(QStringLiteral("the window is not the active one (%1 is)")
                          .arg(QApplication::activeWindow()
                                   ? QString::fromLatin1(QApplication::activeWindow()->metaObject()->className())
                                   : QStringLiteral("none")));
            // The form itself may hold the focus. Anything else must lie inside it and be visible
            // and enabled, or the keys of the next steps would go where a user could not see them.
            QWidget* focus = QApplication::focusWidget();
            if (!focus || (focus != f && !f->isAncestorOf(focus)))
                fault(QStringLiteral("no control of the window has the focus"));
            else if (!focus->isVisible() || !focus->isEnabled())
                fault(QStringLiteral("the focus is on a hidden or disabled control: %1").arg(focus->objectName()));
        }
        if (QWidget* modal = QApplication::activeModalWidget())
            fault(QStringLiteral("a modal widget was left open: %1").arg(modal->metaObject()->className()));
        if (QApplication::activePopupWidget())
            fault(QStringLiteral("a popup was left open"));
        // A grab left behind would draw the mouse events of the following steps to one widget, and
        // the later faults would point far from the cause.
        if (QWidget::mouseGrabber())
            fault(QStringLiteral("the mouse is still grabbed by %1").arg(QWidget::mouseGrabber()->objectName()));
        if (QWidget::keyboardGrabber())
            fault(QStringLiteral("the keyboard is still grabbed"));
        for (QPushButton* button : buttons_)
            if (button->isDown())
                fault(QStringLiteral("%1 is drawn pressed").arg(button->objectName()));

        // page_ was set by the step before its event was sent, so this finds both a page that
        // should have changed and one that changed by itself.
        if (f->PageControl1->currentIndex() != page_)
            fault(QStringLiteral("page %1 is shown, page %2 expected").arg(f->PageControl1->currentIndex()).arg(page_));

        for (QLineEdit* field : fields_)
            if (field->text() != typed_[field])
                fault(QStringLiteral("%1 holds %2, but the monkey typed %3")
                          .arg(field->objectName(), show(field->text()), show(typed_[field])));

        for (auto it = labels_.cbegin(); it != labels_.cend(); ++it) {
            QLabel* label = it.key();
            const LabelModel& model = it.value();
            if (label->text() != model.caption)
                fault(QStringLiteral("%1 reads %2, %3 expected")
                          .arg(label->objectName(), show(label->text()), show(model.caption)));
            if (label->pos() != model.origin)
                fault(QStringLiteral("%1 moved from (%2,%3) to (%4,%5)")
                          .arg(label->objectName())
                          .arg(model.origin.x())
                          .arg(model.origin.y())
                          .arg(label->pos().x())
                          .arg(label->pos().y()));
            // The comparison above uses a caption made by the same displayFormat() as the
            // program's, so a mistake in it would appear on both sides and go unnoticed. The
            // pattern is a second opinion that does not depend on it. The starting caption is
            // exempt, as no handler has written it yet.
            if (model.role == Role::Result && label->text() != model.start
                && !looksDisplayed(label->text(), model.writtenWith))
                fault(QStringLiteral("%1 reads %2, which the display format cannot write")
                          .arg(label->objectName(), show(label->text())));
        }

        for (const UnitGroup& group : groups_) {
            int checked = -1;
            for (int i = 0; i < group.radios.size(); ++i)
                if (group.radios[i]->isChecked()) {
                    if (checked >= 0)
                        fault(QStringLiteral("two units chosen: %1 and %2")
                                  .arg(group.radios[checked]->objectName(), group.radios[i]->objectName()));
                    checked = i;
                }
            // Two sources are compared: the buttons as they stand in the window, and the choice
            // the model took from the toggled signals.
            if (checked != group.chosen)
                fault(QStringLiteral("unit %1 chosen, %2 expected").arg(checked).arg(group.chosen));
            for (QLabel* label : group.labels) {
                // Until a unit is chosen the label must keep the text it started with. After that
                // it is derived from the button that is really checked, not from the model's
                // caption.
                const QString expected = checked < 0 ? labels_[label].start : unitOf(checked);
                if (label->text() != expected)
                    fault(QStringLiteral("unit label %1 reads %2 with unit %3 chosen")
                              .arg(label->objectName(), show(label->text()))
                              .arg(checked));
            }
        }

        // A button pressed twice, in the wrong order or by a key meant for something else shows
        // here, even when the resulting captions happen to be right.
        if (predictedClicks_ && !same(*predictedClicks_, clicks_))
            fault(QStringLiteral("buttons pressed: [%1], expected [%2]")
                      .arg(names(clicks_), names(*predictedClicks_)));
        if (predictedChosen_ && !same(*predictedChosen_, chosenNow_))
            fault(QStringLiteral("units chosen: [%1], expected [%2]")
                      .arg(names(chosenNow_), names(*predictedChosen_)));
    }

    QList<SeenBox> expectedBoxes() const { return expectedBoxes_; }

private:
    // Qt 6.4's QList<T*>::operator== hands memcmp two null pointers when
    // both lists are empty, which the undefined-behaviour sanitizer reports.
    template <class W>
    static bool same(const QList<W*>& a, const QList<W*>& b)
    {
        // The form with four iterators compares the lengths as well, so a list that is merely the
        // beginning of the other does not count as equal.
        return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend());
    }

    template <class W>
    static QString names(const QList<W*>& widgets)
    {
        QStringList list;
        for (auto* w : widgets)
            list << w->objectName();
        return list.join(u',');
    }

    void fault(const QString& text) { faults_.append(text); }

    // ----- what the handlers must do, recomputed from the typed texts -----

    float held(QLineEdit* field) const
    {
        // Starts from the text the monkey typed, not from the field, and uses the separators in
        // force at the moment of the press. A zetrix::Exception passes through to clicked(), which
        // turns it into an expected box.
        return zetrix::hold(zetrix::enterNumber(typed_[field].toStdU16String(), regional));
    }

    void write(QLabel* label, float value)
    {
        LabelModel& model = labels_[label];
        // The new text is computed before the assignment, so if the formatting throws, the model
        // keeps the old caption.
        model.caption = QString::fromStdU16String(zetrix::displayFormat(value, regional));
        model.writtenWith = regional;
    }

    // The order of the calls is the order in which the boxes must show; randomEvents() compares
    // the two lists entry by entry.
    void expectBox(const QString& className, const QString& text, int icon)
    {
        SeenBox box;
        box.title = ApplicationTitle();
        box.className = className;
        box.text = text;
        box.icon = icon;
        expectedBoxes_.append(box);
    }

    // Replays what the program's handler must have done for this button. Each branch reads all its
    // fields before it writes, so a bad entry leaves the captions as they were. Button10 has no
    // branch: its press is counted, but it may change no caption and show no box.
    void clicked(QPushButton* button)
    {
        clicks_.append(button);
        ++pressed;
        TForm1* f = form_.get();
        try {
            if (button == f->Button1) {
                // The fields are read in this order, left to right. If both are bad, the first one
                // throws, and its message is the one expected in the box.
                const float a = held(f->Skladnik1), b = held(f->Skladnik2);
                write(f->Label2, zetrix::sum(a, b));
            } else if (button == f->Button2) {
                const float a = held(f->Odjemna), b = held(f->Odjemnik);
                write(f->Label4, zetrix::difference(a, b));
            } else if (button == f->Button3) {
                const float a = held(f->Czynnik1), b = held(f->Czynnik2);
                write(f->Label6, zetrix::product(a, b));
            } else if (button == f->Button4) {
                const float a = held(f->Dzielna), b = held(f->Dzielnik);
                write(f->Label8, zetrix::quotient(a, b));
            } else if (button == f->Button5) {
                const float w = held(f->Szerokosc), h = held(f->Wysokosc);
                // The two sides are written before the perimeter is computed, and this order shows
                // in the window. With 2e38 in both fields each side can be displayed, but the
                // perimeter exceeds the range of a float: Label9 and Label10 change, Label15 keeps
                // its old text and an error box is expected.
                write(f->Label9, w);
                write(f->Label10, h);
                write(f->Label15, zetrix::perimeter(w, h));
            } else if (button == f->Button6) {
                const float a = held(f->Bok1), b = held(f->Bok2);
                write(f->Label18, zetrix::rectangleArea(a, b));
            } else if (button == f->Button7) {
                const float b = held(f->podstawatrojkata), h = held(f->wysokosctrojkata);
                write(f->Label28, zetrix::triangleArea(b, h));
            } else if (button == f->Button8) {
                const float b = held(f->podstawarowniaka), h = held(f->wysokoscrowniaka);
                write(f->Label38, zetrix::parallelogramArea(b, h));
            } else if (button == f->Button9) {
                const float w = held(f->szer), l = held(f->dlu), h = held(f->wyso);
                write(f->Label50, zetrix::cuboidVolume(w, l, h));
            } else if (button == f->Button11 || button == f->Button13) {
                expectBox(QStringLiteral("InformationBox"), infoTexts::about, 0);
            } else if (button == f->Button12) {
                // Button12 must show a box before the window goes, whereas Button14 closes it
                // without one.
                expectBox(QStringLiteral("InformationBox"), infoTexts::farewell, 0);
                closing_ = true;
            } else if (button == f->Button14) {
                closing_ = true;
            } else if (button == f->Button15) {
                expectBox(QStringLiteral("InformationBox"), infoTexts::websiteNote, 0);
            }
        } catch (const zetrix::Exception& failure) {
            // Every failed calculation must show exactly one error box. Captions written before
            // the exception stay in the model, as they do in the window.
            ++failed;
            expectBox(QStringLiteral("QMessageBox"), boxText(QString::fromStdU16String(failure.message())),
                      QMessageBox::Critical);
        }
    }

    // Moves the choice and the captions of the one group that holds the button; the other groups
    // do not know it and are skipped.
    void chosen(QRadioButton* radio)
    {
        chosenNow_.append(radio);
        ++unitsChosen;
        for (UnitGroup& group : groups_) {
            const int index = int(group.radios.indexOf(radio));
            if (index < 0)
                continue;
            group.chosen = index;
            for (QLabel* label : group.labels)
                labels_[label].caption = unitOf(index);
        }
    }

    // ----- the monkey's hands -----

    QWindow* window() const { return form_->windowHandle(); }

    void clickAt(QWidget* target, QPoint local)
    {
        // Sent to the window and not to the widget, so Qt itself finds the control under the point
        // and clipping or overlap count as they do for a real mouse. The point is translated
        // first: (5,5) in a control at (20,30) of the form becomes (25,35).
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, target->mapTo(form_.get(), local));
    }

    // A point where a click reaches the control: not cut off by its parents
    // (the hidden row of the information page shows only its top pixel row)
    // nor covered by a later sibling (the area page's radio buttons overlap by
    // a pixel).
    QPoint reachablePoint(QWidget* w)
    {
        // The bounding rectangle can include points that are clipped or covered, hence the test of
        // each point with childAt(). After twenty misses, or when nothing is visible, the centre
        // is used.
        const QRect r = w->visibleRegion().boundingRect();
        for (int attempt = 0; attempt < 20 && !r.isEmpty(); ++attempt) {
            const QPoint p(r.left() + int(random_.below(quint64(r.width()))),
                           r.top() + int(random_.below(quint64(r.height()))));
            QWidget* hit = form_->childAt(w->mapTo(form_.get(), p));
            if (hit == w || w->isAncestorOf(hit))
                return p;
        }
        return w->rect().center();
    }

    QList<QWidget*> visibleControls(bool withExits) const
    {
        // Buttons, then radio buttons, then fields. The order is part of what a seed means,
        // because pick() chooses by position.
        QList<QWidget*> controls;
        const QWidget* page = form_->PageControl1->currentWidget();
        auto add = [&](QWidget* w) {
            if (page->isAncestorOf(w) && w->isVisible())
                controls.append(w);
        };
        for (QPushButton* button : buttons_)
            if (withExits || (button != form_->Button12 && button != form_->Button14))
                add(button);
        for (const UnitGroup& group : groups_)
            for (QRadioButton* radio : group.radios)
                add(radio);
        for (QLineEdit* field : fields_)
            add(field);
        return controls;
    }

    QString clickControl()
    {
        const int roll = int(random_.below(100));
        if (roll < 15) {
            QTabBar* row = form_->PageControl1->tabBar();
            const int index = int(random_.below(quint64(row->count())));
            // The tab is clicked even if its page is already in front; the expected page is then
            // unchanged. Going to another page may neither press a button nor choose a unit.
            clickAt(row, row->tabRect(index).center());
            page_ = index;
            predictedClicks_ = QList<QPushButton*>();
            predictedChosen_ = QList<QRadioButton*>();
            return QStringLiteral("click tab %1").arg(index);
        }
        // The inner tabs are on the information page. On other pages a roll of 15 to 19 falls
        // through to an ordinary click. The model keeps no record of the inner page, and page_
        // must not change.
        if (roll < 20 && page_ == 4) {
            QTabBar* row = form_->PageControl2->tabBar();
            const int index = int(random_.below(quint64(row->count())));
            clickAt(row, row->tabRect(index).center());
            predictedClicks_ = QList<QPushButton*>();
            return QStringLiteral("click help tab %1").arg(index);
        }
        // The two exits are pressed rarely, so that the window lives long
        // enough between them to build up state.
        const QList<QWidget*> controls = visibleControls(random_.percent(4));
        // Can happen on a page whose only buttons are the exits left out above. pressKey() then
        // makes its own predictions.
        if (controls.isEmpty())
            return pressKey();
        // Half the clicks go to buttons, so that many calculations run.
        QList<QWidget*> buttons;
        for (QWidget* w : controls)
            if (qobject_cast<QPushButton*>(w))
                buttons.append(w);
        // The second draw can hit a button as well. With two buttons among five controls, a button
        // is clicked in 50% + 50% x 2/5 = 70% of the cases.
        QWidget* target = !buttons.isEmpty() && random_.percent(50) ? random_.pick(buttons) : random_.pick(controls);
        predictedClicks_ = QList<QPushButton*>();
        predictedChosen_ = QList<QRadioButton*>();
        if (auto* button = qobject_cast<QPushButton*>(target))
            predictedClicks_->append(button);
        // A click on the button already chosen toggles nothing, so no choice is expected. This has
        // to be asked before the click, which changes the answer.
        if (auto* radio = qobject_cast<QRadioButton*>(target); radio && !radio->isChecked())
            predictedChosen_->append(radio);
        clickAt(target, reachablePoint(target));
        return QStringLiteral("click %1").arg(target->objectName());
    }

    QString clickAnywhere()
    {
        const QPoint at(int(random_.below(717)), int(random_.below(448)));
        QTabBar* row = form_->PageControl1->tabBar();
        const QPoint onRow = row->mapFrom(form_.get(), at);
        // The page is the one effect predicted for a click at a random point. The other two
        // predictions stay unset, and a button or unit hit by chance still reaches the model
        // through its signal. The tab is looked up before the click, while the row is as the user
        // would see it.
        if (row->rect().contains(onRow) && row->tabAt(onRow) >= 0)
            page_ = row->tabAt(onRow);
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, at);
        return QStringLiteral("click at (%1,%2)").arg(at.x()).arg(at.y());
    }

    QString changeSeparators()
    {
        regional = separatorSets[random_.below(std::size(separatorSets))];
        // sendEvent() returns after the event has been handled, so an event on the stack is enough
        // and the new settings are announced before the step ends. The model's captions and texts
        // stay untouched: results already shown must not be rewritten.
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);
        predictedClicks_ = QList<QPushButton*>();
        predictedChosen_ = QList<QRadioButton*>();
        return QStringLiteral("regional settings now '%1' and '%2'")
            .arg(regional.decimal ? QString(QChar(regional.decimal)) : QString(),
                 regional.thousands ? QString(QChar(regional.thousands)) : QString());
    }

    // Sends one key to the control with the focus, predicting its effect on
    // an entry field from the field's cursor and selection.
    void key(Qt::Key code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString())
    {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            target = form_.get();
        // Has to come before the event is sent, since the prediction needs the cursor and the
        // selection as they are before the key acts on them.
        if (auto* field = qobject_cast<QLineEdit*>(target); field && typed_.contains(field))
            predictEdit(field, code, modifiers, text);
        QTest::sendKeyEvent(QTest::Click, target, code, text, modifiers);
    }

    void predictEdit(QLineEdit* field, Qt::Key code, Qt::KeyboardModifiers modifiers, const QString& text)
    {
        // Cursor and selection come from the real field, the text from the model. The reference
        // changes typed_ directly, and check() later compares the result with what the field
        // holds.
        QString& t = typed_[field];
        const bool selected = field->hasSelectedText();
        const int start = field->selectionStart();
        const int length = int(field->selectedText().size());
        int cursor = field->cursorPosition();
        auto insert = [&](const QString& s) {
            // Typing replaces the selection: in "1234" with "23" selected, start is 1 and length
            // 2, so "5" first leaves "14" and then gives "154".
            if (selected) {
                t.remove(start, length);
                cursor = start;
            }
            t.insert(cursor, s);
        };
        if (modifiers & Qt::ControlModifier) {
            if (code == Qt::Key_V) {
                const QString clip = QGuiApplication::clipboard()->text();
                // An empty clipboard with a selection still deletes the selection; with none it
                // changes nothing. Of the Ctrl combinations, paste is the one treated as an edit.
                if (!clip.isEmpty() || selected)
                    insert(clip);
            }
            return;
        }
        if (code == Qt::Key_Backspace) {
            if (selected)
                t.remove(start, length);
            else if (cursor > 0)
                t.remove(cursor - 1, 1);
        } else if (code == Qt::Key_Delete) {
            if (selected)
                t.remove(start, length);
            else if (cursor < t.size())
                t.remove(cursor, 1);
        } else if (!text.isEmpty() && text.at(0).isPrint()) {
            // Reached for printable text. Enter and Escape carry control characters and Tab
            // carries no text, so the model leaves the field as it is.
            insert(text);
        }
    }

    void typeText(const QString& text)
    {
        for (QChar c : text) {
            const char16_t u = c.toUpper().unicode();
            // Qt's codes for the letters are those of the capitals, so 'a' is sent as Key_A with
            // the text "a". Letters such as 'ą' use the code of their capital, and other
            // characters outside ASCII go as Key_unknown. The text is what ends up in the field.
            const Qt::Key code = (u >= 0x20 && u < 0x7f) ? Qt::Key(u) : c.isLetter() ? Qt::Key(u) : Qt::Key_unknown;
            key(code, Qt::NoModifier, QString(c));
        }
    }

    QString digits(int count)
    {
        QString s;
        for (int i = 0; i < count; ++i)
            s += QChar(u'0' + int(random_.below(10)));
        return s;
    }

    // A text for an entry field: mostly numbers in the current regional
    // settings (some too large or too small), often broken ones.
    QString randomText()
    {
        const QString decimal = regional.decimal ? QString(QChar(regional.decimal)) : QString();
        const int roll = int(random_.below(100));
        if (roll < 60) {
            QString s;
            if (random_.percent(10))
                s += u' ';
            if (random_.percent(20))
                s += random_.percent(80) ? u'-' : u'+';
            // Mostly 0 to 7 digits, at times 20 to 49. No digits at all is possible, so even this
            // branch yields texts such as "-" or an empty one. With every part drawn, a result
            // looks like " -12,5e-7 ".
            s += digits(random_.percent(5) ? 20 + int(random_.below(30)) : int(random_.below(8)));
            if (random_.percent(40))
                s += decimal + digits(int(random_.below(6)));
            if (random_.percent(20)) {
                s += random_.percent(50) ? u'e' : u'E';
                if (random_.percent(40))
                    s += random_.percent(50) ? u'-' : u'+';
                // Mostly 0 to 44, on both sides of the largest float at about 3.4e38; one time in
                // ten 400 to 599, which is beyond a double as well.
                s += QString::number(random_.percent(10) ? 400 + random_.below(200) : random_.below(45));
            }
            if (random_.percent(10))
                s += u' ';
            return s;
        }
        if (roll < 75) {
            // Values near the limits of a float: "3e38" fits, "1e39" does not, and "2e38" fits but
            // its double does not. Decimals come with comma and with full stop, so some are
            // foreign to whatever settings are in force.
            static const QStringList edges = {"0", "-0", "1", "2", "3", "4097", "9999999", "0,5", "0.5", "1e20",
                                              "1e38", "2e38", "3e38", "3,4e38", "3.4e38", "1e39", "-1e39", "1e-50",
                                              "1e-30", "1e30", "123456789", "1000000", "1E-45", "1e4932", "1e5000",
                                              "0e999999", ".5", "5.", ",5", "5,"};
            return random_.pick(edges);
        }
        static const QStringList broken = {
            "abc", "ąćęłńóśźż", "ĄĆĘŁŃÓŚŹŻ", "Składnik", "e", "E5", "1e", "1e+", "--1", "+-1", "1,2,3",
            "1.2.3", "1 000", "1\u00a0000", "1.000,5", "1,000.5", "inf", "NaN", "0x10", "½", "١٢", "1 2", "  ", "\u00a0",
            "$5", "5%", "1e2.5", "١", "∞", "−5", "zł", "żółć"};
        // Nothing here is assumed to fail. The model puts the text through the same numeric core,
        // which decides under the current separators whether an error box is due.
        if (roll < 95)
            return random_.pick(broken);
        QString garbage;
        const QString alphabet = QStringLiteral("0123456789,. -+eEąęłżAZ\u00a0");
        const int length = 50 + int(random_.below(250));
        for (int i = 0; i < length; ++i)
            garbage += alphabet.at(qsizetype(random_.below(quint64(alphabet.size()))));
        return garbage;
    }

    QString typeIntoField()
    {
        QList<QLineEdit*> shown;
        for (QLineEdit* field : fields_)
            if (field->isVisible())
                shown.append(field);
        if (shown.isEmpty())
            return pressKey();
        QLineEdit* field = random_.pick(shown);
        predictedClicks_ = QList<QPushButton*>();
        predictedChosen_ = QList<QRadioButton*>();
        // The click gives the field the focus, which is where key() sends its events. Where the
        // click leaves the cursor does not matter, because each branch first moves it or selects
        // everything.
        clickAt(field, reachablePoint(field));
        // Keep the texts within a few hundred characters.
        const bool tooLong = typed_[field].size() > 400;
        const int roll = tooLong ? 10 : int(random_.below(100));
        QString text;
        QString how;
        // The first three ways only place the cursor or the selection and go on to the typing at
        // the end; clearing, Backspace and pasting finish here and return.
        if (roll < 30) {
            key(Qt::Key_End);
            how = QStringLiteral("append");
        } else if (roll < 80) {
            // The selection is replaced by the first character typed. If randomText() gives an
            // empty text, no key follows and the old text stays, in the field and in the model
            // alike.
            key(Qt::Key_A, Qt::ControlModifier);
            how = QStringLiteral("replace by");
        } else if (roll < 85) {
            key(Qt::Key_Home);
            how = QStringLiteral("prepend");
        } else if (roll < 92) {
            key(Qt::Key_A, Qt::ControlModifier);
            key(random_.percent(50) ? Qt::Key_Delete : Qt::Key_Backspace);
            return QStringLiteral("clear %1").arg(field->objectName());
        } else if (roll < 97) {
            key(Qt::Key_End);
            const int count = 1 + int(random_.below(4));
            // More presses than there are characters do no harm: at the start of the text
            // Backspace changes nothing on either side.
            for (int i = 0; i < count; ++i)
                key(Qt::Key_Backspace);
            return QStringLiteral("%1 x Backspace in %2").arg(count).arg(field->objectName());
        } else {
            text = randomText();
            // Has to be set before Ctrl+V, because both the field and predictEdit() read the
            // clipboard at that key.
            QGuiApplication::clipboard()->setText(text);
            key(Qt::Key_End);
            key(Qt::Key_V, Qt::ControlModifier);
            return QStringLiteral("paste %1 into %2").arg(show(text), field->objectName());
        }
        text = randomText();
        typeText(text);
        return QStringLiteral("%1 %2 in %3").arg(how, show(text), field->objectName());
    }

    QString pressKey()
    {
        struct Press {
            Qt::Key code;
            Qt::KeyboardModifiers modifiers;
            const char* text;
            const char* name;
        };
        // Repeated entries are weights: Tab has three of the 23, so it comes three times as often
        // as Escape. The text is what the keyboard would deliver with the key, and predictEdit()
        // relies on it to tell typing from control keys.
        static const QList<Press> presses = {
            {Qt::Key_Tab, Qt::NoModifier, "", "Tab"},
            {Qt::Key_Tab, Qt::NoModifier, "", "Tab"},
            {Qt::Key_Tab, Qt::NoModifier, "", "Tab"},
            {Qt::Key_Backtab, Qt::ShiftModifier, "", "Shift+Tab"},
            {Qt::Key_Backtab, Qt::ShiftModifier, "", "Shift+Tab"},
            {Qt::Key_Space, Qt::NoModifier, " ", "Space"},
            {Qt::Key_Space, Qt::NoModifier, " ", "Space"},
            {Qt::Key_Return, Qt::NoModifier, "\r", "Enter"},
            {Qt::Key_Enter, Qt::KeypadModifier, "\r", "keypad Enter"},
            {Qt::Key_Tab, Qt::ControlModifier, "", "Ctrl+Tab"},
            {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "", "Ctrl+Shift+Tab"},
            {Qt::Key_Left, Qt::NoModifier, "", "Left"},
            {Qt::Key_Right, Qt::NoModifier, "", "Right"},
            {Qt::Key_Up, Qt::NoModifier, "", "Up"},
            {Qt::Key_Down, Qt::NoModifier, "", "Down"},
            {Qt::Key_Escape, Qt::NoModifier, "\x1b", "Escape"},
            {Qt::Key_Home, Qt::NoModifier, "", "Home"},
            {Qt::Key_End, Qt::NoModifier, "", "End"},
            {Qt::Key_Backspace, Qt::NoModifier, "\b", "Backspace"},
            {Qt::Key_Delete, Qt::NoModifier, "\x7f", "Delete"},
            {Qt::Key_A, Qt::ControlModifier, "\x01", "Ctrl+A"},
            {Qt::Key_5, Qt::NoModifier, "5", "5"},
            {Qt::Key_X, Qt::NoModifier, "x", "x"},
        };
        const Press& press = random_.pick(presses);
        // The focus is taken before the key is sent, since keys such as Tab move it, and both the
        // prediction and the report are about the control that received the key.
        QWidget* focus = QApplication::focusWidget();
        const QString at = focus ? focus->objectName() : QStringLiteral("(nothing)");
        predictKeyOutside(press.code, press.modifiers, focus);
        key(press.code, press.modifiers, QString::fromLatin1(press.text));
        return QStringLiteral("%1 on %2").arg(QString::fromLatin1(press.name), at);
    }

    // What a key must do beyond the entry fields: which button it presses,
    // which unit it chooses, which page it shows.
    void predictKeyOutside(Qt::Key code, Qt::KeyboardModifiers modifiers, QWidget* focus)
    {
        QTabWidget* pages = form_->PageControl1;
        const int count = pages->count();
        predictedClicks_ = QList<QPushButton*>();
        predictedChosen_ = QList<QRadioButton*>();
        // These act wherever the focus is, and wrap round: with five pages, Ctrl+Tab on page 4
        // gives (4 + 1) % 5 = 0, and Ctrl+Shift+Tab on page 0 gives (0 + 5 - 1) % 5 = 4. Adding
        // count keeps the value from going below zero.
        if (modifiers & Qt::ControlModifier) {
            if (code == Qt::Key_Tab)
                page_ = (page_ + 1) % count;
            else if (code == Qt::Key_Backtab)
                page_ = (page_ + count - 1) % count;
            return;
        }
        // Space and both Enter keys press the button that has the focus. With the focus elsewhere
        // no press is predicted, so Enter in an entry field must not set off a calculation.
        if (auto* button = qobject_cast<QPushButton*>(focus)) {
            if (code == Qt::Key_Space || code == Qt::Key_Return || code == Qt::Key_Enter)
                predictedClicks_->append(button);
            return;
        }
        if (auto* radio = qobject_cast<QRadioButton*>(focus)) {
            if (code == Qt::Key_Space && !radio->isChecked())
                predictedChosen_->append(radio);
            else if (code == Qt::Key_Left || code == Qt::Key_Right || code == Qt::Key_Up || code == Qt::Key_Down)
                predictedChosen_.reset();  // a geometric move to a neighbour, if there is one
            return;
        }
        // On the row of tabs the arrows stop at the first and last page, unlike Ctrl+Tab. The
        // inner row is a different widget, so arrows there must leave page_ alone.
        if (focus == pages->tabBar()) {
            if (code == Qt::Key_Left)
                page_ = qMax(0, page_ - 1);
            else if (code == Qt::Key_Right)
                page_ = qMin(count - 1, page_ + 1);
        }
    }

    Random& random_;
    // The same list that messageFaults points to, so broken rules and Qt's own complaints end up
    // in one report.
    QStringList& faults_;
    std::unique_ptr<TForm1> form_;
    QList<QLineEdit*> fields_;
    QHash<QLineEdit*, QString> typed_;
    QHash<QLabel*, LabelModel> labels_;
    QList<UnitGroup> groups_;
    QList<QPushButton*> buttons_;
    int page_ = 4;

    QList<QPushButton*> clicks_;
    QList<QRadioButton*> chosenNow_;
    // Set before the event is sent, while clicks_ and chosenNow_ fill up from the signals it
    // causes.
    std::optional<QList<QPushButton*>> predictedClicks_;
    std::optional<QList<QRadioButton*>> predictedChosen_;
    QList<SeenBox> expectedBoxes_;
    bool closing_ = false;

public:
    int pressed = 0;
    int failed = 0;
    int unitsChosen = 0;
};

quint64 seedFromEnvironment(bool& random)
{
    const QByteArray given = qgetenv("ZETRIX_MONKEY_SEED");
    random = given == "random";
    // Two draws of 32 bits make one seed of 64; the first is widened before the shift, or its bits
    // would be lost. The seed is printed at the start, so a random run can be repeated too.
    if (random)
        return (quint64(std::random_device{}()) << 32) | std::random_device{}();
    bool ok = false;
    const quint64 seed = given.toULongLong(&ok);
    // An unset variable is an empty text and does not parse, so it leads to the default just as a
    // misspelt number does.
    return ok ? seed : defaultSeed;
}

QString describe(const SeenBox& box)
{
    return QStringLiteral("%1 \"%2\" %3 icon %4").arg(box.className, box.title, show(box.text)).arg(box.icon);
}

}  // namespace

// One long test. randomEvents() lets the Session act, drains the event queue, then compares
// window, model and boxes, and stops at the first step that breaks a rule. The separators' source
// and the message handler are installed once around it, so they serve every window built during
// the run.
class tst_Monkey : public UiTest {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Reads the variable at each call, so a change made by the monkey is seen the next time
        // the source is asked.
        regionalSettings::setSource([] { return regional; });
        previousHandler = qInstallMessageHandler(monkeyMessages);
    }

    void cleanupTestCase()
    {
        qInstallMessageHandler(previousHandler);
        messageFaults = nullptr;
    }

    void randomEvents()
    {
        bool randomSeed = false;
        const quint64 seed = seedFromEnvironment(randomSeed);
        bool ok = false;
        int steps = qEnvironmentVariableIntValue("ZETRIX_MONKEY_EVENTS", &ok);
        // Unset, unreadable, zero and negative values all give the default, so a mistyped variable
        // cannot make an empty run that passes.
        if (!ok || steps <= 0)
            steps = defaultSteps;
        const bool trace = qEnvironmentVariableIntValue("ZETRIX_MONKEY_TRACE") != 0;
        const QString replay = QStringLiteral("ZETRIX_MONKEY_SEED=%1 ZETRIX_MONKEY_EVENTS=%2").arg(seed).arg(steps);
        // Printed before the first step, so the log holds what is needed to repeat the run even if
        // the program crashes.
        qInfo().noquote() << "monkey seed" << seed << (randomSeed ? "(random)" : "") << "- replay with" << replay;

        // The variable first, then reread(), so that the program and the model begin with the same
        // separators.
        regional = separatorSets[0];
        regionalSettings::reread();
        Random random{std::mt19937_64(seed)};
        QStringList faults;
        messageFaults = &faults;
        // Also when the function returns at a failure: faults goes with it.
        const auto forget = qScopeGuard([] { messageFaults = nullptr; });
        // The closer gets a generator of its own, so its choices take no draws from the monkey's
        // sequence. Its seed is derived from the run's, which keeps the closing of the boxes
        // repeatable too.
        BoxCloser closer(BoxCloser::asAUserWould(seed ^ 0x5eed));
        closer.closePopups(true);
        Session session(random, faults);
        QVERIFY2(session.build(), "the main window did not become active");

        std::deque<QString> recent;
        int windows = 1;
        int boxes = 0;
        for (int i = 1; i <= steps; ++i) {
            QString did;
            try {
                // The step may show boxes, which are closed while it runs. Processing the events
                // afterwards lets posted work finish, so check() sees a window at rest.
                did = session.step();
                QCoreApplication::processEvents();
                // The offscreen platform makes a popup the active window and
                // gives the activation back to no one when it closes; a window
                // manager would give it back to the window.
                if (closer.takePopups() > 0 && QApplication::activeWindow() != session.form()
                    && session.form()->isVisible()) {
                    session.form()->activateWindow();
                    QCoreApplication::processEvents();
                }
            } catch (const std::exception& failure) {
                // Turned into a fault rather than left to end the program, so the report still
                // names the step, the seed and the way to replay it. The step's description is
                // then empty.
                faults.append(QStringLiteral("an exception went through Qt: ") + QString::fromUtf8(failure.what()));
            } catch (...) {
                faults.append(QStringLiteral("an unknown exception went through Qt"));
            }
            recent.push_back(QStringLiteral("%1: %2").arg(i).arg(did));
            if (recent.size() > 25)
                recent.pop_front();
            if (trace)
                qInfo().noquote() << recent.back();

            session.check();
            faults += closer.takeFaults();
            // Taken at every step, which ties the boxes to the step that caused them and empties
            // the closer's list for the next one.
            QList<SeenBox> seen = closer.takeSeen();
            const QList<SeenBox> expected = session.expectedBoxes();
            boxes += int(seen.size());
            // The lengths are compared first, so the loop can index both lists; it stops at the
            // first box that differs in class, title, text or icon.
            bool same = seen.size() == expected.size();
            for (qsizetype b = 0; same && b < seen.size(); ++b)
                same = seen[b].className == expected[b].className && seen[b].title == expected[b].title
                    && seen[b].text == expected[b].text && seen[b].icon == expected[b].icon;
            if (!same) {
                QStringList s, e;
                for (const SeenBox& box : seen)
                    s << describe(box);
                for (const SeenBox& box : expected)
                    e << describe(box);
                faults.append(QStringLiteral("boxes shown: [%1]; expected: [%2]").arg(s.join("; "), e.join("; ")));
            }

            // The run ends with the first broken step. Going on would compare the window with a
            // model that no longer matches it, and the faults to follow would say little.
            if (!faults.isEmpty()) {
                QStringList last(recent.begin(), recent.end());
                QFAIL(qPrintable(QStringLiteral("step %1 of seed %2 broke the rules:\n  %3\nlast steps:\n  %4\n"
                                                "replay with %5")
                                     .arg(i)
                                     .arg(seed)
                                     .arg(faults.join("\n  "), last.join("\n  "), replay)));
            }

            // After the check, because check() still looks at the closed form. The separators,
            // clipboard and generator carry over to the new window, but its fields, captions and
            // units begin afresh.
            if (session.closing()) {
                session.destroy();
                QVERIFY2(session.build(), "the main window did not become active");
                ++windows;
            }
        }
        session.destroy();
        messageFaults = nullptr;
        // Every box was deleted with its handler and every window with its
        // run: nothing of them is left on screen or in memory.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList left;
        // Hidden windows are in this list too, so a box that was closed but not deleted is found
        // as well.
        for (QWidget* w : QApplication::topLevelWidgets())
            left << QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("windows left: ") + left.join(QStringLiteral(", "))));
        qInfo().noquote() << steps << "steps:" << session.pressed << "buttons pressed," << session.failed
                          << "of them failing," << session.unitsChosen << "units chosen," << boxes << "boxes closed,"
                          << windows << "windows built";
    }
};

ZETRIX_UI_TEST_MAIN(tst_Monkey)
#include "tst_monkey.moc"
