#include "tform1.h"

#include <QScreen>

#include "guard.h"
#include "look.h"
#include "page_keys.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent)
    // A title bar with a close button only, and a taskbar entry (a Qt::Tool
    // window may lose it).
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    Ui::MainFrame::setupUi(this);
    Ui::ArithmeticPage::setupUi(TabSheet1);
    Ui::PerimeterPage::setupUi(TabSheet2);
    Ui::AreaPage::setupUi(TabSheet3);
    Ui::VolumePage::setupUi(TabSheet4);
    Ui::InfoPage::setupUi(TabSheet5);
    if (whileBuilding)
        whileBuilding();

    setFixedSize(717, 448);
    look::applyLayoutConventions(this);
    look::applyDensityScaling(this, logicalDpiY());

    setupArithmeticPage();
    setupPerimeterPage();
    setupAreaPage();
    setupVolumePage();
    setupInfoPage();

    pageKeys::orderTabStops(PageControl1);
    pageKeys::addPageShortcuts(this, PageControl1);
    pageKeys::focusFirstControlOnPageChange(PageControl1);

    // The stored position is in screen pixels; Qt's high-DPI scaling would
    // otherwise scale it along with the window.
    const qreal ratio = screen() ? screen()->devicePixelRatio() : 1.0;
    move(qRound(233 / ratio), qRound(172 / ratio));
    PageControl1->setFocus(Qt::OtherFocusReason);
}

void TForm1::onClick(QAbstractButton* button, Handler handler)
{
    connect(button, &QAbstractButton::clicked, this, guarded([this, button, handler] { (this->*handler)(button); }));
}

void TForm1::onChosen(QAbstractButton* radioButton, Handler handler)
{
    connect(radioButton, &QAbstractButton::toggled, this,
            [run = guarded([this, radioButton, handler] { (this->*handler)(radioButton); })](bool chosen) {
                if (chosen)
                    run();
            });
}
