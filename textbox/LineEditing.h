#pragma once

#include <QList>
#include <QString>

#include <algorithm>
#include <utility>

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

    // Typing, or text put in by a program, over the selection (QWidgetLineControl::insert).
    void type(const QString &text) { insert(text); }
    void insert(const QString &text);
    // A paste: an undo step of its own.
    void paste(const QString &text);
    // Moves the selected text to a position outside it, in one undo step; it stays selected.
    void moveSelectionTo(qsizetype position);
    // The selection, or else the character after the cursor (QWidgetLineControl::del).
    void deleteForward();
    // The selection, or else the code point before the cursor, so that an accent typed
    // after its letter goes alone (QWidgetLineControl::backspace).
    void deleteBackward();
    // QWidgetLineControl::removeSelectedText.
    void removeSelectedText();

    // Empties the text as a step of its own, which what follows does not join
    // (QWidgetLineControl::clear).
    void clear();
    // Ends the undo step being made: what changes the text next begins another
    // (QWidgetLineControl::separate).
    void separate() { separator = true; }

    // Undo steps are made as a line edit makes them: a run of typing, of Backspace or of
    // Delete is one step, and so is the removal of a selection with what is typed or deleted
    // right after it; a step ends where the cursor is moved, at a paste, and where one kind of
    // run follows another. Undoing a step puts the cursor where the step began (and the
    // selection it removed back); redoing it puts the cursor where the next step began.
    bool undo();
    bool redo();
    bool canUndo() const { return undoState > 0; }
    bool canRedo() const { return undoState < history.size(); }

    // One change of the text: at `position`, `removed` gave way to `inserted`.
    struct Replacement {
        qsizetype position = 0;
        QString removed;
        QString inserted;
    };
    // The replacements made since they were last taken, in the order they were made: what a
    // line edit tells screen readers as it makes them.
    QList<Replacement> takeReplacements() { return std::exchange(replacements, {}); }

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

    // The kinds of QWidgetLineControl::Command, the runs (a separator, typing, Backspace,
    // Delete) before the others (a removed selection with the selection it restores, which
    // the line control keeps as SetSelection and RemoveSelection commands, and a selection
    // moved by dragging it).
    enum class CommandType { Separator, Insert, Remove, Delete, RemoveSelection, Move };

    // An entry of the history: a separator between two steps, where the cursor and selection
    // stood when the next step began, or a replacement of `removed` by `inserted` at
    // `position`, with where undoing it puts the cursor and selection (`before`) and where
    // redoing it puts them (`after`). Where the line control keeps a command for each
    // character, a run of them that follows on in the text is one entry here, so that a step
    // costs what it changed.
    struct Command {
        CommandType type = CommandType::Separator;
        qsizetype position = 0;
        QString removed;
        QString inserted;
        Mark before;
        Mark after;
    };

    // QWidgetLineControl's internalInsert and internalDelete, the latter for a whole code
    // point or cluster at once.
    void internalInsert(const QString &text);
    void internalDelete(bool wasBackspace);
    void addCommand(Command command);
    static bool isRun(CommandType type) { return type < CommandType::RemoveSelection; }
    bool beginsStep(qsizetype index) const;
    void replaceText(qsizetype position, const QString &removed, const QString &inserted);
    void place(Mark mark);
    void forgetOldCommands();

    State current;
    QList<Command> history;
    qsizetype undoState = 0; // the commands before it are done, those from it undone
    bool separator = false; // the next command begins a step of its own
    qsizetype keptUnits = 0; // code units the history holds
    QList<Replacement> replacements;
};
