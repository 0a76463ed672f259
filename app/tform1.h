// The main window: the frame with PageControl1 and its five pages, each page
// built from its own Designer form. Every control is a member under its layout
// name; every action is one of the click handlers below, defined in the source
// file of the page it belongs to.
#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <functional>

#include "ui_main_frame.h"
#include "ui_arithmetic_page.h"
#include "ui_perimeter_page.h"
#include "ui_area_page.h"
#include "ui_volume_page.h"
#include "ui_info_page.h"

class TForm1 : public QWidget,
               public Ui::MainFrame,
               public Ui::ArithmeticPage,
               public Ui::PerimeterPage,
               public Ui::AreaPage,
               public Ui::VolumePage,
               public Ui::InfoPage {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // Runs while the window is built, once every form has been read. Empty in
    // the program; a test makes building fail by throwing from it.
    static inline std::function<void()> whileBuilding;

    // Arithmetic page.
    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Button3Click(QObject* Sender);
    void Button4Click(QObject* Sender);
    // Perimeter page.
    void RadioButton1Click(QObject* Sender);
    void RadioButton2Click(QObject* Sender);
    void RadioButton3Click(QObject* Sender);
    void RadioButton4Click(QObject* Sender);
    void RadioButton5Click(QObject* Sender);
    void Button5Click(QObject* Sender);
    // Area page.
    void Button6Click(QObject* Sender);
    void Button7Click(QObject* Sender);
    void Button8Click(QObject* Sender);
    void RadioButton6Click(QObject* Sender);
    void RadioButton7Click(QObject* Sender);
    void RadioButton8Click(QObject* Sender);
    void RadioButton9Click(QObject* Sender);
    void RadioButton10Click(QObject* Sender);
    // Volume page.
    void RadioButton11Click(QObject* Sender);
    void RadioButton12Click(QObject* Sender);
    void RadioButton13Click(QObject* Sender);
    void RadioButton14Click(QObject* Sender);
    void RadioButton15Click(QObject* Sender);
    void Button9Click(QObject* Sender);
    // Information page.
    void Button11Click(QObject* Sender);
    void Button12Click(QObject* Sender);
    void Button13Click(QObject* Sender);
    void Button14Click(QObject* Sender);
    void Button15Click(QObject* Sender);

private:
    using Handler = void (TForm1::*)(QObject*);
    // A button's handler runs on its click; a radio button's once, when it
    // becomes the chosen one. Both run through the one failure guard.
    void onClick(QAbstractButton* button, Handler handler);
    void onChosen(QAbstractButton* radioButton, Handler handler);

    // Each page's source file builds its page and connects its handlers.
    void setupArithmeticPage();
    void setupPerimeterPage();
    void setupAreaPage();
    void setupVolumePage();
    void setupInfoPage();
};

// The one main window, null until it has been built.
extern TForm1* Form1;
