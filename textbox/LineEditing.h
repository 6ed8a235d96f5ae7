#pragma once

#include <QList>
#include <QString>

#include <algorithm>

// The text of a single-line box with its cursor, selection and undo history, and the editing
// a user does on them; no widgets. Positions are UTF-16 offsets. Every operation looks only
// at the text near the cursor, so a megabyte line edits as fast as a short one.
class LineEditing
{
public:
    const QString &text() const { return current.text; }
    qsizetype cursor() const { return current.cursor; }
    qsizetype anchor() const { return current.anchor; }
    bool hasSelection() const { return current.cursor != current.anchor; }
    qsizetype selectionStart() const { return std::min(current.cursor, current.anchor); }
    qsizetype selectionEnd() const { return std::max(current.cursor, current.anchor); }
    QString selectedText() const;

    // A new text, as a program sets it: the cursor at its end, the undo history forgotten.
    void setText(const QString &text);

    // Moves the cursor; with keepAnchor the selection stretches from the anchor to it.
    void moveCursor(qsizetype position, bool keepAnchor = false);
    void select(qsizetype anchor, qsizetype cursor);
    void selectAll() { select(0, current.text.size()); }
    void selectWordAt(qsizetype position);

    // Typing: joins the typing just before it into one undo step.
    void type(const QString &text);
    // Typing over a range, as an input method corrects what it typed: a step of its own that,
    // undone, selects what it replaced, cursor first, as in a line edit; with nothing to
    // replace at the cursor, typing that joins the typing just before it.
    void typeOver(qsizetype start, qsizetype end, const QString &text);
    // A paste or anything else put in at once: an undo step of its own.
    void insert(const QString &text);
    // Moves the selected text to a position outside it, in one undo step; it stays selected.
    void moveSelectionTo(qsizetype position);
    // The selection, or else the character after the cursor.
    void deleteForward();
    // The selection, or else the code point before the cursor, so that an accent typed
    // after its letter goes alone.
    void deleteBackward();

    bool undo();
    bool redo();
    bool canUndo() const { return !undoSteps.isEmpty(); }
    bool canRedo() const { return !redoSteps.isEmpty(); }

    // Where the cursor goes one character (grapheme cluster) or one word on, either way.
    qsizetype nextCharacter(qsizetype position) const;
    qsizetype previousCharacter(qsizetype position) const;
    qsizetype nextWord(qsizetype position) const;
    qsizetype previousWord(qsizetype position) const;

private:
    struct State {
        QString text;
        qsizetype cursor = 0;
        qsizetype anchor = 0;
    };

    // One change, kept as what it replaced where, so that a step costs what it changed, not a
    // copy of the whole text; with the cursor and selection before it (where undoing it puts
    // them) and after it (where redoing it puts them, wherever they went afterwards).
    struct Step {
        qsizetype position = 0;
        QString removed;
        QString inserted;
        qsizetype cursorBefore = 0;
        qsizetype anchorBefore = 0;
        qsizetype cursorAfter = 0;
        qsizetype anchorAfter = 0;
    };

    void replaceSelection(const QString &text, bool joinTyping);
    void replace(qsizetype start, qsizetype end, const QString &text, bool joinTyping);
    void record(qsizetype start, qsizetype end, const QString &text, bool joinTyping);
    void stepDone(bool joinTyping);
    bool step(QList<Step> &from, QList<Step> &to, bool redoing);

    State current;
    QList<Step> undoSteps;
    QList<Step> redoSteps;
    bool typing = false; // the last step was typing that more typing at the cursor joins
};
