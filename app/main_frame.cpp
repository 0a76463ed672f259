#include "main_frame.h"

#include <QScreen>

#include "page_keys.h"

MainFrame* Form1 = nullptr;

MainFrame::MainFrame(QWidget* parent)
    // A title bar with a close button only, and a taskbar entry (a Qt::Tool
    // window may lose it).
    : look::Window(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    Ui::MainFrame::setupUi(this);
}

void MainFrame::finishBuilding()
{
    if (whileBuilding)
        whileBuilding();

    setFixedSize(717, 448);
    look::applyLayoutConventions(this);
    look::applyDensityScaling(this, logicalDpiY());

    pageKeys::orderTabStops(PageControl1);
    pageKeys::addPageShortcuts(this, PageControl1);
    pageKeys::focusFirstControlOnPageChange(PageControl1);

    // The stored position is in screen pixels; Qt's high-DPI scaling would
    // otherwise scale it along with the window.
    const qreal ratio = screen() ? screen()->devicePixelRatio() : 1.0;
    move(qRound(233 / ratio), qRound(172 / ratio));
    PageControl1->setFocus(Qt::OtherFocusReason);
}
