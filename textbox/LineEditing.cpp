#include "LineEditing.h"

#include "Graphemes.h"

#include <utility>

namespace {

// Undo steps kept; with megabyte texts each may hold a copy of its own.
constexpr qsizetype undoDepth = 100;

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
    typing = false;
}

void LineEditing::moveCursor(qsizetype position, bool keepAnchor)
{
    select(keepAnchor ? current.anchor : position, position);
}

void LineEditing::select(qsizetype anchor, qsizetype cursor)
{
    const qsizetype size = current.text.size();
    anchor = std::clamp<qsizetype>(anchor, 0, size);
    cursor = std::clamp<qsizetype>(cursor, 0, size);
    if (anchor != current.anchor || cursor != current.cursor)
        typing = false; // what is typed next is a step of its own, unless nothing moved (a click where the cursor is)
    current.anchor = anchor;
    current.cursor = cursor;
}

void LineEditing::selectWordAt(qsizetype position)
{
    const QString &text = current.text;
    if (text.isEmpty())
        return;
    position = std::clamp<qsizetype>(position, 0, text.size() - 1);
    const CharacterKind kind = kindOf(text[position]);
    qsizetype start = position;
    while (start > 0 && kindOf(text[start - 1]) == kind)
        --start;
    qsizetype end = position + 1;
    while (end < text.size() && kindOf(text[end]) == kind)
        ++end;
    select(start, end);
}

void LineEditing::type(const QString &text)
{
    replaceSelection(text, true);
}

void LineEditing::typeOver(qsizetype start, qsizetype end, const QString &text)
{
    if (start == end && text.isEmpty())
        return;
    select(end, start);
    replace(start, end, text, true);
}

void LineEditing::insert(const QString &text)
{
    replaceSelection(text, false);
}

void LineEditing::moveSelectionTo(qsizetype position)
{
    const qsizetype start = selectionStart();
    const qsizetype end = selectionEnd();
    if (start == end || (position >= start && position <= end))
        return;
    rememberForUndo(false);
    const QString moved = selectedText();
    current.text.remove(start, end - start);
    if (position > end)
        position -= moved.size();
    current.text.insert(position, moved);
    current.anchor = position;
    current.cursor = position + moved.size();
    stepDone(false);
}

void LineEditing::deleteForward()
{
    if (hasSelection())
        replaceSelection(QString(), false);
    else
        replace(current.cursor, nextCharacter(current.cursor), QString(), false);
}

void LineEditing::deleteBackward()
{
    if (hasSelection())
        replaceSelection(QString(), false);
    else
        replace(PreviousCodePoint(current.text, current.cursor), current.cursor, QString(), false);
}

void LineEditing::replaceSelection(const QString &text, bool joinTyping)
{
    replace(selectionStart(), selectionEnd(), text, joinTyping);
}

void LineEditing::replace(qsizetype start, qsizetype end, const QString &text, bool joinTyping)
{
    if (start == end && text.isEmpty())
        return;
    rememberForUndo(joinTyping && !hasSelection());
    current.text.replace(start, end - start, text);
    current.cursor = current.anchor = start + text.size();
    stepDone(joinTyping);
}

void LineEditing::rememberForUndo(bool joinTyping)
{
    redoSteps.clear();
    if (joinTyping && typing)
        return;
    undoSteps.append({current, 0, 0});
    if (undoSteps.size() > undoDepth)
        undoSteps.removeFirst();
}

// The step ends with the cursor and selection where redoing it puts them back.
void LineEditing::stepDone(bool joinTyping)
{
    undoSteps.last().cursor = current.cursor;
    undoSteps.last().anchor = current.anchor;
    typing = joinTyping;
}

// Goes to the state of the last step of `from`, and keeps the state it leaves as the last of
// `to`, with the cursor and selection that step had given it.
bool LineEditing::step(QList<Step> &from, QList<Step> &to)
{
    if (from.isEmpty())
        return false;
    const Step taken = from.takeLast();
    State left = std::exchange(current, taken.state);
    left.cursor = taken.cursor;
    left.anchor = taken.anchor;
    to.append({std::move(left), current.cursor, current.anchor});
    typing = false;
    return true;
}

bool LineEditing::undo()
{
    return step(undoSteps, redoSteps);
}

bool LineEditing::redo()
{
    return step(redoSteps, undoSteps);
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
