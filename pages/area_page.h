// The area page's part of the main window: the controls of its form and its
// click handlers.
#pragma once

#include "ui_area_page.h"

class QObject;
class QWidget;

class AreaPage : public Ui::AreaPage {
public:
    void Button6Click(QObject* Sender);
    void Button7Click(QObject* Sender);
    void Button8Click(QObject* Sender);
    void RadioButton6Click(QObject* Sender);
    void RadioButton7Click(QObject* Sender);
    void RadioButton8Click(QObject* Sender);
    void RadioButton9Click(QObject* Sender);
    void RadioButton10Click(QObject* Sender);

protected:
    // Builds the page on the sheet given and connects its handlers.
    void setupAreaPage(QWidget* sheet);
};
