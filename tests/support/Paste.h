#pragma once
// A paste as a user makes it: into the box with the focus, over all of its text.

#include "textbox/TextBox.h"

#include <QClipboard>
#include <QGuiApplication>

inline void PasteInto(TextBox *box, const QString &text)
{
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QGuiApplication::clipboard()->setText(text);
    box->paste();
}
