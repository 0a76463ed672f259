// The frame of the main window: the window itself with PageControl1 and its
// five pages TabSheet1 to TabSheet5, empty until the page parts, which are
// built on this library, fill them. The program composes the main window
// from this frame and every page part.
//
// The program has the page in front (the information page) built before the
// window is first drawn and the pages behind it right after the first frame.
// Whatever reaches them before that (a key, a click, a change of page) has
// them built first; a screen reader coming does too, through
// prepareMainWindow().
#pragma once

#include <QWidget>
#include <functional>

#include "look.h"
#include "ui_main_frame.h"

class MainFrame : public look::Window, public Ui::MainFrame {
    Q_OBJECT

public:
    enum class Building {
        AtOnce,                // every page before the window is shown
        PagesAfterFirstFrame,  // the page in front first, the others after the first frame
    };

    ~MainFrame() override;

    // Runs while the window is built, once the forms of the page in front
    // have been read (every form when built at once). Empty in the program;
    // a test makes building fail by throwing from it.
    static inline std::function<void()> whileBuilding;

    bool pagesBuilt() const { return pagesBuilt_; }
    // Builds the pages behind the one in front; nothing once they are built.
    void buildPages();

signals:
    // Once every page is built, before whatever needed them goes on.
    void pagesReady();
    // Once the first frame has been drawn (and the pages built).
    void firstFrameDrawn();

protected:
    MainFrame(QWidget* parent, Building building);

    // Whether the pages behind the one in front wait for the first frame: the
    // density rule scales the whole window at once, and a screen reader
    // already listening asks for every page, so both have them built at once.
    bool buildsPagesLate() const { return late_; }

    // The forms and handlers of the pages behind the one in front, and of
    // the help pages behind the one in front.
    virtual void buildPagesBehind() = 0;

    // Once the page parts have read their forms and connected their
    // handlers: the look, the density, the keys and the place on the screen.
    void finishBuilding();

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool late_ = false;
    bool pagesBuilt_ = true;
    bool building_ = false;
    bool firstFrame_ = false;
};

// The one main window, null until it has been built.
extern MainFrame* Form1;
