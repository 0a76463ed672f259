/*
 * Builds the info page first, then the other pages, either within the constructor or later through
 * buildPagesBehind.
 */
#include "tform1.h"

#include "application.h"

TForm1::TForm1(QWidget* parent, Building building) : MainFrame(parent, building)
{
    setupInfoPage(TabSheet5);
    if (!buildsPagesLate())
        buildPagesBehind();
    finishBuilding();
}

void TForm1::buildPagesBehind()
{
    setupArithmeticPage(TabSheet1);
    setupPerimeterPage(TabSheet2);
    setupAreaPage(TabSheet3);
    setupVolumePage(TabSheet4);
    setupHelpPages();
}

TForm1* newMainWindow()
{
    auto* window = new TForm1(nullptr, MainFrame::Building::PagesAfterFirstFrame);
    prepareMainWindow(window);
    return window;
}

int runProgram(int argc, char* argv[])
{
    // The third argument selects the shell's overload; with two arguments this function would call
    // itself without end.
    return runProgram(argc, argv, newMainWindow);
}
