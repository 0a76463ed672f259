// The least a Qt 6 Widgets program does to show a window of Zetrix's size:
// an application object and one empty top-level widget.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.resize(717, 448);
    window.show();
    return app.exec();
}
