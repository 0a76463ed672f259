// The main window: the frame with PageControl1 and its five pages (app), each
// page built from its own Designer form by its part (pages, info). Every
// control is a member under its layout name and every action is one of the
// click handlers, each defined in the source file of the page it belongs to;
// both come with the parts, so both are members of TForm1.
#pragma once

#include "area_page.h"
#include "arithmetic_page.h"
#include "info_page.h"
#include "main_frame.h"
#include "perimeter_page.h"
#include "volume_page.h"

class TForm1 : public MainFrame,
               public ArithmeticPage,
               public PerimeterPage,
               public AreaPage,
               public VolumePage,
               public InfoPage {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr, Building building = Building::AtOnce);

protected:
    // The page in front is the one the frame's form puts in front; the help
    // pages behind the first come with the pages behind.
    void buildPageInFront() override;
    void buildPagesBehind() override;

private:
    void buildPage(QWidget* page);
};

// A new main window as the program builds it: the page in front at once, the
// pages behind it, the names screen readers hear and the window icon later
// (prepareMainWindow). Throws what building the window throws.
TForm1* newMainWindow();

// The whole program with this window, as main runs it: the shell's
// runProgram with the window newMainWindow builds.
int runProgram(int argc, char* argv[]);
