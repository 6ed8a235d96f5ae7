#include "Graphemes.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Whether a regional indicator (one half of a flag, a surrogate pair) starts at `position`.
bool regionalIndicatorAt(QStringView text, qsizetype position)
{
    return position >= 0 && position + 1 < text.size() && text[position] == QChar(0xD83C)
        && text[position + 1].unicode() >= 0xDDE6 && text[position + 1].unicode() <= 0xDDFF;
}

// Where the flags of a run of regional indicators starting at `runStart` pair from: its start,
// or its second indicator where Qt leaves the first alone (after an emoji, Qt 6.4 does), as Qt
// finds over the characters before the run.
qsizetype flagsPairFrom(QStringView text, qsizetype runStart)
{
    if (runStart == 0 || !regionalIndicatorAt(text, runStart + 2))
        return runStart;
    const qsizetype from = PreviousCodePoint(text, std::max<qsizetype>(runStart - GraphemeReach, 0) + 1);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.sliced(from, runStart + 4 - from));
    finder.setPosition(runStart + 2 - from);
    return finder.isAtBoundary() ? runStart + 2 : runStart;
}

// Regional indicators pair into flags counted from where their run pairs them, which may lie far
// before the window: a window that would start on the second half of a flag starts one
// indicator earlier. The run is walked back without copying it, and at most FlagRunReach
// indicators far, so that a keystroke in a megabyte of flags costs a short scan: further back,
// flags are taken to pair from where the walk stopped.
qsizetype windowStartOnFlag(QStringView text, qsizetype start)
{
    if (!regionalIndicatorAt(text, start))
        return start;
    qsizetype before = 0;
    qsizetype at = start - 2;
    for (; before < FlagRunReach && regionalIndicatorAt(text, at); at -= 2)
        ++before;
    const qsizetype pairedFrom = regionalIndicatorAt(text, at) ? start - 2 * before : flagsPairFrom(text, at + 2);
    if (start < pairedFrom)
        return pairedFrom; // after the run's first indicator, which stands alone
    return (start - pairedFrom) / 2 % 2 == 0 ? start : start - 2;
}

qsizetype boundaryNear(QStringView text, qsizetype position, bool forward, Clusters clusters)
{
    // The window starts on a whole code point, so that a flag's first half is seen as one.
    const qsizetype start =
        windowStartOnFlag(text, PreviousCodePoint(text, std::max<qsizetype>(position - GraphemeReach, 0) + 1));
    const qsizetype end = std::min(position + GraphemeReach, text.size());
    QString shown = text.sliced(start, end - start).toString();
    if (clusters == Clusters::AsShown) {
        for (QChar &c : shown) {
            if (c != u'\t' && ShownAsBlank(c))
                c = u' ';
        }
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, shown);
    finder.setPosition(position - start);
    const qsizetype found = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
    const bool atWindowEdge = forward ? (start + found == end && end < text.size()) : (found == 0 && start > 0);
    if (found < 0 || atWindowEdge)
        return forward ? NextCodePoint(text, position) : PreviousCodePoint(text, position);
    return start + found;
}

} // namespace

bool ShownAsBlank(QChar c)
{
    return c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

qsizetype NextGraphemeBoundary(QStringView text, qsizetype position, Clusters clusters)
{
    return position >= text.size() ? text.size() : boundaryNear(text, position, true, clusters);
}

qsizetype PreviousGraphemeBoundary(QStringView text, qsizetype position, Clusters clusters)
{
    return position <= 0 ? 0 : boundaryNear(text, position, false, clusters);
}

qsizetype PreviousCodePoint(QStringView text, qsizetype position)
{
    if (position >= 2 && text[position - 1].isLowSurrogate() && text[position - 2].isHighSurrogate())
        return position - 2;
    return std::max<qsizetype>(position - 1, 0);
}

qsizetype NextCodePoint(QStringView text, qsizetype position)
{
    if (position + 1 < text.size() && text[position].isHighSurrogate() && text[position + 1].isLowSurrogate())
        return position + 2;
    return std::min(position + 1, text.size());
}

qsizetype CodePointStart(QStringView text, qsizetype position)
{
    return position > 0 && position < text.size() && text[position].isLowSurrogate()
                   && text[position - 1].isHighSurrogate()
               ? position - 1
               : position;
}
