// The volume page's part of the main window: the controls of its form and
// its click handlers.
#pragma once

#include "ui_volume_page.h"

class QObject;
class QWidget;

class VolumePage : public Ui::VolumePage {
public:
    void RadioButton11Click(QObject* Sender);
    void RadioButton12Click(QObject* Sender);
    void RadioButton13Click(QObject* Sender);
    void RadioButton14Click(QObject* Sender);
    void RadioButton15Click(QObject* Sender);
    void Button9Click(QObject* Sender);

protected:
    // Builds the page on the sheet given and connects its handlers.
    void setupVolumePage(QWidget* sheet);
};
