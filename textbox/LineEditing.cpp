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
    current.anchor = std::clamp<qsizetype>(anchor, 0, size);
    current.cursor = std::clamp<qsizetype>(cursor, 0, size);
    typing = false;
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
    typing = false;
}

void LineEditing::deleteForward()
{
    if (!hasSelection())
        current.anchor = nextCharacter(current.cursor);
    replaceSelection(QString(), false);
}

void LineEditing::deleteBackward()
{
    if (!hasSelection())
        current.anchor = PreviousCodePoint(current.text, current.cursor);
    replaceSelection(QString(), false);
}

void LineEditing::replaceSelection(const QString &text, bool joinTyping)
{
    if (!hasSelection() && text.isEmpty())
        return;
    rememberForUndo(joinTyping && !hasSelection());
    const qsizetype start = selectionStart();
    current.text.replace(start, selectionEnd() - start, text);
    current.cursor = current.anchor = start + text.size();
    typing = joinTyping;
}

void LineEditing::rememberForUndo(bool joinTyping)
{
    redoSteps.clear();
    if (joinTyping && typing)
        return;
    undoSteps.append(current);
    if (undoSteps.size() > undoDepth)
        undoSteps.removeFirst();
}

bool LineEditing::undo()
{
    if (undoSteps.isEmpty())
        return false;
    redoSteps.append(std::exchange(current, undoSteps.takeLast()));
    typing = false;
    return true;
}

bool LineEditing::redo()
{
    if (redoSteps.isEmpty())
        return false;
    undoSteps.append(std::exchange(current, redoSteps.takeLast()));
    typing = false;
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
