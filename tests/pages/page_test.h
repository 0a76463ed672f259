// What the tests of the calculation pages share: Polish separators, the
// layout table of a page, the Tab sequence, and a log of the order in which
// labels take new captions.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "regional_settings.h"
#include "tform1.h"
#include "ui_test_support.h"

namespace page_test {

// The comma, and the no-break space between thousands.
inline void usePolishSeparators()
{
    regionalSettings::setSource([] { return zetrix::Separators{u',', u'\u00a0'}; });
}

// A caption as the tables write it, with a plain space standing for the
// no-break space that groups thousands.
inline QString pl(const char* caption)
{
    return QString::fromUtf8(caption).replace(QLatin1Char(' '), QChar(0x00a0));
}

inline QString convertFailure(const QString& text)
{
    return QStringLiteral("'%1' is not a valid floating point value.").arg(text);
}

inline const QString overflowFailure = QStringLiteral("Floating point overflow.");

// One row of a page's layout table.
struct Control {
    const char* name;
    const char* className;
    const char* parent;
    QRect geometry;
    const char* caption;  // title, text, or the initial text of a field
    int fontPixels = 11;  // the character height of the control's font
};

inline void addControlRows(const Control* begin, const Control* end)
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("fontPixels");
    for (const Control* c = begin; c != end; ++c)
        QTest::newRow(c->name) << QString::fromLatin1(c->className) << QString::fromLatin1(c->parent) << c->geometry
                               << QString::fromUtf8(c->caption) << c->fontPixels;
}

// The row's control on the page: kind, parent, place, caption and font. A
// label sizes itself to its caption, so only its left and top are fixed.
inline void verifyControl(const QWidget* page)
{
    QFETCH(QString, className);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(int, fontPixels);
    const QString name = QString::fromLatin1(QTest::currentDataTag());

    const QWidget* control = page->findChild<QWidget*>(name);
    QVERIFY(control);
    QVERIFY2(control->inherits(qPrintable(className)), control->metaObject()->className());
    QCOMPARE(control->parentWidget()->objectName(), parent);
    if (className == QLatin1String("QLabel")) {
        QCOMPARE(control->pos(), geometry.topLeft());
        QCOMPARE(control->size(), control->sizeHint());
    } else {
        QCOMPARE(control->geometry(), geometry);
    }
    QCOMPARE(::caption(control), caption);
    QCOMPARE(control->font().pixelSize(), fontPixels);
    QVERIFY(control->isVisible());
}

// Every parent holds its children in the order of the layout table, which is
// the order they were created in and so the order they are stacked in.
inline void verifyCreationOrder(const QWidget* page, const Control* begin, const Control* end)
{
    QMap<QString, QStringList> expected;
    for (const Control* c = begin; c != end; ++c)
        expected[QString::fromLatin1(c->parent)] << QString::fromLatin1(c->name);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QWidget* parent = it.key() == page->objectName() ? page : page->findChild<QWidget*>(it.key());
        QVERIFY(parent);
        QStringList children;
        for (const QObject* child : parent->children())
            if (child->isWidgetType())
                children << child->objectName();
        QCOMPARE(children, it.value());
    }
}

// The controls the Tab key visits from the tab row until it comes back there.
inline QStringList tabSequence(TForm1* form)
{
    QTabBar* tabs = form->PageControl1->findChild<QTabBar*>();
    tabs->setFocus(Qt::OtherFocusReason);
    QStringList visited;
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (!QApplication::focusWidget() || QApplication::focusWidget() == tabs)
            break;
        visited << QApplication::focusWidget()->objectName();
    }
    return visited;
}

// The same with Shift+Tab, given in forward order.
inline QStringList backtabSequence(TForm1* form)
{
    QTabBar* tabs = form->PageControl1->findChild<QTabBar*>();
    tabs->setFocus(Qt::OtherFocusReason);
    QStringList visited;
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        if (!QApplication::focusWidget() || QApplication::focusWidget() == tabs)
            break;
        visited.prepend(QApplication::focusWidget()->objectName());
    }
    return visited;
}

// Records "Label9=3,00" each time a watched label is resized, which every new
// caption of a different size does at once: the order of the entries is the
// order of the writes.
class CaptionLog : public QObject {
public:
    explicit CaptionLog(std::initializer_list<QLabel*> labels)
    {
        for (QLabel* label : labels)
            label->installEventFilter(this);
    }

    QStringList entries;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            if (auto* label = qobject_cast<QLabel*>(watched))
                entries << label->objectName() + QLatin1Char('=') + label->text();
        return false;
    }
};

}  // namespace page_test
