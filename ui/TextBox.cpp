/*
 * Turns a line edit's events into signals for the form.
 */
#include "TextBox.h"

#include <QKeyEvent>

#include <limits>

TextBox::TextBox(QWidget *parent)
    : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this, &TextBox::Change);
}

void TextBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    emit GotFocus();
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    // Emitted first, so handlers still see the text from before this key.
    emit KeyDown(event->key(), event->modifiers());
    QLineEdit::keyPressEvent(event);
}
