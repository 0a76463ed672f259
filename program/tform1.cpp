#include "tform1.h"

#include "application.h"

TForm1::TForm1(QWidget* parent) : MainFrame(parent)
{
    setupArithmeticPage(TabSheet1);
    setupPerimeterPage(TabSheet2);
    setupAreaPage(TabSheet3);
    setupVolumePage(TabSheet4);
    setupInfoPage(TabSheet5);
    finishBuilding();
}

int runProgram(int argc, char* argv[])
{
    return runProgram(argc, argv, [] { return new TForm1; });
}
