// How a page's part connects its click handlers to its controls.
#pragma once

#include <QAbstractButton>
#include <QObject>

#include "guard.h"

// A button's handler runs on its click; a radio button's once, when it
// becomes the chosen one. Both run through the one failure guard, with the
// control as the handler's argument.
template <class Part>
void onClick(QAbstractButton* button, Part* part, void (Part::*handler)(QObject*))
{
    QObject::connect(button, &QAbstractButton::clicked, button,
                     guarded(button, [part, button, handler] { (part->*handler)(button); }));
}

template <class Part>
void onChosen(QAbstractButton* radioButton, Part* part, void (Part::*handler)(QObject*))
{
    QObject::connect(radioButton, &QAbstractButton::toggled, radioButton,
                     [run = guarded(radioButton, [part, radioButton, handler] { (part->*handler)(radioButton); })](bool chosen) {
                         if (chosen)
                             run();
                     });
}
