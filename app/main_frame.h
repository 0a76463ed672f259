// The frame of the main window: the window itself with PageControl1 and its
// five pages TabSheet1 to TabSheet5, empty until the page parts, which are
// built on this library, fill them. The program composes the main window
// from this frame and every page part.
#pragma once

#include <QWidget>
#include <functional>

#include "look.h"
#include "ui_main_frame.h"

class MainFrame : public look::Window, public Ui::MainFrame {
    Q_OBJECT

public:
    // Runs while the window is built, once every form has been read. Empty in
    // the program; a test makes building fail by throwing from it.
    static inline std::function<void()> whileBuilding;

protected:
    explicit MainFrame(QWidget* parent = nullptr);

    // Once the page parts have read their forms and connected their
    // handlers: the look, the density, the keys and the place on the screen.
    void finishBuilding();
};

// The one main window, null until it has been built.
extern MainFrame* Form1;
