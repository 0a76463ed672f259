#include "tform1.h"

#include "guard.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    Ui::MainFrame::setupUi(this);
    Ui::ArithmeticPage::setupUi(TabSheet1);
    Ui::PerimeterPage::setupUi(TabSheet2);
    Ui::AreaPage::setupUi(TabSheet3);
    Ui::VolumePage::setupUi(TabSheet4);
    Ui::InfoPage::setupUi(TabSheet5);

    setFixedSize(717, 448);
    move(233, 172);

    setupArithmeticPage();
    setupPerimeterPage();
    setupAreaPage();
    setupVolumePage();
    setupInfoPage();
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
