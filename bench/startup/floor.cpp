// The least a Qt 6 Widgets program does to show a window of Zetrix's size:
// an application object and one empty top-level widget. Built with
// FLOOR_TEXT it also shows one line of text, which is what brings in the
// font configuration and a font; an empty window never loads either.
#include <QApplication>
#include <QWidget>
#ifdef FLOOR_TEXT
#include <QLabel>
#endif

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.resize(717, 448);
#ifdef FLOOR_TEXT
    auto* label = new QLabel(QStringLiteral("0,00"), &window);
    label->move(8, 8);
#endif
    window.show();
    return app.exec();
}
