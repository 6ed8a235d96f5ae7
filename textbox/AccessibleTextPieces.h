#pragma once

#include <QAccessible>
#include <QString>

// The pieces of a line that screen readers ask for around an offset as they move through it: the
// character or word at it, before it or after it, or the whole line. They are the pieces Qt's
// accessible text interface finds, which lays out the whole text for each question; these are
// found by looking only near the offset, so that a question costs the same on a line of any
// length. A word, or a run of blanks or punctuation, reaching further than WordReach code units
// from the offset is cut there. Sentences, paragraphs and lines are the whole line.
constexpr qsizetype WordReach = 256;

enum class PieceSide { Before, At, After };

// The piece of `text` of the kind `boundary` on `side` of `offset` (-1 for the end of the text),
// with where it starts and ends: the empty text from -1 to -1 where there is none, as for an
// offset outside the text or the character or word at its end.
QString AccessibleTextPiece(const QString &text, int offset, QAccessible::TextBoundaryType boundary, PieceSide side,
                            int *startOffset, int *endOffset);
