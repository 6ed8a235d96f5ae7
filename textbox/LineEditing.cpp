#include "LineEditing.h"

#include "Graphemes.h"

#include <utility>

namespace {

// Undo steps kept; each holds only the text it removed and inserted.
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
    const QString replacement = forward ? passed + moved : moved + passed;
    record(from, to, replacement, false);
    current.text.replace(from, to - from, replacement);
    current.anchor = forward ? position - moved.size() : position;
    current.cursor = current.anchor + moved.size();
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
    record(start, end, text, joinTyping && !hasSelection());
    current.text.replace(start, end - start, text);
    current.cursor = current.anchor = start + text.size();
    stepDone(joinTyping);
}

// Keeps the replacement of start..end by text as an undo step, before it is made. Typing that
// joins the step before it goes on from where that step's typing ended, at the cursor, so the
// step's inserted text grows by it.
void LineEditing::record(qsizetype start, qsizetype end, const QString &text, bool joinTyping)
{
    redoSteps.clear();
    if (joinTyping && typing) {
        undoSteps.last().inserted += text;
        return;
    }
    undoSteps.append({start, current.text.mid(start, end - start), text, current.cursor, current.anchor});
    if (undoSteps.size() > undoDepth)
        undoSteps.removeFirst();
}

// The step ends with the cursor and selection where redoing it puts them back.
void LineEditing::stepDone(bool joinTyping)
{
    undoSteps.last().cursorAfter = current.cursor;
    undoSteps.last().anchorAfter = current.anchor;
    typing = joinTyping;
}

// Takes back (or makes again) the last step of `from` and keeps it as the last of `to`.
bool LineEditing::step(QList<Step> &from, QList<Step> &to, bool redoing)
{
    if (from.isEmpty())
        return false;
    Step taken = from.takeLast();
    const QString &put = redoing ? taken.inserted : taken.removed;
    const qsizetype replaced = (redoing ? taken.removed : taken.inserted).size();
    current.text.replace(taken.position, replaced, put);
    current.cursor = redoing ? taken.cursorAfter : taken.cursorBefore;
    current.anchor = redoing ? taken.anchorAfter : taken.anchorBefore;
    to.append(std::move(taken));
    typing = false;
    return true;
}

bool LineEditing::undo()
{
    return step(undoSteps, redoSteps, false);
}

bool LineEditing::redo()
{
    return step(redoSteps, undoSteps, true);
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
