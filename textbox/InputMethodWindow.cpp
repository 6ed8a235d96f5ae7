#include "InputMethodWindow.h"

#include "Graphemes.h"

InputMethodWindow::InputMethodWindow(const QString &line, qsizetype cursor, qsizetype anchor)
    : line(line)
    , lineCursor(cursor)
    , lineAnchor(anchor)
    , to(line.size())
{
    if (line.size() <= Bound)
        return;
    const qsizetype half = Bound / 2;
    from = std::max<qsizetype>(cursor - half, 0);
    to = std::min(cursor + half, line.size());
    if (from > 0)
        from = std::min(NextGraphemeBoundary(line, PreviousGraphemeBoundary(line, from)), cursor);
    if (to < line.size())
        to = std::max(PreviousGraphemeBoundary(line, NextGraphemeBoundary(line, to)), cursor);
}

// QWidgetLineControl::processInputMethodEvent over the window's text, step by step, then the
// positions it leaves counted in the line. The box stops a start past the end at the end, where
// a line edit pads its text with blanks up to it, and never leaves the cursor or the anchor
// between the halves of a surrogate pair.
InputMethodEdit InputMethodWindow::edit(const InputMethodInput &input, const QString &composition) const
{
    const QString &commit = input.commit;
    const qsizetype replacementLength = input.replacementLength;
    QString text = this->text();
    qsizetype cursor = this->cursor();
    qsizetype anchor = this->anchor();
    // Where the window's first position stands in the line: its start, or the start of a
    // selection taken away from before it, where all that the input method was shown of the
    // selection has gone.
    qsizetype origin = from;
    InputMethodEdit edit;
    // isGettingInput ... removeSelectedText();
    const bool gettingInput = !commit.isEmpty() || input.preedit != composition || replacementLength > 0;
    edit.removesSelection = gettingInput && lineCursor != lineAnchor;
    if (edit.removesSelection) {
        const qsizetype start = std::min(cursor, anchor);
        text.remove(start, std::max(cursor, anchor) - start);
        origin = std::min(lineCursor, lineAnchor) - start;
        cursor = anchor = start;
    }
    // A selection an event that brings no input leaves where it is, perhaps outside the window.
    bool selectionKept = lineCursor != lineAnchor && !edit.removesSelection && replacementLength == 0;
    // A position the input method counts, placed in the window's text as it stands.
    const auto placed = [&](qsizetype position) {
        return CodePointStart(text, std::clamp<qsizetype>(position, 0, text.size()));
    };
    // int c = m_cursor; ...
    qsizetype c = cursor;
    if (input.replacementStart <= 0)
        c += commit.size() - std::min(-input.replacementStart, replacementLength);
    // m_cursor += event->replacementStart(); if (m_cursor < 0) m_cursor = 0;
    cursor = std::clamp<qsizetype>(cursor + input.replacementStart, 0, text.size());
    edit.at = origin + cursor;
    // m_selstart = m_cursor; m_selend = m_selstart + event->replacementLength(); removeSelectedText();
    if (replacementLength > 0 && cursor + replacementLength <= text.size()) {
        text.remove(cursor, replacementLength);
        edit.replaced = replacementLength;
    }
    // internalInsert(event->commitString()), or m_cursor = qBound(0, c, m_text.size());
    if (!commit.isEmpty()) {
        text.insert(cursor, commit);
        cursor += commit.size();
    } else {
        cursor = placed(c);
    }
    anchor = cursor;
    // The Selection attributes: m_cursor = qBound(0, a.start + a.length, m_text.size()); ...
    for (const auto &[start, length] : input.selections) {
        cursor = placed(start + length);
        anchor = length != 0 ? placed(start) : cursor;
        selectionKept = false;
    }
    edit.cursor = origin + cursor;
    edit.anchor = selectionKept ? lineAnchor : origin + anchor;
    return edit;
}
