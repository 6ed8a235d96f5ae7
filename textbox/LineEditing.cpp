#include "LineEditing.h"

#include "Graphemes.h"

#include <utility>

namespace {

// Code units of removed and inserted text the undo history keeps, the oldest steps going first
// beyond it (the last one stays, however large): 32 MiB, where a line edit keeps 16 bytes for
// every code unit it ever changed.
constexpr qsizetype undoBudget = 16 * 1024 * 1024;

// Word moves see three kinds of character: blanks, the punctuation that separates words in
// code, and everything else, which makes up words.
enum class CharacterKind { Blank, Separator, Word };

CharacterKind kindOf(QChar c)
{
    if (c.isSpace())
        return CharacterKind::Blank;
    switch (c.unicode()) {
    case u'.': case u',': case u'?': case u'!': case u'@': case u'#': case u'$': case u':':
    case u';': case u'-': case u'<': case u'>': case u'[': case u']': case u'(': case u')':
    case u'{': case u'}': case u'=': case u'/': case u'+': case u'%': case u'&': case u'^':
    case u'*': case u'\'': case u'"': case u'`': case u'~': case u'|': case u'\\':
        return CharacterKind::Separator;
    default:
        return CharacterKind::Word;
    }
}

} // namespace

QString LineEditing::selectedText() const
{
    return current.text.mid(selectionStart(), selectionEnd() - selectionStart());
}

// As QWidgetLineControl::internalSetText: the history is forgotten, and the text is told as
// one replacement of the whole, unless it stays the same.
void LineEditing::setText(const QString &text)
{
    if (text != current.text)
        replacements.append({0, current.text, text});
    current = {text, text.size(), text.size()};
    history.clear();
    undoState = 0;
    keptUnits = 0;
    separator = false;
}

void LineEditing::moveCursor(qsizetype position, bool keepAnchor)
{
    if (std::clamp<qsizetype>(position, 0, current.text.size()) != current.cursor)
        separate();
    select(keepAnchor ? current.anchor : position, position);
}

void LineEditing::select(qsizetype anchor, qsizetype cursor)
{
    const qsizetype size = current.text.size();
    current.anchor = std::clamp<qsizetype>(anchor, 0, size);
    current.cursor = std::clamp<qsizetype>(cursor, 0, size);
}

void LineEditing::selectAll()
{
    current.anchor = current.cursor = 0;
    moveCursor(current.text.size(), true);
}

// The word a double click at the position picks, as a line edit picks it: the word that ends
// at the position or runs across it, with what follows it up to the next word but blanks,
// and the cursor at its end.
void LineEditing::selectWordAt(qsizetype position)
{
    const QString &text = current.text;
    position = std::clamp<qsizetype>(position, 0, text.size());
    const qsizetype start = previousWord(std::min(position + 1, text.size()));
    qsizetype end = nextWord(start);
    while (end > position && text[end - 1].isSpace())
        --end;
    moveCursor(start);
    moveCursor(end, true);
}

void LineEditing::insert(const QString &text)
{
    removeSelectedText();
    internalInsert(text);
}

void LineEditing::paste(const QString &text)
{
    if (text.isEmpty() && !hasSelection())
        return;
    separate();
    insert(text);
    separate();
}

void LineEditing::clear()
{
    current.anchor = 0;
    current.cursor = current.text.size();
    removeSelectedText();
    separate();
}

// Kept as one replacement of the stretch from the selection to the position, where the moved
// text and what it passes change places.
void LineEditing::moveSelectionTo(qsizetype position)
{
    const qsizetype start = selectionStart();
    const qsizetype end = selectionEnd();
    if (start == end || (position >= start && position <= end))
        return;
    const QString moved = selectedText();
    const bool forward = position > end;
    const qsizetype from = forward ? start : position;
    const qsizetype to = forward ? position : end;
    const QString passed = forward ? current.text.mid(end, position - end) : current.text.mid(position, start - position);
    const qsizetype anchor = forward ? position - moved.size() : position;
    separate();
    addCommand({CommandType::Move, from, current.text.mid(from, to - from), forward ? passed + moved : moved + passed,
                {current.cursor, current.anchor}, {anchor + moved.size(), anchor}});
    separate();
}

void LineEditing::deleteForward()
{
    if (hasSelection())
        removeSelectedText();
    else
        internalDelete(false);
}

void LineEditing::deleteBackward()
{
    if (hasSelection())
        removeSelectedText();
    else
        internalDelete(true);
}

// A selection removed begins a step of its own, which what follows it joins; undoing it
// selects the text again as it was selected.
void LineEditing::removeSelectedText()
{
    if (!hasSelection())
        return;
    const qsizetype start = selectionStart();
    const qsizetype end = selectionEnd();
    separate();
    addCommand({CommandType::RemoveSelection, start, current.text.mid(start, end - start), {},
                {current.cursor, current.anchor}, {start, start}});
}

void LineEditing::internalInsert(const QString &text)
{
    if (text.isEmpty())
        return;
    const qsizetype at = current.cursor;
    addCommand({CommandType::Insert, at, {}, text, {at, at}, {at + text.size(), at + text.size()}});
}

// Backspace takes the code point before the cursor, Delete the character after it.
void LineEditing::internalDelete(bool wasBackspace)
{
    const qsizetype cursor = current.cursor;
    if (wasBackspace ? cursor == 0 : cursor == current.text.size())
        return;
    const qsizetype start = wasBackspace ? PreviousCodePoint(current.text, cursor) : cursor;
    const qsizetype end = wasBackspace ? cursor : nextCharacter(cursor);
    addCommand({wasBackspace ? CommandType::Remove : CommandType::Delete, start, current.text.mid(start, end - start),
                {}, {cursor, cursor}, {start, start}});
}

// As QWidgetLineControl::addCommand: forgets what could be redone, puts a separator first
// where a step ends, then keeps the command and makes its change. A command that follows on
// from the last of the same kind in the text joins it.
void LineEditing::addCommand(Command command)
{
    for (qsizetype i = undoState; i < history.size(); ++i)
        keptUnits -= history[i].removed.size() + history[i].inserted.size();
    history.resize(undoState);
    if (separator && undoState > 0 && history.last().type != CommandType::Separator) {
        // Where the line control's cursor stands as it adds the command: one code unit into
        // text put in, at the start of what Backspace takes. A redo that stops here has not put
        // that text back, so the mark falls in whatever text stands there then, and place()
        // keeps it off the halves of a pair.
        Mark standing = command.type == CommandType::Remove ? command.after : command.before;
        if (command.type == CommandType::Insert)
            standing.cursor = standing.anchor = command.position + 1;
        history.append({CommandType::Separator, 0, {}, {}, standing, standing});
    }
    separator = false;
    replaceText(command.position, command.removed, command.inserted);
    place(command.after);
    keptUnits += command.removed.size() + command.inserted.size();
    Command *last = history.isEmpty() ? nullptr : &history.last();
    if (last && last->type == command.type && command.type == CommandType::Insert
        && command.position == last->position + last->inserted.size()) {
        last->inserted += command.inserted;
        last->after = command.after;
    } else if (last && last->type == command.type && command.type == CommandType::Remove
               && command.position + command.removed.size() == last->position) {
        last->removed.prepend(command.removed);
        last->position = command.position;
        last->after = command.after;
    } else if (last && last->type == command.type && command.type == CommandType::Delete
               && command.position == last->position) {
        last->removed += command.removed;
    } else {
        history.append(std::move(command));
    }
    undoState = history.size();
    forgetOldCommands();
}

void LineEditing::replaceText(qsizetype position, const QString &removed, const QString &inserted)
{
    current.text.replace(position, removed.size(), inserted);
    replacements.append({position, removed, inserted});
}

// The oldest steps go first, each whole, the last one always stays.
void LineEditing::forgetOldCommands()
{
    qsizetype lastStep = undoState - 1;
    while (!beginsStep(lastStep))
        --lastStep;
    while (keptUnits > undoBudget && lastStep > 0) {
        qsizetype firstStepEnd = 1;
        while (!beginsStep(firstStepEnd))
            ++firstStepEnd;
        for (qsizetype i = 0; i < firstStepEnd; ++i)
            keptUnits -= history[i].removed.size() + history[i].inserted.size();
        history.remove(0, firstStepEnd);
        undoState -= firstStepEnd;
        lastStep -= firstStepEnd;
    }
    while (undoState > 0 && history.first().type == CommandType::Separator) {
        history.removeFirst();
        --undoState;
    }
}

// Where undoing stops: after a command that a separator or a run of another kind comes
// before; a removed selection or a moved one begins a step only after a separator.
bool LineEditing::beginsStep(qsizetype index) const
{
    if (index == 0)
        return true;
    const CommandType type = history[index].type;
    const CommandType before = history[index - 1].type;
    return before != type && isRun(before) && (isRun(type) || before == CommandType::Separator);
}

// A mark inside the text, and never between the halves of a surrogate pair: a separator's
// mark, one code unit into what the next step put in, may fall inside a pair that stands there
// when a redo stops before that step puts its text back.
void LineEditing::place(Mark mark)
{
    const auto inText = [&](qsizetype position) {
        return CodePointStart(current.text, std::clamp<qsizetype>(position, 0, current.text.size()));
    };
    current.cursor = inText(mark.cursor);
    current.anchor = inText(mark.anchor);
}

// As QWidgetLineControl::internalUndo: back over the commands of the last step, which ends
// where a separator or a run of another kind comes before it; a removed selection or a moved
// one ends only at a separator.
bool LineEditing::undo()
{
    if (!canUndo())
        return false;
    while (undoState > 0) {
        const Command &command = history[--undoState];
        if (command.type == CommandType::Separator)
            continue;
        replaceText(command.position, command.inserted, command.removed);
        place(command.before);
        if (beginsStep(undoState))
            break;
    }
    return true;
}

// As QWidgetLineControl::internalRedo: on over the commands of the next step and the
// separator after it, so that the cursor goes where the step after it began.
bool LineEditing::redo()
{
    if (!canRedo())
        return false;
    while (undoState < history.size()) {
        const Command &command = history[undoState++];
        if (command.type != CommandType::Separator)
            replaceText(command.position, command.removed, command.inserted);
        place(command.after);
        if (undoState < history.size()) {
            const CommandType next = history[undoState].type;
            if (next != command.type && isRun(command.type) && next != CommandType::Separator
                && (isRun(next) || command.type == CommandType::Separator))
                break;
        }
    }
    return true;
}

qsizetype LineEditing::nextCharacter(qsizetype position) const
{
    return NextGraphemeBoundary(current.text, position);
}

qsizetype LineEditing::previousCharacter(qsizetype position) const
{
    return PreviousGraphemeBoundary(current.text, position);
}

// On over the word or the run of separators at the position, then over the blanks after it.
qsizetype LineEditing::nextWord(qsizetype position) const
{
    const QString &text = current.text;
    const qsizetype size = text.size();
    if (position < size && kindOf(text[position]) != CharacterKind::Blank) {
        const CharacterKind kind = kindOf(text[position]);
        while (position < size && kindOf(text[position]) == kind)
            ++position;
    }
    while (position < size && kindOf(text[position]) == CharacterKind::Blank)
        ++position;
    return position;
}

// Back over the blanks before the position, then to the start of the word or separators there.
qsizetype LineEditing::previousWord(qsizetype position) const
{
    const QString &text = current.text;
    while (position > 0 && kindOf(text[position - 1]) == CharacterKind::Blank)
        --position;
    if (position > 0) {
        const CharacterKind kind = kindOf(text[position - 1]);
        while (position > 0 && kindOf(text[position - 1]) == kind)
            --position;
    }
    return position;
}
