#pragma once

#include <QList>
#include <QString>

#include <algorithm>
#include <optional>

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

    // Moves the cursor; with keepAnchor the selection stretches from the anchor to it. A move
    // ends the undo step being made: what is typed next is a step of its own.
    void moveCursor(qsizetype position, bool keepAnchor = false);
    // Sets the selection, as a program does: it leaves the undo step being made open.
    void select(qsizetype anchor, qsizetype cursor);
    void selectAll();
    void selectWordAt(qsizetype position);

    // Typing, or text put in by a program, over the selection.
    void type(const QString &text) { insert(text); }
    void insert(const QString &text);
    // A paste: an undo step of its own.
    void paste(const QString &text);
    // What an input method sends: it removes the selection when it brings input, replaces
    // `replacementLength` code units from `replacementStart` code units after the cursor by
    // `commit`, or, with nothing to commit, leaves the cursor where that replacement leaves it,
    // as a line edit does. A replacement that runs past the end of the text removes nothing.
    void inputMethodCommit(bool bringsInput, qsizetype replacementStart, qsizetype replacementLength,
                           const QString &commit);
    // Moves the selected text to a position outside it, in one undo step; it stays selected.
    void moveSelectionTo(qsizetype position);
    // The selection, or else the character after the cursor.
    void deleteForward();
    // The selection, or else the code point before the cursor, so that an accent typed
    // after its letter goes alone.
    void deleteBackward();
    void removeSelection();

    // Undo steps are made as a line edit makes them: a run of typing, of Backspace or of
    // Delete is one step, and so is the removal of a selection with what is typed or deleted
    // right after it; a step ends where the cursor is moved, at a paste, and where one kind of
    // run follows another. Undoing a step puts the cursor where the step began (and the
    // selection it removed back); redoing it puts the cursor where the next step began.
    bool undo();
    bool redo();
    bool canUndo() const { return !undoSteps.isEmpty(); }
    bool canRedo() const { return !redoSteps.isEmpty(); }
    // The range the last change of the text (an edit, an undo or a redo) replaced: where it
    // starts, how long it was before and how long it is now.
    struct Range {
        qsizetype position = 0;
        qsizetype removed = 0;
        qsizetype inserted = 0;
    };
    Range lastChange() const { return changed; }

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

    // A cursor and an anchor.
    struct Mark {
        qsizetype cursor = 0;
        qsizetype anchor = 0;
    };

    // What a step's last change was; runs of different kinds are steps of their own, but a
    // removed selection joins what follows it.
    enum class Kind { Selection, Insertion, Backspace, Deletion, Move };

    // One step, kept as what it replaced where, so that a step costs what it changed, not a
    // copy of the whole text; with where undoing it puts the cursor and selection, where its
    // last change left them, and, when it began after a move, where the cursor stood then:
    // redoing the step before it goes there.
    struct Step {
        qsizetype position = 0;
        QString removed;
        QString inserted;
        Kind kind = Kind::Insertion;
        Mark undone;
        Mark done;
        bool separated = false;
        Mark separator;
    };

    void change(Kind kind, qsizetype start, qsizetype end, const QString &text, Mark undone, Mark separator);
    void merge(Step &step, qsizetype start, qsizetype end, const QString &text) const;
    void insertAtCursor(const QString &text);
    void place(Mark mark);
    void forgetOldSteps();
    void replaceText(qsizetype position, qsizetype length, const QString &text);

    State current;
    QList<Step> undoSteps;
    QList<Step> redoSteps;
    qsizetype keptUnits = 0; // code units the undo steps hold
    bool separate = false; // the cursor moved: the next change begins a step of its own
    std::optional<Mark> topSeparator; // the step undone or redone last began after a move, from here
    Range changed;
};
