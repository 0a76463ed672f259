/*
 * Hands each tab sheet to the setup method of the page part it belongs to, in two steps: first the
 * page pageBuiltFirst names, then the others, so that none is set up twice.
 */
#include "tform1.h"

#include "start.h"

TForm1::TForm1(QWidget* parent, Building building) : MainFrame(parent, building) { build(); }

void TForm1::buildPage(QWidget* page)
{
    if (page == TabSheet1)
        setupArithmeticPage(TabSheet1);
    else if (page == TabSheet2)
        setupPerimeterPage(TabSheet2);
    else if (page == TabSheet3)
        setupAreaPage(TabSheet3);
    else if (page == TabSheet4)
        setupVolumePage(TabSheet4);
    else if (page == TabSheet5)
        setupInfoPage(TabSheet5);
}

void TForm1::buildPageInFront() { buildPage(pageBuiltFirst()); }

void TForm1::buildPagesBehind()
{
    for (int i = 0; i < PageControl1->count(); ++i)
        if (QWidget* page = PageControl1->widget(i); page != pageBuiltFirst())
            buildPage(page);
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
    // The third argument selects the shell's overload from start.h, so this call does not recurse.
    return runProgram(argc, argv, newMainWindow);
}
