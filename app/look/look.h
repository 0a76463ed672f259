// How the window looks: its fonts and colours, the self-sizing labels, and the
// conventions every page's form relies on instead of setting them itself.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;

namespace look {

inline const QColor moneyGreen{192, 220, 192};  // the window and its pages
inline const QColor skyBlue{166, 202, 240};     // every group box

// The bitmap "MS Sans Serif" (its 13-pixel strike is the layout's 8-pt font),
// in the folder the build's ZETRIX_BITMAP_FONT_DIR names.
inline constexpr const char* msSansSerifFile = ZETRIX_BITMAP_FONT_FILE;

// The contrast ratio of two colours by their relative luminance, from 1 (the
// same) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// The text colour to draw on a fixed background: the palette's own when it
// stands out by at least 4.5:1, otherwise black or white, whichever stands
// out more. A dark desktop palette hands light texts that would vanish on
// the window's light colours.
QColor readableOn(const QColor& background, const QColor& preferred);

// The texts of the class (its staticMetaObject), and of what it holds, keep
// the system's colours, as the tab rows' do: for a control that draws its
// own background in the system's colours. A page calls it before its
// controls are built.
void keepSystemTextColours(const QMetaObject& kind);

// Loads the MS Sans Serif file; false when it is missing (the fallbacks serve).
bool loadFonts();

// The window's font at a character height of px pixels: MS Sans Serif at 11 px
// when it is loaded (it has no other size) and the screen is not scaled,
// otherwise Liberation Sans, Arimo, DejaVu Sans.
QFont uiFont(int px);

// A window that takes the look: its own colours and font are those of its
// class, and the style polishes every control in it as Qt polishes it. The
// main window's frame is one.
class Window : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
};

// Installs the look in the application: the Windows style under a proxy
// whose polish gives each control of a window of the look the conventions
// below, and the palettes and font of the classes of the look, formed from
// the application's palette and formed again whenever it changes. Call once
// the fonts are loaded and before any window is built.
void installLook();

// Polishes the window and what it holds now, as Qt does at the latest when it
// is first shown; a control made later is polished as it is shown. The
// conventions: fonts from the "fontPixelSize" property, own colours from the
// "backgroundColor" property, money green pages, filled sky blue group boxes,
// texts on those fixed colours readable whatever the desktop's palette (the
// system's colours where they are, as under the default palette), the tab
// rows and the classes given to keepSystemTextColours() in the system's
// colours throughout, entry fields on the tool-tip base colour and without a
// length limit, opaque plain-text labels sized to their captions, and buttons
// that Enter presses when focused but that are never a default button.
void applyLayoutConventions(QWidget* window);

// Sizes a label to its caption (QLabel's size hint), keeping its left edge.
// An empty caption measures as one space. A word-wrapped label keeps its
// width and fits its height.
void fitLabel(QLabel* label);

// a * v / b rounded to the nearest integer, halves away from zero.
int scaled(int v, int a, int b);

// A control's geometry under the ratio a / b: the edges are scaled as positions,
// so controls that touch keep touching.
QRect scaledGeometry(const QRect& geometry, int a, int b);

// The density rule for a screen of logicalDpi dots per inch: at 96 nothing
// changes. Otherwise the window font grows by logicalDpi / 96 and, when the
// height of the grown font differs from its height at 96 dpi, every control's
// geometry, the controls' own font sizes and the client size are scaled by
// the ratio of the two heights. Qt's own high-DPI scaling keeps the logical
// density at 96, so this acts only where that scaling is switched off.
void applyDensityScaling(QWidget* window, int logicalDpi);

}  // namespace look
