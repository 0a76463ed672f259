/*
 * Turns entry text into held numbers and held numbers into captions, both under the regional
 * settings current at the call.
 */
#include "page_support.h"

#include <QLabel>
#include <QLineEdit>

#include "accessibility.h"
#include "look.h"
#include "numeric.h"
#include "regional_settings.h"

float heldEntry(const QLineEdit* field)
{
    return zetrix::hold(zetrix::enterNumber(field->text().toStdU16String(), regionalSettings::current()));
}

void showHeld(QLabel* label, float value)
{
    setCaption(label, QString::fromStdU16String(zetrix::displayFormat(value, regionalSettings::current())));
}

void setCaption(QLabel* label, const QString& caption)
{
    // Set before the text, so a caption that resembles markup is shown literally.
    label->setTextFormat(Qt::PlainText);
    label->setText(caption);
    look::fitLabel(label);
    captionChanged(label);
}
