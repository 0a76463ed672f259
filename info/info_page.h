// The information page's part of the main window: the controls of its form
// and its click handlers.
#pragma once

#include "ui_area_help.h"
#include "ui_info_page.h"
#include "ui_perimeter_help.h"
#include "ui_volume_help.h"

class QObject;
class QWidget;

class InfoPage : public Ui::InfoPage, public Ui::PerimeterHelp, public Ui::AreaHelp, public Ui::VolumeHelp {
public:
    void Button11Click(QObject* Sender);
    void Button12Click(QObject* Sender);
    void Button13Click(QObject* Sender);
    void Button14Click(QObject* Sender);
    void Button15Click(QObject* Sender);

protected:
    // Builds the page on the sheet given and connects its handlers.
    void setupInfoPage(QWidget* sheet);
    // Builds the three help pages behind the first, each from its own form,
    // on TabSheet7 to TabSheet9; needs the page built.
    void setupHelpPages();
};
