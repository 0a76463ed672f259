#include "main_frame.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include "guard.h"
#include "page_keys.h"

MainFrame* Form1 = nullptr;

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
    late_ = building == Building::PagesAfterFirstFrame && logicalDpiY() == 96 && !QAccessible::isActive();
}

MainFrame::~MainFrame()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void MainFrame::finishBuilding()
{
    if (whileBuilding)
        whileBuilding();

    setFixedSize(717, 448);
    look::applyLayoutConventions(this);
    look::applyDensityScaling(this, logicalDpiY());

    if (!late_)
        pageKeys::orderTabStops(PageControl1);
    pageKeys::addPageShortcuts(this, PageControl1);
    // A page chosen before it is built is built before the focus goes into it.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { buildPages(); });
    pageKeys::focusFirstControlOnPageChange(PageControl1);
    if (late_) {
        pagesBuilt_ = false;
        qApp->installEventFilter(this);
        // A window that starts minimised is not drawn; its pages come anyway.
        QTimer::singleShot(500, this, [this] { buildPages(); });
    }

    // The stored position is in screen pixels; Qt's high-DPI scaling would
    // otherwise scale it along with the window.
    const qreal ratio = screen() ? screen()->devicePixelRatio() : 1.0;
    move(qRound(233 / ratio), qRound(172 / ratio));
    PageControl1->setFocus(Qt::OtherFocusReason);
}

void MainFrame::buildPages()
{
    if (pagesBuilt_ || building_)
        return;
    building_ = true;
    qApp->removeEventFilter(this);
    guarded([this] {
        const QList<ShownPage> shown = shownPages(this);
        buildPagesBehind();
        showWhatWasAdded(shown);
        // As the window built at once: every control polished before it is
        // first shown, so that a handler finds its labels as they will be.
        for (QWidget* control : findChildren<QWidget*>())
            control->ensurePolished();
        pageKeys::orderTabStops(PageControl1);
    })();
    pagesBuilt_ = true;
    building_ = false;
    emit pagesReady();
}

bool MainFrame::event(QEvent* event)
{
    if (event->type() == QEvent::Paint && !firstFrame_) {
        firstFrame_ = true;
        // Queued: runs once this paint has gone to the screen.
        QMetaObject::invokeMethod(
            this,
            [this] {
                buildPages();
                emit firstFrameDrawn();
            },
            Qt::QueuedConnection);
    }
    return look::Window::event(event);
}

bool MainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (!pagesBuilt_ && isInput(event->type()))
        buildPages();
    return look::Window::eventFilter(watched, event);
}
