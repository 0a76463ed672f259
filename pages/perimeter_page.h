// The perimeter page's part of the main window: the controls of its form
// and its click handlers.
#pragma once

#include "ui_perimeter_page.h"

class QObject;
class QWidget;

class PerimeterPage : public Ui::PerimeterPage {
public:
    void RadioButton1Click(QObject* Sender);
    void RadioButton2Click(QObject* Sender);
    void RadioButton3Click(QObject* Sender);
    void RadioButton4Click(QObject* Sender);
    void RadioButton5Click(QObject* Sender);
    void Button5Click(QObject* Sender);

protected:
    // Builds the page on the sheet given and connects its handlers.
    void setupPerimeterPage(QWidget* sheet);
};
