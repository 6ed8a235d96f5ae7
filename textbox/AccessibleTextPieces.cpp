#include "AccessibleTextPieces.h"

#include "Graphemes.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

struct Piece
{
    qsizetype start;
    qsizetype end;
};

// Characters are the clusters of the text itself, as a line edit's accessible interface finds
// them: CR LF is one, where the box's cursor crosses it as two blanks.
qsizetype nextCharacter(QStringView text, qsizetype position)
{
    return NextGraphemeBoundary(text, position, Clusters::OfText);
}

qsizetype previousCharacter(QStringView text, qsizetype position)
{
    return PreviousGraphemeBoundary(text, position, Clusters::OfText);
}

// The character boundary at `position`, or the one before it inside a character.
qsizetype characterStartAt(QStringView text, qsizetype position)
{
    if (position == 0 || position == text.size())
        return position;
    const qsizetype before = previousCharacter(text, position);
    return nextCharacter(text, before) == position ? position : before;
}

Piece characterPiece(QStringView text, qsizetype offset, PieceSide side)
{
    switch (side) {
    case PieceSide::Before: {
        const qsizetype end = characterStartAt(text, offset);
        return {previousCharacter(text, end), end};
    }
    case PieceSide::At: {
        const qsizetype start = characterStartAt(text, offset);
        return {start, nextCharacter(text, start)};
    }
    case PieceSide::After: {
        const qsizetype start = nextCharacter(text, offset);
        return {start, nextCharacter(text, start)};
    }
    }
    return {offset, offset};
}

// Where a word starts or ends; boundaries inside a run of blanks or punctuation are neither.
bool endsAWord(const QTextBoundaryFinder &finder)
{
    return finder.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem);
}

// Words as Qt's text interface finds them over the whole text, found over WordReach code units on
// either side of the offset, each end of that window on a whole code point.
Piece wordPiece(QStringView text, qsizetype offset, PieceSide side)
{
    const qsizetype from = PreviousCodePoint(text, std::max<qsizetype>(offset - WordReach, 0) + 1);
    qsizetype to = std::min(offset + WordReach, text.size());
    if (to < text.size() && text[to].isLowSurrogate())
        ++to;
    const QStringView window = text.sliced(from, to - from);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, window);
    finder.setPosition(offset - from);
    // Back to the nearest start or end of a word, or to the window's start.
    const auto back = [&] {
        while (!endsAWord(finder) && finder.position() > 0 && finder.toPreviousBoundary() > 0) {
        }
        return from + finder.position();
    };
    // On to the next start or end of a word, or to the window's end.
    const auto forward = [&] {
        while (finder.position() < window.size() && finder.toNextBoundary() < window.size() && !endsAWord(finder)) {
        }
        return from + finder.position();
    };
    switch (side) {
    case PieceSide::Before: {
        const qsizetype end = back();
        if (finder.position() == 0)
            return {end, end};
        finder.toPreviousBoundary();
        return {back(), end};
    }
    case PieceSide::At: {
        const qsizetype start = back();
        return {start, forward()};
    }
    case PieceSide::After: {
        const qsizetype start = forward();
        return {start, forward()};
    }
    }
    return {offset, offset};
}

} // namespace

QString AccessibleTextPiece(const QString &text, int offset, QAccessible::TextBoundaryType boundary, PieceSide side,
                            int *startOffset, int *endOffset)
{
    if (offset == -1)
        offset = int(text.size());
    *startOffset = *endOffset = -1;
    if (text.isEmpty() || offset < 0 || offset > text.size())
        return QString();
    if (boundary != QAccessible::CharBoundary && boundary != QAccessible::WordBoundary) {
        // The one line: nothing before or after it.
        if (side != PieceSide::At)
            return QString();
        *startOffset = 0;
        *endOffset = int(text.size());
        return text;
    }
    if (side == PieceSide::Before ? offset == 0 : offset == text.size())
        return QString();
    const Piece piece =
        boundary == QAccessible::CharBoundary ? characterPiece(text, offset, side) : wordPiece(text, offset, side);
    if (side == PieceSide::After && piece.start == piece.end)
        return QString();
    // Inside the first character or before the first word there is nothing before: a line edit
    // answers so with no start.
    *startOffset = side == PieceSide::Before && piece.end == 0 ? -1 : int(piece.start);
    *endOffset = int(piece.end);
    return text.sliced(piece.start, piece.end - piece.start);
}
