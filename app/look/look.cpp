#include "look.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "srgb_channels.h"
#include "window_style.h"

namespace look {
namespace {

bool& msSansSerifLoaded()
{
    static bool loaded = false;
    return loaded;
}

constexpr int windowFontPixels = 11;
constexpr const char* fontPixelSizeProperty = "fontPixelSize";
constexpr const char* backgroundColorProperty = "backgroundColor";

class ClassLooks;
ClassLooks* classLooks = nullptr;
void ensureClassLooks();

// For an enabled control, in an active or inactive window: nothing in the
// window is ever disabled, and the system's disabled colours stay as they are.
void setTextColour(QPalette& palette, QPalette::ColorRole role, const QColor& colour)
{
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
}

// A control's own fixed colour (its "backgroundColor"), with a text
// readable on it, formed anew from the application's palette as it is now
// and replacing what the control had: Qt keeps a colour a control has of its
// own through a change of palette. Every other colour of every control
// follows its class and its parent.
void giveOwnColours(QWidget* widget)
{
    const QVariant colour = widget->property(backgroundColorProperty);
    if (!colour.isValid())
        return;
    const QColor fixed(colour.toString());
    QPalette own;  // no colour of its own yet
    // Window for what the control holds, its own role for the control itself.
    own.setColor(QPalette::Window, fixed);
    own.setColor(widget->backgroundRole(), fixed);
    setTextColour(own, QPalette::WindowText, readableOn(fixed, QApplication::palette().color(QPalette::WindowText)));
    widget->setPalette(own);
}

QList<const QMetaObject*>& systemTextColourClasses()
{
    static QList<const QMetaObject*> classes;
    return classes;
}

double luminance(const QColor& colour)
{
    const QRgba64 stored = colour.rgba64();
    auto channel = [&colour](quint16 value, double c) {
        // A channel of 8 bits, as every colour the window has, is k * 257
        // of 65535, and exactly that (a colour held in floating point may
        // differ from its 16-bit rounding). QColor gives the channel in
        // single precision, so the quotient is taken in it too.
        if (value % 257 == 0 && c == float(value) / 65535.0f)
            return linearSrgbChannels[value / 257];
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(stored.red(), colour.redF()) + 0.7152 * channel(stored.green(), colour.greenF())
        + 0.0722 * channel(stored.blue(), colour.blueF());
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& background, const QColor& preferred)
{
    if (contrastRatio(background, preferred) >= 4.5)
        return preferred;
    const QColor black(Qt::black), white(Qt::white);
    return contrastRatio(background, black) >= contrastRatio(background, white) ? black : white;
}

bool loadFonts()
{
    if (!msSansSerifLoaded())
        msSansSerifLoaded() = QFontDatabase::addApplicationFont(QString::fromLatin1(msSansSerifFile)) >= 0;
    return msSansSerifLoaded();
}

QFont uiFont(int px)
{
    QStringList families{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")};
    // The bitmap font cannot grow with Qt's high-DPI scaling: its glyphs stay
    // 13 device pixels while the advances grow, so it serves at ratio 1 only.
    if (px == windowFontPixels && msSansSerifLoaded() && qApp && qApp->devicePixelRatio() == 1.0)
        families.prepend(QStringLiteral("MS Sans Serif"));
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(px);
    return font;
}

void fitLabel(QLabel* label)
{
    if (label->wordWrap()) {
        label->resize(label->width(), label->heightForWidth(label->width()));
    } else if (label->text().isEmpty()) {
        const QFontMetrics metrics(label->font());
        const QMargins margins = label->contentsMargins();
        label->resize(metrics.horizontalAdvance(u' ') + margins.left() + margins.right(),
                      metrics.height() + margins.top() + margins.bottom());
    } else {
        // The caption's size as QLabel measures it (rounded up, so nothing
        // is clipped); the position is kept.
        label->adjustSize();
    }
}

namespace {

// The controls of a window of the look, as Qt polishes them: when the window
// is first polished (applyLayoutConventions, or its first show) and whenever
// a control is made later. Pre-order, so a parent is in place before its
// children are measured.
class LookStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        if (qobject_cast<Window*>(widget->window()))
            followConventions(widget);
    }
    using QProxyStyle::polish;

    // A group box would draw its title in the text colour, meant for a
    // field's base; in the window-text colour it is readable on the box's.
    // Asked here rather than set in the box's own palette, whose colour Qt
    // would hand on to the controls in the box and keep through a change of
    // palette.
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override
    {
        if (hint == SH_GroupBox_TextLabelColor && option && widget && qobject_cast<Window*>(widget->window()))
            return int(option->palette.color(QPalette::WindowText).rgba());
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    static void followConventions(QWidget* widget)
    {
        if (widget->isWindow()) {
            ensureClassLooks();
            widget->setAutoFillBackground(true);
            // Set on the window, its class's font reaches every control in
            // it, also those for whose class the desktop names a font of
            // its own (a tool button's, a view's).
            widget->setFont(QApplication::font(widget));
        }
        const QVariant px = widget->property(fontPixelSizeProperty);
        if (px.isValid())
            widget->setFont(uiFont(px.toInt()));

        if (auto* pages = qobject_cast<QTabWidget*>(widget); pages && pages->parentWidget() == widget->window()) {
            for (int i = 0; i < pages->count(); ++i)
                pages->widget(i)->setAutoFillBackground(true);
        }
        if (qobject_cast<QGroupBox*>(widget))
            widget->setAutoFillBackground(true);
        // Qt cuts a text at 32,767 characters without a word; a field holds
        // all of it, and a failure quotes all of it.
        if (auto* field = qobject_cast<QLineEdit*>(widget))
            field->setMaxLength(std::numeric_limits<int>::max());
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            button->setAutoDefault(true);
            button->setDefault(false);
        }
        // A radio button shows its parent's colour, as a label does.
        if (qobject_cast<QRadioButton*>(widget))
            widget->setBackgroundRole(QPalette::Window);
        if (widget->property(backgroundColorProperty).isValid())
            widget->setAutoFillBackground(true);
        giveOwnColours(widget);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setTextFormat(Qt::PlainText);
            label->setAutoFillBackground(true);
            fitLabel(label);
        }
    }
};

// The palettes and the font of the classes of the look, formed from the
// application's palette: again whenever that changes, since Qt then drops
// every class palette.
class ClassLooks : public QObject {
public:
    ClassLooks() { apply(); }

    // The controls' own colours too: Qt keeps a colour a control has of its
    // own through a change of palette.
    void apply()
    {
        applying_ = true;
        formPalettesAndFont();
        const QWidgetList widgets = QApplication::allWidgets();
        for (QWidget* widget : widgets)
            if (widget->testAttribute(Qt::WA_WState_Polished) && qobject_cast<Window*>(widget->window()))
                giveOwnColours(widget);
        applying_ = false;
    }

    // Where Qt has dropped the class palettes since (below), forms them
    // again; for a window about to be polished.
    void ensureFormed()
    {
        if (QApplication::palette(Window::staticMetaObject.className()).color(QPalette::Window) != moneyGreen)
            apply();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange && !applying_) {
            apply();
            // Back to the system's own palette, Qt forms the theme's class
            // palettes anew once it has told everyone of the change, and
            // drops ours with them.
            QMetaObject::invokeMethod(this, &ClassLooks::ensureFormed, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void formPalettesAndFont()
    {
        const QPalette system = QApplication::palette();
        const QColor windowText = system.color(QPalette::WindowText);

        // A desktop's theme may give controls palettes of their class (Qt
        // 6.5's GTK theme gives labels and buttons the desktop's window
        // colour), and a class palette wins over the fixed colour of the page
        // or box behind the control. Qt lets a control whose class palette
        // is the application's own take its parent's, as where no theme
        // names its class.
        for (const QMetaObject* kind :
             {&QLabel::staticMetaObject, &QAbstractButton::staticMetaObject, &QToolButton::staticMetaObject,
              &QRadioButton::staticMetaObject, &QCheckBox::staticMetaObject, &QAbstractItemView::staticMetaObject,
              &QHeaderView::staticMetaObject})
            QApplication::setPalette(system, kind->className());

        QPalette window = system;
        window.setColor(QPalette::Window, moneyGreen);
        setTextColour(window, QPalette::WindowText, readableOn(moneyGreen, windowText));
        QApplication::setPalette(window, Window::staticMetaObject.className());
        QApplication::setFont(uiFont(windowFontPixels), Window::staticMetaObject.className());

        QPalette box = window;
        box.setColor(QPalette::Window, skyBlue);
        setTextColour(box, QPalette::WindowText, readableOn(skyBlue, windowText));
        QApplication::setPalette(box, QGroupBox::staticMetaObject.className());

        // Entry fields on the tool-tip base colour, in the group boxes.
        QPalette field = box;
        const QColor entryBase = system.color(QPalette::ToolTipBase);
        field.setColor(QPalette::Base, entryBase);
        setTextColour(field, QPalette::Text, readableOn(entryBase, system.color(QPalette::Text)));
        QApplication::setPalette(field, QLineEdit::staticMetaObject.className());

        // Tabs are drawn by the system, in its colours; the strip beside them
        // shows the parent's colour. Copied colour by colour, so that the
        // palette is the class's own: Qt passes over a copy of the
        // application's.
        QPalette tabs;
        for (int group = 0; group < QPalette::NColorGroups; ++group)
            for (int role = 0; role < QPalette::NColorRoles; ++role)
                tabs.setBrush(QPalette::ColorGroup(group), QPalette::ColorRole(role),
                              system.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role)));
        QApplication::setPalette(tabs, QTabBar::staticMetaObject.className());

        // The classes a page registered: the system's text colours.
        QPalette systemTexts = window;
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            setTextColour(systemTexts, role, system.color(role));
        for (const QMetaObject* kind : std::as_const(systemTextColourClasses()))
            QApplication::setPalette(systemTexts, kind->className());
    }

    bool applying_ = false;
};

void ensureClassLooks()
{
    if (classLooks)
        classLooks->ensureFormed();
}

}  // namespace

void installLook()
{
    QApplication::setStyle(new LookStyle(new WindowStyle));
    if (!classLooks) {
        classLooks = new ClassLooks;
        classLooks->setParent(qApp);
        qApp->installEventFilter(classLooks);
    } else {
        classLooks->apply();
    }
}

void applyLayoutConventions(QWidget* window) { window->ensurePolished(); }

void keepSystemTextColours(const QMetaObject& kind)
{
    if (!systemTextColourClasses().contains(&kind))
        systemTextColourClasses().append(&kind);
    if (classLooks)
        classLooks->apply();
}

int scaled(int v, int a, int b)
{
    const long long product = static_cast<long long>(a) * v;
    const long long q = product / b, r = product % b;
    if (2 * std::llabs(r) >= std::llabs(static_cast<long long>(b)))
        return int(q + ((product < 0) != (b < 0) ? -1 : 1));
    return int(q);
}

QRect scaledGeometry(const QRect& geometry, int a, int b)
{
    const int left = scaled(geometry.x(), a, b), top = scaled(geometry.y(), a, b);
    const int right = scaled(geometry.x() + geometry.width(), a, b);
    const int bottom = scaled(geometry.y() + geometry.height(), a, b);
    return QRect(left, top, right - left, bottom - top);
}

void applyDensityScaling(QWidget* window, int logicalDpi)
{
    if (logicalDpi == 96)
        return;
    const int reference = QFontMetrics(uiFont(windowFontPixels)).height();
    const int grownPixels = scaled(windowFontPixels, logicalDpi, 96);
    window->setFont(uiFont(grownPixels));
    const int measured = QFontMetrics(window->font()).height();
    if (measured == reference)
        return;

    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        // Only the layout's controls: a tab widget places its own pages and
        // tab row, and Qt's inner parts of a control ("qt_...") follow it.
        QWidget* parent = widget->parentWidget();
        if (widget->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<QTabWidget*>(parent)
            || qobject_cast<QTabBar*>(parent) || qobject_cast<QStackedWidget*>(parent))
            continue;
        widget->setGeometry(scaledGeometry(widget->geometry(), measured, reference));
        const QVariant px = widget->property(fontPixelSizeProperty);
        if (px.isValid())
            widget->setFont(uiFont(scaled(px.toInt(), measured, reference)));
        if (auto* label = qobject_cast<QLabel*>(widget))
            fitLabel(label);
    }
    const QSize client(scaled(window->width(), measured, reference), scaled(window->height(), measured, reference));
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(client);
    else
        window->resize(client);
}

}  // namespace look
