// The frame of the main window: the window itself with PageControl1 and its
// five pages TabSheet1 to TabSheet5, empty until the page parts, which are
// built on this library, fill them. The program composes the main window
// from this frame and every page part.
//
// The page in front is the one the form puts in front; it is built before
// the window is first drawn. When the others are built is decided here
// alone: with it, where the window must be whole from the start (density
// scaling, a screen reader already listening, a window asked for at once);
// otherwise once the first frame is out, or earlier where the user's input,
// a minimise (after which no frame comes), a screen reader or another page
// brought to front is first.
#pragma once

#include <QAccessible>
#include <QWidget>
#include <exception>

#include "look.h"
#include "ui_main_frame.h"

class MainFrame : public look::Window, public Ui::MainFrame, private QAccessible::ActivationObserver {
    Q_OBJECT

public:
    enum class Building {
        AtOnce,                // every page before the window is shown
        PagesAfterFirstFrame,  // the page in front first, the others after the first frame
    };

    ~MainFrame() override;

    bool pagesBuilt() const { return pagesBuilt_; }

    // Rethrows what building the pages behind threw, if it failed. The
    // window ends the event loop with exit code 1 when they fail: a window
    // with pages missing does not go on.
    void rethrowBuildFailure() const;

signals:
    // Once every page is built.
    void pagesReady();
    // Once the first frame has been drawn (and the pages built).
    void firstFrameDrawn();

protected:
    MainFrame(QWidget* parent, Building building);

    // What fills the page in front (PageControl1's current page), and what
    // fills everything behind it.
    virtual void buildPageInFront() = 0;
    virtual void buildPagesBehind() = 0;

    // The page that was in front when the window was built.
    QWidget* pageBuiltFirst() const { return front_; }

    // Builds the window: the page in front, the pages behind where they come
    // at once, then the look, the density, the keys and the place on the
    // screen. Called once, by the composed window's constructor.
    void build();

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPagesLate();
    void accessibilityActiveChanged(bool active) override;

    QWidget* front_ = nullptr;
    bool late_ = false;
    bool pagesBuilt_ = true;
    bool firstFrame_ = false;
    std::exception_ptr failure_;
};
