#pragma once

#include <QStringView>

// Grapheme clusters, the characters a reader sees, found near a position rather than over the
// whole text: a line may be a megabyte long. Only GraphemeReach code units are laid out on
// either side; a cluster of that many or more (a letter under dozens of combining marks) is
// crossed one code point at a time instead. A run of regional indicators is walked back to its
// start, since its flags pair from there (from its second indicator after an emoji, as Qt 6.4
// pairs them), but no further than FlagRunReach indicators: in a longer run, flags pair from that
// far before the piece looked at.
constexpr qsizetype GraphemeReach = 64;
constexpr qsizetype FlagRunReach = 4096;

// Whether a box shows the character as a blank: control characters, and line and paragraph
// separators, so that no font draws a box for them.
bool ShownAsBlank(QChar c);

// Clusters are those of the characters as shown, tabs apart, as in a line edit: CR LF shown as
// two blanks is two characters, and a combining mark after a line end goes with its blank.
// Screen readers count the clusters of the text itself, as a line edit's accessible interface
// does: CR LF is one character there.
enum class Clusters { AsShown, OfText };

// The boundary after `position` (at most the end of the text).
qsizetype NextGraphemeBoundary(QStringView text, qsizetype position, Clusters clusters = Clusters::AsShown);
// The boundary before `position` (at least 0).
qsizetype PreviousGraphemeBoundary(QStringView text, qsizetype position, Clusters clusters = Clusters::AsShown);
// The code point before `position`: a whole surrogate pair or one code unit.
qsizetype PreviousCodePoint(QStringView text, qsizetype position);
// The code point after `position`: a whole surrogate pair or one code unit (at most the end).
qsizetype NextCodePoint(QStringView text, qsizetype position);
// The position, or the start of the surrogate pair it falls between the halves of.
qsizetype CodePointStart(QStringView text, qsizetype position);
