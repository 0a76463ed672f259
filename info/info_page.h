// The information page's part of the main window: the controls of its form
// and its click handlers.
#pragma once

#include "ui_info_page.h"

class QObject;
class QWidget;

class InfoPage : public Ui::InfoPage {
public:
    void Button11Click(QObject* Sender);
    void Button12Click(QObject* Sender);
    void Button13Click(QObject* Sender);
    void Button14Click(QObject* Sender);
    void Button15Click(QObject* Sender);

protected:
    // Builds the page on the sheet given and connects its handlers.
    void setupInfoPage(QWidget* sheet);
};
