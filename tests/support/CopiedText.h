#pragma once
// What a user gets on the clipboard from a selection of a multi-line box.

#include "ui/MultiLineTextBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextCursor>

// The text copied from document position `from` to `to`; an empty selection copies nothing.
inline QString CopiedText(MultiLineTextBox *box, int from, int to)
{
    if (from == to)
        return {};
    QTextCursor cursor(box->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    box->copy();
    return QGuiApplication::clipboard()->text();
}

// The last position of the box's document, after its last character.
inline int EndPosition(const MultiLineTextBox *box)
{
    return box->document()->characterCount() - 1;
}
