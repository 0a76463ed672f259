// What a screen reader is told about a page control: its tab row holds the
// tabs alone, so that a tab is read with its true place ("3 z 5"; Qt counts
// the row's two hidden scroll buttons as well), and its pages' stack holds the
// page in front alone, so that the screen reader meets each page first while
// it is on show. AT-SPI clients keep the first state they read of an object
// and Qt 6 never tells them that a page brought to front became visible: a
// page first met while hidden stayed blank to a review of the screen.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;
class QTabWidget;

// The interface for the tab row or the pages' stack of a QTabWidget; null for
// any other object. Meant for QAccessible::installFactory.
QAccessibleInterface* pageControlAccessible(const QString& className, QObject* object);

// While a screen reader listens, the pages' stack tells it that its child
// changed, and a page that leaves the front is given new accessible objects,
// so that the screen reader meets it afresh, visible, when it comes back:
// what a client read of its controls while they were being hidden would
// otherwise stay.
void meetPagesAfresh(QTabWidget* pages);
