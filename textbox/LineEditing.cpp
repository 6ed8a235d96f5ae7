#include "LineEditing.h"

#include "Graphemes.h"

#include <utility>

namespace {

// Code units of removed and inserted text the undo steps keep, the oldest steps going first
// beyond it (the last one stays, however large): 32 MiB, where a line edit keeps 16 bytes for
// every code unit it ever changed.
constexpr qsizetype undoBudget = 16 * 1024 * 1024;

// The position after the code point that starts at `position`.
qsizetype afterCodePoint(const QString &text, qsizetype position)
{
    return position + 1 < text.size() && text[position].isHighSurrogate() && text[position + 1].isLowSurrogate()
               ? position + 2
               : position + 1;
}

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

void LineEditing::setText(const QString &text)
{
    current = {text, text.size(), text.size()};
    undoSteps.clear();
    redoSteps.clear();
    keptUnits = 0;
    separate = false;
    topSeparator.reset();
}

void LineEditing::moveCursor(qsizetype position, bool keepAnchor)
{
    if (std::clamp<qsizetype>(position, 0, current.text.size()) != current.cursor)
        separate = true;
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
    removeSelection();
    insertAtCursor(text);
}

void LineEditing::paste(const QString &text)
{
    if (text.isEmpty() && !hasSelection())
        return;
    separate = true;
    insert(text);
    separate = true;
}

void LineEditing::inputMethodCommit(bool bringsInput, qsizetype replacementStart, qsizetype replacementLength,
                                    const QString &commit)
{
    if (bringsInput)
        removeSelection();
    const qsizetype size = current.text.size();
    qsizetype after = current.cursor;
    if (replacementStart <= 0)
        after += commit.size() - std::min(-replacementStart, replacementLength);
    // A line edit puts a start past the end of the text there, padded with blanks.
    const qsizetype start = std::clamp<qsizetype>(current.cursor + replacementStart, 0, size);
    if (replacementLength != 0) // in a line edit the range takes the selection's place
        current.cursor = current.anchor = start;
    if (replacementLength > 0 && start + replacementLength <= size) {
        current.anchor = start + replacementLength;
        removeSelection();
    }
    if (!commit.isEmpty()) {
        current.cursor = current.anchor = start;
        insertAtCursor(commit);
        return;
    }
    after = std::clamp<qsizetype>(after, 0, current.text.size());
    if (after > 0 && after < current.text.size() && current.text[after].isLowSurrogate()
        && current.text[after - 1].isHighSurrogate())
        --after; // not between the halves of a pair
    if (!hasSelection())
        current.anchor = after;
    current.cursor = after;
}

// Stored as one replacement of the stretch from the selection to the position, where the
// moved text and what it passes change places.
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
    const Mark before {current.cursor, current.anchor};
    separate = true;
    change(Kind::Move, from, to, forward ? passed + moved : moved + passed, before, before);
    current.anchor = forward ? position - moved.size() : position;
    current.cursor = current.anchor + moved.size();
    undoSteps.last().done = {current.cursor, current.anchor};
    separate = true;
}

void LineEditing::deleteForward()
{
    if (hasSelection())
        return removeSelection();
    const qsizetype cursor = current.cursor;
    if (cursor == current.text.size())
        return;
    change(Kind::Deletion, cursor, nextCharacter(cursor), QString(), {cursor, cursor}, {cursor, cursor});
    undoSteps.last().done = {cursor, cursor};
}

void LineEditing::deleteBackward()
{
    if (hasSelection())
        return removeSelection();
    const qsizetype cursor = current.cursor;
    if (cursor == 0)
        return;
    const qsizetype start = PreviousCodePoint(current.text, cursor);
    change(Kind::Backspace, start, cursor, QString(), {cursor, cursor}, {start, start});
    current.cursor = current.anchor = start;
    undoSteps.last().done = {start, start};
}

void LineEditing::removeSelection()
{
    if (!hasSelection())
        return;
    const qsizetype start = selectionStart();
    const Mark before {current.cursor, current.anchor};
    separate = true;
    change(Kind::Selection, start, selectionEnd(), QString(), before, before);
    current.cursor = current.anchor = start;
    undoSteps.last().done = {start, start};
}

void LineEditing::insertAtCursor(const QString &text)
{
    if (text.isEmpty())
        return;
    const qsizetype at = current.cursor;
    // A line edit keeps the cursor one code unit into the text it puts in, here one code point.
    const qsizetype into = at + afterCodePoint(text, 0);
    change(Kind::Insertion, at, at, text, {at, at}, {into, into});
    current.cursor = current.anchor = at + text.size();
    undoSteps.last().done = {current.cursor, current.cursor};
}

// Makes a change of the text and keeps it in the undo step being made, or in a new one: after
// a move (`separator` is where the cursor stands then, for a redo of the step before), or
// where a run of another kind begins. `undone` is where undoing a new step puts the cursor.
void LineEditing::change(Kind kind, qsizetype start, qsizetype end, const QString &text, Mark undone, Mark separator)
{
    redoSteps.clear();
    const bool separated = topSeparator || (separate && !undoSteps.isEmpty());
    if (separated && !topSeparator)
        topSeparator = separator;
    const bool joins = !separated && !undoSteps.isEmpty()
                       && (kind == Kind::Selection || undoSteps.last().kind == Kind::Selection
                           || undoSteps.last().kind == kind)
                       && kind != Kind::Move && undoSteps.last().kind != Kind::Move;
    if (joins) {
        Step &last = undoSteps.last();
        keptUnits -= last.removed.size() + last.inserted.size();
        merge(last, start, end, text);
        if (kind != Kind::Selection)
            last.kind = kind;
    } else {
        undoSteps.append({start, current.text.mid(start, end - start), text, kind, undone, {}, separated,
                          separated ? *topSeparator : Mark {}});
    }
    keptUnits += undoSteps.last().removed.size() + undoSteps.last().inserted.size();
    separate = false;
    topSeparator.reset();
    replaceText(start, end - start, text);
    forgetOldSteps();
}

// Joins the replacement of start..end by text, in the text as the step left it, to the step:
// the step then replaces the stretch that either touched.
void LineEditing::merge(Step &step, qsizetype start, qsizetype end, const QString &text) const
{
    const QString &now = current.text;
    const qsizetype stepEnd = step.position + step.inserted.size();
    if (start == stepEnd && end == start) { // typing on
        step.inserted += text;
        return;
    }
    if (end == step.position && step.inserted.isEmpty() && text.isEmpty()) { // Backspace on
        step.removed.prepend(now.mid(start, end - start));
        step.position = start;
        return;
    }
    const qsizetype from = std::min(step.position, start);
    const qsizetype to = std::max(stepEnd, end);
    const QString before = now.mid(from, step.position - from) + step.removed + now.mid(stepEnd, to - stepEnd);
    const QString after = now.mid(from, start - from) + text + now.mid(end, to - end);
    step.position = from;
    step.removed = before;
    step.inserted = after;
}

void LineEditing::replaceText(qsizetype position, qsizetype length, const QString &text)
{
    current.text.replace(position, length, text);
    changed = {position, length, text.size()};
}

void LineEditing::forgetOldSteps()
{
    while (keptUnits > undoBudget && undoSteps.size() > 1) {
        const Step first = undoSteps.takeFirst();
        keptUnits -= first.removed.size() + first.inserted.size();
    }
}

void LineEditing::place(Mark mark)
{
    const qsizetype size = current.text.size();
    current.cursor = std::clamp<qsizetype>(mark.cursor, 0, size);
    current.anchor = std::clamp<qsizetype>(mark.anchor, 0, size);
}

bool LineEditing::undo()
{
    if (undoSteps.isEmpty())
        return false;
    Step step = undoSteps.takeLast();
    keptUnits -= step.removed.size() + step.inserted.size();
    replaceText(step.position, step.inserted.size(), step.removed);
    place(step.undone);
    topSeparator.reset();
    if (step.separated)
        topSeparator = step.separator;
    redoSteps.append(std::move(step));
    return true;
}

// Redoing a step that the next one followed after a move goes on to where the cursor stood
// then, as a line edit does.
bool LineEditing::redo()
{
    if (redoSteps.isEmpty())
        return false;
    Step step = redoSteps.takeLast();
    replaceText(step.position, step.removed.size(), step.inserted);
    place(step.done);
    topSeparator.reset();
    if (!redoSteps.isEmpty() && redoSteps.last().separated) {
        topSeparator = redoSteps.last().separator;
        place(*topSeparator);
    }
    keptUnits += step.removed.size() + step.inserted.size();
    undoSteps.append(std::move(step));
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
