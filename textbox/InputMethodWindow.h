#pragma once

#include <QList>
#include <QString>

#include <algorithm>
#include <utility>

// An input method's event in its parts, as QInputMethodEvent holds them: the composition, the
// commit with the range it replaces (from the cursor), and the Selection attributes, each a
// start and a length counted in the window the input method was shown.
struct InputMethodInput {
    QString preedit;
    QString commit;
    qsizetype replacementStart = 0;
    qsizetype replacementLength = 0;
    QList<std::pair<qsizetype, qsizetype>> selections;
};

// What a box does with such an event, in its positions, in the order of
// QWidgetLineControl::processInputMethodEvent: the selection goes, then `replaced` code units
// from `at`, then the commit goes in at `at`; the cursor and anchor go where they say, and a
// composition stands at the cursor.
struct InputMethodEdit {
    bool removesSelection = false;
    qsizetype at = 0;
    qsizetype replaced = 0;
    qsizetype cursor = 0;
    qsizetype anchor = 0;
};

// The window of a line an input method is shown and counts its positions in; no widgets.
// A line edit shows an input method its whole text, which its default length limit bounds; a
// line of any length shows the whole of it up to Bound code units, and beyond that a window of
// that size around the cursor, from and to the boundaries of characters, so that an input method
// that reads the text around the cursor at every key does not copy a long line each time.
// An event is taken inside the window as a line edit takes it in its whole text, the window
// being all the text the input method knows of: its ranges stop at the window's start, and one
// that runs past the window's end removes nothing, as one past the end of a line edit's text.
class InputMethodWindow
{
public:
    static constexpr qsizetype Bound = 4096;

    InputMethodWindow(const QString &line, qsizetype cursor, qsizetype anchor);

    // Where the window starts in the line.
    qsizetype start() const { return from; }
    // What the input method is shown: the window's text, the cursor and the anchor in it.
    QString text() const { return line.mid(from, to - from); }
    qsizetype cursor() const { return inside(lineCursor); }
    qsizetype anchor() const { return inside(lineAnchor); }

    // What the box does with an event that comes while `composition` is shown.
    InputMethodEdit edit(const InputMethodInput &input, const QString &composition) const;

private:
    // A position of the line brought inside the window, counted from its start.
    qsizetype inside(qsizetype position) const { return std::clamp(position, from, to) - from; }

    QString line;
    qsizetype lineCursor;
    qsizetype lineAnchor;
    qsizetype from = 0;
    qsizetype to = 0;
};
