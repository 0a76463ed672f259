// The least a Qt 6 Widgets program does to show a window of Zetrix's size:
// an application object and one empty top-level widget. Built with
// FLOOR_TEXT it also shows one line of text, which is what brings in the
// font configuration and a font; an empty window never loads either.
// Built with FLOOR_WIDGETS it is the generic Qt window with Zetrix's
// controls: a page control of five pages holding as many group boxes, labels,
// entry fields, buttons and radio buttons as Zetrix's pages, the last with a
// page control of four help pages and a month calendar, every page built
// before the window is shown, in Qt's default style and font, laid out by
// Qt's layouts. What any Qt program with that window pays.
#include <QApplication>
#include <QWidget>
#ifdef FLOOR_TEXT
#include <QLabel>
#endif
#ifdef FLOOR_WIDGETS
#include <QCalendarWidget>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// What one of Zetrix's pages holds.
struct Page {
    const char* title;
    int groups, frames, labels, fields, buttons, radios;
};

constexpr Page pages[] = {
    {"Obliczenia", 4, 0, 16, 8, 4, 0},
    {"Obwód", 1, 1, 10, 2, 1, 5},
    {"Pole", 3, 0, 19, 6, 3, 5},
    {"Objętość", 1, 1, 7, 3, 1, 5},
};

// The controls go round the page's group boxes in turn, one row each.
QWidget* buildPage(const Page& page)
{
    auto* sheet = new QWidget;
    auto* grid = new QGridLayout(sheet);
    QList<QGridLayout*> boxes;
    for (int i = 0; i < page.groups; ++i) {
        auto* box = new QGroupBox(QStringLiteral("Grupa %1").arg(i + 1));
        boxes.append(new QGridLayout(box));
        grid->addWidget(box, 0, i);
    }
    for (int i = 0; i < page.frames; ++i) {
        auto* frame = new QFrame;
        frame->setFrameShape(QFrame::HLine);
        grid->addWidget(frame, 1, i);
    }
    int next = 0;
    auto add = [&](QWidget* control, int column) {
        QGridLayout* box = boxes[next++ % boxes.size()];
        box->addWidget(control, box->rowCount(), column);
    };
    for (int i = 0; i < page.labels; ++i)
        add(new QLabel(QStringLiteral("Etykieta %1:").arg(i + 1)), 0);
    for (int i = 0; i < page.fields; ++i)
        add(new QLineEdit, 1);
    for (int i = 0; i < page.buttons; ++i)
        add(new QPushButton(QStringLiteral("Oblicz %1").arg(i + 1)), 1);
    for (int i = 0; i < page.radios; ++i)
        add(new QRadioButton(QStringLiteral("cm%1").arg(i + 1)), 0);
    return sheet;
}

QWidget* buildInfoPage()
{
    auto* sheet = new QWidget;
    auto* grid = new QGridLayout(sheet);
    auto* buttons = new QGroupBox(QStringLiteral("Program"));
    auto* buttonRow = new QGridLayout(buttons);
    for (int i = 0; i < 6; ++i)
        buttonRow->addWidget(new QPushButton(QStringLiteral("Przycisk %1").arg(i + 1)), 0, i);
    grid->addWidget(buttons, 0, 0);
    auto* help = new QGroupBox(QStringLiteral("Pomoc"));
    auto* helpLayout = new QVBoxLayout(help);
    auto* helpPages = new QTabWidget;
    const int labelsOnPage[] = {1, 3, 1, 2};
    for (int p = 0; p < 4; ++p) {
        auto* helpPage = new QWidget;
        auto* column = new QVBoxLayout(helpPage);
        for (int i = 0; i < labelsOnPage[p]; ++i)
            column->addWidget(new QLabel(QStringLiteral("Tekst pomocy %1.%2").arg(p + 1).arg(i + 1)));
        helpPages->addTab(helpPage, QStringLiteral("Pomoc %1").arg(p + 1));
    }
    helpLayout->addWidget(helpPages);
    grid->addWidget(help, 1, 0);
    grid->addWidget(new QCalendarWidget, 2, 0);
    return sheet;
}

}  // namespace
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
#ifdef FLOOR_WIDGETS
    auto* layout = new QVBoxLayout(&window);
    // Zetrix's size whatever the layouts would ask for.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    auto* tabs = new QTabWidget;
    for (const Page& page : pages)
        tabs->addTab(buildPage(page), QString::fromUtf8(page.title));
    tabs->addTab(buildInfoPage(), QStringLiteral("Inne"));
    tabs->setCurrentIndex(4);
    layout->addWidget(tabs);
#endif
    window.show();
    return app.exec();
}
