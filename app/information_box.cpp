/*
 * Builds a modal box sized to its text, centres it on its owner's screen and copies its content on
 * Ctrl+C. Centring happens up to three times: in the constructor, on showing, and once more when
 * the window frame's size becomes known, with centredWithFrame_ ending the series.
 * ShowInformationBox wraps this in a record of the earlier activation and focus, which is put back
 * after the box is gone.
 */
#include "information_box.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include "application.h"
#include "kept_activation.h"

namespace {

constexpr const char* buttonCaption = "OK";

InformationBox::Beep& beepFunction()
{
    // A local static, so the default exists before the first use, whether that is a key press or
    // setBeep.
    static InformationBox::Beep beep = [] { QApplication::beep(); };
    return beep;
}

// Can still return null when there is no primary screen; both callers allow for that.
QScreen* screenFor(const QWidget* owner)
{
    if (owner && owner->screen())
        return owner->screen();
    return QGuiApplication::primaryScreen();
}

}  // namespace

InformationBox::InformationBox(const QString& caption, const QString& text, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      text_(text)
{
    setWindowTitle(caption);
    // The system's message font where the platform names one, else its
    // general font; never the main window's.
    setFont(QApplication::font("QMessageBoxLabel"));
    // Measured after setFont, since the text size, button width and margins below all derive from
    // this font.
    const QFontMetrics metrics(font());
    QScreen* screen = screenFor(owner);
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);

    label_ = new QLabel(this);
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    label_->setText(text);
    const int flags = Qt::TextWordWrap | Qt::TextExpandTabs;
    // Wraps at half the screen's width, 960 on a screen 1920 wide, with practically unlimited
    // height; shorter text gives a narrower box.
    const QSize textSize = metrics.boundingRect(QRect(0, 0, area.width() / 2, QWIDGETSIZE_MAX), flags, text).size();
    label_->setFixedSize(textSize);

    ok_ = new QPushButton(QString::fromLatin1(buttonCaption), this);
    ok_->setDefault(true);
    ok_->setAutoDefault(true);
    ok_->setMinimumWidth(qMax(ok_->sizeHint().width(), metrics.averageCharWidth() * 12));
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    const int margin = metrics.height();
    layout->setContentsMargins(margin, margin, margin, margin * 3 / 4);
    layout->setSpacing(margin);
    layout->addWidget(label_);
    layout->addWidget(ok_, 0, Qt::AlignHCenter);
    // Ties the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setModal(true);
    setWindowModality(Qt::ApplicationModal);
    ok_->setFocus();

    // The size must be settled first, because centring computes the position from it.
    adjustSize();
    centreOnScreen();
}

void InformationBox::centreOnScreen()
{
    QScreen* screen = screenFor(parentWidget());
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize outer = frameGeometry().size();
    // On a screen 1920 wide starting at 0, a box of 400 goes to x = 760. For a box larger than the
    // screen the offset turns negative, and qMax keeps its top left corner visible.
    move(qMax(area.left(), area.left() + (area.width() - outer.width()) / 2),
         qMax(area.top(), area.top() + (area.height() - outer.height()) / 2));
}

// Null margins count as not known yet, as does a box that has no native window.
bool InformationBox::frameKnown() const { return windowHandle() && !windowHandle()->frameMargins().isNull(); }

void InformationBox::showEvent(QShowEvent* event)
{
    centreOnScreen();
    centredWithFrame_ = frameKnown();
    QDialog::showEvent(event);
}

void InformationBox::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    // The window manager frames the box after it is shown, which moves it;
    // centred once more with the frame, the whole box sits in the middle.
    // A later move is the user's and is left alone.
    if (isVisible() && !centredWithFrame_ && frameKnown()) {
        // Set before moving, because the move can bring another moveEvent, which would otherwise
        // centre again.
        centredWithFrame_ = true;
        centreOnScreen();
    }
}

QString InformationBox::clipboardText(const QString& caption, const QString& message)
{
    const QString lineBreak = QStringLiteral("\r\n");
    const QString divider = QString(27, u'-') + lineBreak;
    return divider + caption + lineBreak + divider + message + lineBreak + divider + QString::fromLatin1(buttonCaption)
           + QStringLiteral("   ") + lineBreak + divider;
}

InformationBox::Beep InformationBox::setBeep(Beep beep)
{
    // The moved-from function is given its new value at once, before anything can call it.
    Beep previous = std::move(beepFunction());
    beepFunction() = std::move(beep);
    return previous;
}

void InformationBox::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is ignored, but a further modifier such as Shift sends the key on to
    // QDialog, which also handles Escape and Enter.
    if (event->key() == Qt::Key_C && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        // An empty Beep makes the copy silent; calling it would throw.
        if (beepFunction())
            beepFunction()();
        QGuiApplication::clipboard()->setText(clipboardText(windowTitle(), text_));
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ShowInformationBox(const QString& text)
{
    // Recorded before the box exists, while the earlier window and control still have activation
    // and focus.
    const KeptActivation kept;
    // If the owner is destroyed while exec runs, it deletes the box as its child; the QPointer
    // then turns null and the delete below does nothing.
    QPointer<InformationBox> box = new InformationBox(ApplicationTitle(), text, kept.owner());
    box->exec();
    delete box;
    kept.restore();
}

