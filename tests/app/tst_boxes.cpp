// The error box, the information box and the texts around them: the
// application title, the full-stop rules, the Ctrl+C layout, and the window
// and focus they give back.
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>

#include <stdexcept>

#include "application.h"
#include "start.h"
#include "boxes.h"
#include "guard.h"
#include "information_box.h"
#include "numeric.h"
#include "tform1.h"
#include "ui_test_support.h"

namespace {

// A window with one button whose click fails with the given exception.
struct FailingButton {
    // Declared first because button and field pass it as their parent, and members are initialised
    // in the order of declaration. The window owns both children, so their plain pointers are not
    // to be deleted.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QPushButton* button = new QPushButton(QStringLiteral("go"), window.get());
    QLineEdit* field = new QLineEdit(window.get());
    int runs = 0;

    template <class Failure>
    explicit FailingButton(Failure failure)
    {
        // Both children start at the window's top left corner, where the field would lie over the
        // button.
        field->move(0, 40);
        // The failure is copied into the handler with its own type, so that each click throws that
        // type and not one sliced to a base class. The handler also captures this, so the
        // FailingButton has to stay at the address it was built at for as long as its window can
        // be clicked.
        QObject::connect(button, &QPushButton::clicked, window.get(), guarded(button, [this, failure] {
                             ++runs;
                             throw failure;
                         }));
        window->show();
        window->activateWindow();
        // QVERIFY returns from this constructor alone. A caller that must not go on after a
        // failure here has to ask QTest::currentTestFailed().
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
};

// What was read from the box while it was up, kept for checks made after it has closed. The format
// and the modality start at values errorBoxFromAHandler does not expect, so a box that was not
// read cannot pass for a right one.
struct BoxDetails {
    QByteArray fault;  // empty when exactly one box came up and closed
    SeenBox seen;
    Qt::TextFormat format = Qt::AutoText;
    QStringList buttons;
    QWidget* owner = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
};

// Closes the box that comes up with a click on its OK button after reading it.
BoxDetails clickAndReadErrorBox(QAbstractButton* button)
{
    BoxDetails details;
    // The first function brings the box up, the second works on it while it is open. Each path
    // through the second ends in the input that closes the box.
    const ShownBoxes shown = runAndCloseBoxes([&] { QTest::mouseClick(button, Qt::LeftButton); },
                                        [&](QWidget* box) {
                                            auto* message = qobject_cast<QMessageBox*>(box);
                                            // A box of another kind is closed with Esc and its
                                            // details keep their defaults. keyClick returns
                                            // nothing, so it may stand in the return statement of
                                            // this lambda.
                                            if (!message)
                                                return QTest::keyClick(box, Qt::Key_Escape);
                                            details.format = message->textFormat();
                                            details.owner = message->parentWidget();
                                            details.modality = message->windowModality();
                                            for (QAbstractButton* b : message->buttons())
                                                details.buttons << b->text();
                                            QTest::mouseClick(message->button(QMessageBox::Ok), Qt::LeftButton);
                                        });
    // A fault of the run comes first, as the list of boxes says little after one. Without a fault
    // the count still has to be one: with none or two boxes the fault says so and seen stays as it
    // was.
    if (!shown.ok())
        details.fault = shown.fault;
    else if (shown.boxes.size() != 1)
        details.fault = "expected one box; " + shown.why();
    else
        details.seen = shown.boxes.front();
    return details;
}

}  // namespace

// QTest runs a slot once for each row that the slot of the same name with _data added to the
// table, and a slot without such a partner once. The text rules are checked by calling their
// functions directly, the behaviour of the boxes by opening them and reading them while they are
// up.
class tst_Boxes : public UiTest {
    Q_OBJECT

private slots:
    // QTest calls this once before the other slots. The window itself is not kept; what counts is
    // what making it leaves set on the application.
    void initTestCase() { makeShownForm(); }  // the application as the program prepares it

    void applicationTitle_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("title");
        // The rows expect the file name up to its first full stop, with the letters after the
        // first in lower case: CALC.EXE is cut to CALC and becomes Calc, and my.calc.exe leaves
        // only my.
        QTest::newRow("CALC.EXE -> Calc") << "/usr/bin/CALC.EXE" << "pl_PL" << "Calc";
        QTest::newRow("calc.exe -> calc") << "/usr/bin/calc.exe" << "pl_PL" << "calc";
        QTest::newRow("my.calc.exe -> my") << "/opt/my.calc.exe" << "pl_PL" << "my";
        QTest::newRow("calc.old.exe -> calc") << "/tmp/calc.old.exe" << "pl_PL" << "calc";
        QTest::newRow("no extension") << "/usr/bin/zetrix" << "pl_PL" << "zetrix";
        // The folder has to go before the name is cut at a full stop, or the one in zetrix.d would
        // end the title too early.
        QTest::newRow("full stop in a folder only") << "/opt/zetrix.d/ZETRIX" << "pl_PL" << "Zetrix";
        QTest::newRow("first letter keeps its case") << "/x/zETRIX" << "pl_PL" << "zetrix";
        QTest::newRow("Polish capitals") << "/x/ŻÓŁW.EXE" << "pl_PL" << "Żółw";
        QTest::newRow("Turkish dotless i") << "/x/KILIM" << "tr_TR" << "Kılım";
        QTest::newRow("same name in Polish") << "/x/KILIM" << "pl_PL" << "Kilim";
        QTest::newRow("Azerbaijani dotless i") << "/x/KILIM" << "az_AZ" << "Kılım";
        QTest::newRow("Turkish without an I") << "/x/CALC.EXE" << "tr_TR" << "Calc";
        // By the Turkish rules İ becomes a plain i, with no combining dot left after it.
        QTest::newRow("Turkish dotted capital") << "/x/KİLİM" << "tr_TR" << "Kilim";
        // The first full stop is the first character of the name, so nothing is left before it and
        // the title is empty.
        QTest::newRow("starts with a full stop") << "/x/.hidden" << "pl_PL" << "";
        QTest::newRow("no name") << "" << "pl_PL" << "";
        // Only the first 255 characters of the path count.
        QTest::newRow("path cut at 255") << QString(u'/') + QString(250, u'd') + QStringLiteral("/ABCDEFGH")
                                         << "pl_PL" << "Abc";
    }

    // In the last row the two slashes and the 250 letters between them take 252 of the 255
    // characters. That leaves ABC of the file name, which becomes Abc.
    void applicationTitle()
    {
        QFETCH(QString, path);
        QFETCH(QString, locale);
        QFETCH(QString, title);
        QCOMPARE(applicationTitleFrom(path, QLocale(locale)), title);
    }

    // The expected title is this test program's own name, so a change to the name of the
    // executable has to be made here too.
    void programTitle() { QCOMPARE(ApplicationTitle(), QStringLiteral("tst_boxes")); }

    void errorBoxText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // The endings that get no full stop here all lie from the space (0x20) to the full stop
        // (0x2E) in ASCII. The slash, 0x2F, is the first character past them and gets one, as do
        // the digit, the colon, the question mark and the letters. An empty message has no last
        // character and stays empty.
        QTest::newRow("letter") << "Floating point division by zero" << "Floating point division by zero.";
        QTest::newRow("quote ends the conversion message")
            << "'abc' is not a valid floating point value" << "'abc' is not a valid floating point value.";
        QTest::newRow("full stop") << "Done." << "Done.";
        QTest::newRow("closing parenthesis") << "value (x)" << "value (x)";
        QTest::newRow("exclamation mark") << "Stop!" << "Stop!";
        QTest::newRow("comma") << "a," << "a,";
        QTest::newRow("hyphen") << "a-" << "a-";
        QTest::newRow("space") << "a " << "a ";
        QTest::newRow("quotation mark") << "say \"x\"" << "say \"x\"";
        QTest::newRow("apostrophe") << "'x'" << "'x'";
        QTest::newRow("slash") << "a/" << "a/.";
        QTest::newRow("digit") << "code 5" << "code 5.";
        QTest::newRow("colon") << "Pole:" << "Pole:.";
        QTest::newRow("question mark") << "why?" << "why?.";
        QTest::newRow("Polish letter") << "Różnicą" << "Różnicą.";
        QTest::newRow("empty") << "" << "";
    }

    void errorBoxText()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        // The :: is needed because the slot of the same name hides the free function inside the
        // class. The same goes for withoutAccelerator and startFailureText below.
        QCOMPARE(::errorBoxText(message), shown);
    }

    // A failure leaving a handler: the box with the title, the stop icon, one
    // OK and the message as plain text, modal over the window; afterwards the
    // window is active again with the focus where it was, and the next click
    // runs the handler again.
    void errorBoxFromAHandler_data()
    {
        // The rows carry a number because a column holds one type, while the exceptions to throw
        // are of different types. The switch in the test turns the number into the exception.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("program failure") << 0 << "Floating point division by zero.";
        // The exception is given only the text between the quotes; the quotes and the rest of the
        // sentence come from EConvertError. The tags have to reach the box as they were typed.
        QTest::newRow("markup quoted literally") << 1 << "'<b>x</b><img src=\"y.png\">' is not a valid floating point value.";
        QTest::newRow("other std::exception: what()") << 2 << "disk on fire.";
        QTest::newRow("empty message") << 3 << "";
    }

    void errorBoxFromAHandler()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        // Each case makes a FailingButton from another type of exception, so it is created inside
        // the switch. On the heap it also keeps the one address its handler has captured.
        std::unique_ptr<FailingButton> f;
        switch (kind) {
        case 0: f = std::make_unique<FailingButton>(zetrix::EZeroDivide()); break;
        case 1: f = std::make_unique<FailingButton>(zetrix::EConvertError(u"<b>x</b><img src=\"y.png\">")); break;
        case 2: f = std::make_unique<FailingButton>(std::runtime_error("disk on fire")); break;
        // Kind 3 lands here: a failure with no message still has to bring up a box, with an empty
        // text.
        default: f = std::make_unique<FailingButton>(zetrix::Exception("EAbort", u"")); break;
        }
        // The constructor's own QVERIFY cannot end this test, so a window that did not become
        // active is caught here, before anything is clicked.
        if (QTest::currentTestFailed())
            return;
        const BoxDetails box = clickAndReadErrorBox(f->button);
        QVERIFY2(box.fault.isEmpty(), box.fault);
        QCOMPARE(box.seen.className, QStringLiteral("QMessageBox"));
        QCOMPARE(box.seen.title, ApplicationTitle());
        QCOMPARE(box.seen.text, text);
        QCOMPARE(box.seen.icon, int(QMessageBox::Critical));
        QCOMPARE(box.format, Qt::PlainText);
        QCOMPARE(box.buttons.size(), 1);
        // The desktop's caption, without the accelerator some desktops add.
        QVERIFY2(!box.buttons.front().isEmpty() && !box.buttons.front().contains(u'&'),
                 qPrintable(box.buttons.front()));
        QCOMPARE(box.owner, f->window.get());
        QCOMPARE(box.modality, Qt::ApplicationModal);
        QCOMPARE(f->runs, 1);

        // Qt reports no focus widget while none of the program's windows is active, so the window
        // has to be active again before the focus is compared.
        QVERIFY(QTest::qWaitForWindowActive(f->window.get()));
        QCOMPARE(QApplication::focusWidget(), f->button);
        // The second click shows that the failure left the button and its connection working: runs
        // goes from 1 to 2.
        const BoxDetails again = clickAndReadErrorBox(f->button);
        QVERIFY2(again.fault.isEmpty(), again.fault);
        QCOMPARE(f->runs, 2);
    }

    // Every error box shows the one stop icon the style made, and the same
    // picture: a new icon for every box would put another copy of its
    // picture into Qt's pixmap cache. A desktop's icon engine (Plasma's)
    // may draw the picture anew for each box, from a cache of its own.
    void errorBoxesShareTheirIcon()
    {
        QList<qint64> icons;
        QList<QImage> pictures;
        for (int i = 0; i < 3; ++i)
            runAndCloseBoxes([] { ShowErrorBox(zetrix::EZeroDivide()); }, [&](QWidget* box) {
                auto* message = qobject_cast<QMessageBox*>(box);
                QVERIFY(message && !message->iconPixmap().isNull());
                // Icons that share their data have the same cache key, so equal keys mean that the
                // style handed out one icon and not a new copy.
                icons << message->style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, message).cacheKey();
                // Compared as an image, pixel by pixel, because two pixmaps may show the same
                // picture and still be stored apart.
                pictures << message->iconPixmap().toImage();
                QTest::keyClick(box, Qt::Key_Escape);
            });
        // A QVERIFY that fails in the lambda leaves only the lambda, and the lists may then be
        // short or empty. The count is checked first because front() must not be called on an
        // empty list. Both lists grow together, so one count does for both.
        QCOMPARE(icons.size(), 3);
        QCOMPARE(icons.count(icons.front()), 3);
        QCOMPARE(pictures.count(pictures.front()), 3);
    }

    // The focus goes back to the control that had it, not to the clicked
    // button, when the failure comes from the keyboard.
    void errorBoxGivesTheFocusBack()
    {
        FailingButton f{zetrix::EOverflow()};
        // click() below runs the handler without a mouse press and so does not move the focus. The
        // field therefore still has it when the box opens.
        f.field->setFocus(Qt::TabFocusReason);
        const ShownBoxes shown = runAndCloseBoxes([&] { f.button->click(); });
        QVERIFY2(shown.ok(), shown.fault);
        const QList<SeenBox>& boxes = shown.boxes;
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.front().text, QStringLiteral("Floating point overflow."));
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        QCOMPARE(QApplication::focusWidget(), f.field);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // A control that holds the mouse when the handler fails gives it up: the
    // click on the box's OK closes the box, and nothing holds the mouse after.
    // The click comes through the box's window, as the platform delivers it,
    // so that a grab would take it.
    void errorBoxTakesTheMouseFromAGrab()
    {
        FailingButton f{zetrix::EZeroDivide()};
        // Until it is released, a grab sends every mouse event of the program to the field. If it
        // outlasted the failure, the click meant for OK would go to the field and the box would
        // stay open.
        f.field->grabMouse();
        QCOMPARE(QWidget::mouseGrabber(), f.field);
        const ShownBoxes shown = runAndCloseBoxes([&] { f.button->click(); }, [](QWidget* box) {
            QAbstractButton* ok = qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok);
            // A click on a window takes a point in that window, so the centre of OK is mapped from
            // the button's coordinates to the box's.
            QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, ok->mapTo(box, ok->rect().center()));
        });
        QVERIFY2(shown.ok(), shown.fault);
        const QList<SeenBox>& boxes = shown.boxes;
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.front().text, QStringLiteral("Floating point division by zero."));
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        QCOMPARE(f.runs, 1);
    }

    void informationBoxLook()
    {
        auto form = makeShownForm();
        QVERIFY(form);
        const QString text = QStringLiteral("Zetrix v1.0 <b>nie pogrubione</b>");
        // Filled while the box is up and compared after it has closed. A check that failed inside
        // the lambda would return before the key press that closes the box.
        struct Look {
            QList<Qt::TextFormat> labelFormats;
            bool wordWrap = false;
            QStringList buttons;
            bool isDefault = false, autoDefault = false, okHasFocus = false, modal = false;
            Qt::WindowModality modality = Qt::NonModal;
            Qt::WindowFlags flags;
            bool fixedSize = false;
            QFont font;
            QRect frame, screen;
        } look;
        const ShownBoxes shown = runAndCloseBoxes([&] { ShowInformationBox(text); },
                                            [&](QWidget* box) {
                                                // wordWrap keeps the value of the last label only.
                                                // That is enough, since the comparison of
                                                // labelFormats with a list of one entry also
                                                // requires that there is just one label.
                                                for (QLabel* label : box->findChildren<QLabel*>()) {
                                                    look.labelFormats << label->textFormat();
                                                    look.wordWrap = label->wordWrap();
                                                }
                                                const auto buttons = box->findChildren<QPushButton*>();
                                                for (QPushButton* b : buttons)
                                                    look.buttons << b->text();
                                                // Without a button the three flags stay false and
                                                // the checks below report it, instead of front()
                                                // being called on an empty list.
                                                if (!buttons.isEmpty()) {
                                                    look.isDefault = buttons.front()->isDefault();
                                                    look.autoDefault = buttons.front()->autoDefault();
                                                    look.okHasFocus = QApplication::focusWidget() == buttons.front();
                                                }
                                                look.modal = box->isModal();
                                                look.modality = box->windowModality();
                                                look.flags = box->windowFlags();
                                                // A window whose smallest and largest sizes are
                                                // equal cannot be resized by the user.
                                                look.fixedSize = box->minimumSize() == box->maximumSize();
                                                look.font = box->font();
                                                // The frame is measured with the title bar and
                                                // borders the window manager adds, since it is the
                                                // whole window that has to be centred.
                                                look.frame = box->frameGeometry();
                                                look.screen = box->screen()->geometry();
                                                QTest::keyClick(box, Qt::Key_Escape);
                                            });
        QVERIFY2(shown.ok(), shown.fault);
        const QList<SeenBox>& boxes = shown.boxes;
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.front().className, QStringLiteral("InformationBox"));
        QCOMPARE(boxes.front().title, ApplicationTitle());
        QCOMPARE(boxes.front().text, text);
        QCOMPARE(look.labelFormats, QList<Qt::TextFormat>{Qt::PlainText});
        QVERIFY(look.wordWrap);
        QCOMPARE(look.buttons, QStringList{"OK"});
        QVERIFY(look.isDefault);
        QVERIFY(look.autoDefault);
        QVERIFY(look.okHasFocus);
        QVERIFY(look.modal);
        QCOMPARE(look.modality, Qt::ApplicationModal);
        QVERIFY(look.flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!look.flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!look.flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(look.fixedSize);
        // The font Qt holds for message box labels on this desktop. Comparing with it, and not
        // with a named font, lets the test hold on any desktop.
        QCOMPARE(look.font, QApplication::font("QMessageBoxLabel"));
        // One pixel is allowed for rounding. On a screen 801 wide, a box 300 wide starts at 250
        // and has its centre at 399, while the screen's centre is 400.
        QVERIFY2(qAbs(look.frame.center().x() - look.screen.center().x()) <= 1
                     && qAbs(look.frame.center().y() - look.screen.center().y()) <= 1,
                 qPrintable(QStringLiteral("box %1,%2 %3x%4 on screen %5x%6")
                                .arg(look.frame.x()).arg(look.frame.y()).arg(look.frame.width())
                                .arg(look.frame.height()).arg(look.screen.width()).arg(look.screen.height())));
    }

    // A long text wraps at spaces within half the screen's width; the box is
    // never placed off the screen.
    void informationBoxWrapsLongText()
    {
        // Sixty numbered words make 470 characters with their spaces, far more than fits on one
        // line of half a screen.
        QString text;
        for (int i = 0; i < 60; ++i)
            text += QStringLiteral("słowo%1 ").arg(i);
        // The box is never shown here: its size and its place are read right after the
        // constructor, which has to have settled both.
        InformationBox box(QStringLiteral("t"), text);
        auto* label = box.findChild<QLabel*>();
        const QRect screen = box.screen()->geometry();
        QVERIFY(label->width() <= screen.width() / 2);
        // The lower bound catches a label that wraps much more narrowly than the half screen it
        // may use.
        QVERIFY(label->width() > screen.width() / 4);
        QVERIFY(label->height() > 3 * label->fontMetrics().height());
        QVERIFY(box.x() >= screen.left() && box.y() >= screen.top());
    }

    void informationBoxCloses_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Enter") << 0;
        QTest::newRow("keypad Enter") << 1;
        QTest::newRow("Esc") << 2;
        QTest::newRow("Space on OK") << 3;
        QTest::newRow("click on OK") << 4;
        QTest::newRow("close button or Alt+F4") << 5;
    }

    void informationBoxCloses()
    {
        QFETCH(int, how);
        auto form = makeShownForm();
        QVERIFY(form);
        // A field on a page that is not in front cannot take the focus at once, so its sheet comes
        // to the front first.
        form->PageControl1->setCurrentWidget(form->TabSheet1);
        form->Skladnik2->setFocus(Qt::TabFocusReason);
        const ShownBoxes shown = runAndCloseBoxes([] { ShowInformationBox(QStringLiteral("Do widzenia")); },
                                            [how](QWidget* box) {
                                                QPushButton* ok = box->findChild<QPushButton*>();
                                                switch (how) {
                                                case 0: QTest::keyClick(box, Qt::Key_Return); break;
                                                // The keypad's Enter is a key of its own in Qt,
                                                // apart from Key_Return, so each of the two needs
                                                // its row.
                                                case 1: QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier); break;
                                                case 2: QTest::keyClick(box, Qt::Key_Escape); break;
                                                // Space presses the button that has the focus, so it
                                                // goes to OK, while the other keys are sent to the
                                                // box.
                                                case 3: QTest::keyClick(ok, Qt::Key_Space); break;
                                                case 4: QTest::mouseClick(ok, Qt::LeftButton); break;
                                                default: box->close(); break;  // what the window manager does
                                                }
                                            });
        QVERIFY2(shown.ok(), shown.fault);
        const QList<SeenBox>& boxes = shown.boxes;
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(QApplication::focusWidget(), form->Skladnik2);
    }

    void clipboardText()
    {
        const QString d = QStringLiteral("---------------------------\r\n");
        const QString copied = InformationBox::clipboardText(QStringLiteral("Zetrix"), QStringLiteral("Miłego dnia"));
        // The button line is the caption and three spaces, and those spaces are part of the text
        // compared.
        QCOMPARE(copied, d + "Zetrix\r\n" + d + "Miłego dnia\r\n" + d + "OK   \r\n" + d);
        // Every line ends in CR LF, and every divider is 27 hyphens.
        const QStringList lines = copied.split(QStringLiteral("\r\n"));
        // Seven lines, each ended by CR LF, split into eight pieces, the last one empty. The
        // title, the message and the button line are pieces 1, 3 and 5, so the dividers are 0, 2,
        // 4 and 6.
        QCOMPARE(lines.size(), 8);
        QVERIFY(lines.back().isEmpty());
        for (int divider : {0, 2, 4, 6})
            QCOMPARE(lines[divider], QString(27, u'-'));
    }

    void ctrlC_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("copies");
        QTest::newRow("Ctrl+C") << int(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+Shift+C") << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+Alt+C") << int(Qt::ControlModifier | Qt::AltModifier) << false;
        QTest::newRow("C alone") << int(Qt::NoModifier) << false;
    }

    // Ctrl+C with Ctrl alone beeps once and copies the box in the divider
    // layout; the box stays open.
    void ctrlC()
    {
        QFETCH(int, modifiers);
        QFETCH(bool, copies);
        auto form = makeShownForm();
        QVERIFY(form);
        int beeps = 0;
        // The counter stands in for the sound, and the earlier beep is kept so that it can be put
        // back.
        const InformationBox::Beep previous = InformationBox::setBeep([&beeps] { ++beeps; });
        const QString sentinel = QStringLiteral("what was there");
        // A known text on the clipboard shows whether a key combination that must not copy has
        // left it alone.
        QGuiApplication::clipboard()->setText(sentinel);
        const QString message = QStringLiteral("O programie:\tZetrix");
        bool stayedOpen = false;
        const ShownBoxes shown = runAndCloseBoxes([&] { ShowInformationBox(message); },
                                                  [&](QWidget* box) {
                                                      // Sent to the OK button, which holds the focus in an
                                                      // open box, so the key takes the way a typed one
                                                      // would.
                                                      QTest::keyClick(box->findChild<QPushButton*>(), Qt::Key_C,
                                                                      Qt::KeyboardModifiers(modifiers));
                                                      // Read before Esc is sent, since after it the box is
                                                      // closed whatever Ctrl+C did.
                                                      stayedOpen = box->isVisible()
                                                          && QApplication::activeModalWidget() == box;
                                                      QTest::keyClick(box, Qt::Key_Escape);
                                                  });
        // Put back before the first check: a failed check returns from the test, and the hook
        // would go on referring to a counter that no longer exists.
        InformationBox::setBeep(previous);
        QVERIFY2(shown.ok(), shown.fault);
        QVERIFY(stayedOpen);
        if (copies) {
            QCOMPARE(beeps, 1);
            QCOMPARE(QGuiApplication::clipboard()->text(), InformationBox::clipboardText(ApplicationTitle(), message));
        } else {
            QCOMPARE(beeps, 0);
            QCOMPARE(QGuiApplication::clipboard()->text(), sentinel);
        }
    }

    void withoutAccelerator_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("plain");
        QTest::newRow("none") << "OK" << "OK";
        QTest::newRow("first letter &OK") << "&OK" << "OK";
        QTest::newRow("inside Zam&knij") << "Zam&knij" << "Zamknij";
        QTest::newRow("doubled && is one ampersand") << "A && B" << "A & B";
        // Read from the left, the first two ampersands make one that is shown, and the third marks
        // the x and is dropped, which leaves &x.
        QTest::newRow("doubled, then an accelerator &&&x") << "&&&x" << "&x";
        // With no character after it there is nothing to mark, so the ampersand is part of the
        // text.
        QTest::newRow("a lone & at the end stays") << "OK &" << "OK &";
        QTest::newRow("empty") << "" << "";
    }

    void withoutAccelerator()
    {
        QFETCH(QString, caption);
        QFETCH(QString, plain);
        QCOMPARE(::withoutAccelerator(caption), plain);
    }

    void startFailureText_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<quint32>("offset");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        // The offset 0x1a2b3c has six digits, so two zeros go in front, and its letters turn to
        // upper case: 001A2B3C.
        QTest::newRow("message gets a full stop")
            << "EOleSysError" << quint32(0x1a2b3c) << "Class not registered"
            << "Exception EOleSysError in module zetrix at 001A2B3C.\r\nClass not registered.\r\n";
        // The largest 32-bit value fills all eight digits and must not come out as a negative
        // number.
        QTest::newRow("ends in a full stop")
            << "EAbort" << quint32(0xFFFFFFFF) << "Done." << "Exception EAbort in module zetrix at FFFFFFFF.\r\nDone.\r\n";
        // Unlike the error box's rule, ")" gets a full stop here.
        QTest::newRow("parenthesis") << "E" << quint32(0) << "(x)" << "Exception E in module zetrix at 00000000.\r\n(x).\r\n";
        // 16 is 10 in hexadecimal. The empty message still keeps its line, so two CR LF pairs
        // follow each other.
        QTest::newRow("empty message") << "E" << quint32(16) << "" << "Exception E in module zetrix at 00000010.\r\n\r\n";
        // QString::arg replaces markers such as %1, so a class name or message put in by one call
        // could be changed by the next. The markers have to come out as they went in.
        QTest::newRow("percent signs stay") << "E%1" << quint32(1) << "%2 %3"
                                            << "Exception E%1 in module zetrix at 00000001.\r\n%2 %3.\r\n";
    }

    void startFailureText()
    {
        QFETCH(QString, className);
        QFETCH(quint32, offset);
        QFETCH(QString, message);
        QFETCH(QString, text);
        QCOMPARE(::startFailureText(className, QStringLiteral("zetrix"), offset, message), text);
    }
};

// The class is declared in a .cpp file, so the code moc generates for its Q_OBJECT is included
// here, after the class it needs to see.
ZETRIX_UI_TEST_MAIN(tst_Boxes)
#include "tst_boxes.moc"
