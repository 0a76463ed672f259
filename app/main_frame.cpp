#include "main_frame.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTabWidget>

#include "page_keys.h"

namespace {

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

// A page that is on the screen while its form is read: Qt leaves a control
// added to a shown widget hidden, and the form would give the page its own
// size instead of the one its tab widget gave it.
struct ShownPage {
    QWidget* page;
    QRect geometry;
};

QList<ShownPage> shownPages(QWidget* window)
{
    QList<ShownPage> shown;
    for (QTabWidget* pages : window->findChildren<QTabWidget*>())
        for (int i = 0; i < pages->count(); ++i)
            if (QWidget* page = pages->widget(i); page->isVisible())
                shown.append({page, page->geometry()});
    return shown;
}

void showWhatWasAdded(const QList<ShownPage>& shown)
{
    for (const ShownPage& was : shown) {
        was.page->setGeometry(was.geometry);
        for (QWidget* control : was.page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!control->testAttribute(Qt::WA_WState_ExplicitShowHide))
                control->show();
    }
}

}  // namespace

MainFrame::MainFrame(QWidget* parent, Building building)
    // A title bar with a close button only, and a taskbar entry (a Qt::Tool
    // window may lose it).
    : look::Window(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // The window's font before its controls are made: otherwise they are
    // first laid out in Qt's default font, whose engine is loaded for that.
    setFont(QApplication::font(this));
    Ui::MainFrame::setupUi(this);
    // The density rule scales the whole window at once, and a screen reader
    // already listening asks for every page: both want the window whole.
    late_ = building == Building::PagesAfterFirstFrame && logicalDpiY() == 96 && !QAccessible::isActive();
}

void MainFrame::build()
{
    front_ = PageControl1->currentWidget();
    buildPageInFront();
    if (late_) {
        pagesBuilt_ = false;
        // The user's input, wherever Qt hands it (a shortcut's key goes to
        // the focused control before the window sees it).
        qApp->installEventFilter(this);
        // The watch stays until the window goes: a watcher that left while
        // Qt told them would make it pass over the next one.
        QAccessible::installActivationObserver(this);
    } else {
        buildPagesBehind();
    }

    setFixedSize(717, 448);
    look::applyLayoutConventions(this);
    look::applyDensityScaling(this, logicalDpiY());

    if (pagesBuilt_)
        pageKeys::orderTabStops(PageControl1);
    pageKeys::addPageShortcuts(this, PageControl1);
    pageKeys::focusFirstControlOnPageChange(PageControl1);

    // The stored position is in screen pixels; Qt's high-DPI scaling would
    // otherwise scale it along with the window.
    const qreal ratio = screen() ? screen()->devicePixelRatio() : 1.0;
    move(qRound(233 / ratio), qRound(172 / ratio));
    PageControl1->setFocus(Qt::OtherFocusReason);
}

void MainFrame::buildPagesLate()
{
    if (pagesBuilt_)
        return;
    pagesBuilt_ = true;  // once, even when it fails
    qApp->removeEventFilter(this);
    try {
        const QList<ShownPage> shown = shownPages(this);
        buildPagesBehind();
        showWhatWasAdded(shown);
        // As the window built at once: every control polished before it is
        // first shown, so that a handler finds its labels as they will be.
        for (QWidget* control : findChildren<QWidget*>())
            control->ensurePolished();
        pageKeys::orderTabStops(PageControl1);
    } catch (...) {
        // A window with pages missing goes no further: the program ends as
        // when building the window fails.
        failure_ = std::current_exception();
        hide();
        QCoreApplication::exit(1);
        return;
    }
    emit pagesReady();
}

MainFrame::~MainFrame()
{
    if (qApp)
        qApp->removeEventFilter(this);
    QAccessible::removeActivationObserver(this);
}

void MainFrame::accessibilityActiveChanged(bool active)
{
    // A screen reader that comes wants the window whole, as one already
    // listening when the window is built.
    if (active)
        buildPagesLate();
}

void MainFrame::rethrowBuildFailure() const
{
    if (failure_)
        std::rethrow_exception(failure_);
}

bool MainFrame::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Paint:
        if (!firstFrame_) {
            firstFrame_ = true;
            // Queued: runs once this paint has gone to the screen.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    buildPagesLate();
                    if (!failure_)
                        emit firstFrameDrawn();
                },
                Qt::QueuedConnection);
        }
        break;
    case QEvent::WindowStateChange:
        // Minimised, by the program or the desktop: no frame comes until the
        // window is restored, and whatever reaches it meanwhile needs them.
        if (isMinimized())
            buildPagesLate();
        break;
    default:
        break;
    }
    return look::Window::event(event);
}

bool MainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Before the first frame: the user's input, and another page coming to
    // front (shown to its parent, also while the window is hidden), have
    // them built first.
    const bool otherPage = event->type() == QEvent::ShowToParent && watched != front_ && watched->isWidgetType()
                           && PageControl1->indexOf(static_cast<QWidget*>(watched)) >= 0;
    if (isInput(event->type()) || otherPage) {
        buildPagesLate();
        if (failure_)
            return true;
    }
    return look::Window::eventFilter(watched, event);
}
