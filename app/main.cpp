#include <QApplication>

#include "application.h"
#include "tform1.h"

int main(int argc, char* argv[])
{
    // The program reads no arguments: Qt is given the program's name alone.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    prepareApplication();

    Form1 = new TForm1;
    Form1->show();
    const int code = app.exec();
    delete Form1;
    Form1 = nullptr;
    return code;
}
