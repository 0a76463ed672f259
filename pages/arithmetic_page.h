// The arithmetic page's part of the main window: the controls of its form
// and its four click handlers.
#pragma once

#include "ui_arithmetic_page.h"

class QObject;
class QWidget;

class ArithmeticPage : public Ui::ArithmeticPage {
public:
    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Button3Click(QObject* Sender);
    void Button4Click(QObject* Sender);

protected:
    // Builds the page on the sheet given and connects its handlers.
    void setupArithmeticPage(QWidget* sheet);
};
