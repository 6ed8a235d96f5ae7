#pragma once

#include <QString>
#include <QTextLayout>

class QFont;

// Where a box's view of a line starts: at a position of the text, with `shift` pixels of what
// follows it scrolled out on the left; a negative shift leaves room before the text's start.
// The piece laid out from there reaches at least `reach`: among right-to-left letters, where a
// piece ends changes where the characters of the run it cuts stand, so that a shift chosen for
// one piece must not be drawn with another.
struct ViewStart {
    qsizetype position = 0;
    int shift = 0;
    qsizetype reach = 0;
};

// An input method's unfinished composition, shown at a position of the text.
struct Composition {
    qsizetype at = -1;
    QString text;
    QList<QTextLayout::FormatRange> formats;
    int cursor = 0; // within the composition
    bool cursorHidden = false; // the input method draws its own mark of where it composes

    // The composition as a box draws it: its tabs and control characters as blanks, like
    // those of the text.
    QString shownText() const;
};

// The piece of a line of text that a box shows, laid out alone: from a first position on, as
// many characters as fill the box's width, and at least up to `reach`. Neither laying out nor
// drawing a line then costs more than what is seen, however long the line is. Positions are
// those of the whole text.
class ShownLine
{
public:
    ShownLine(const QString &text, qsizetype first, qreal width, const QFont &font,
              const Composition &composition = {}, qsizetype reach = 0);

    qsizetype first() const { return firstShown; }
    qsizetype end() const { return endShown; }
    bool reachesEnd() const { return endShown == textSize; }
    qreal width() const;
    // Whether the whole text is laid out and fits in `width`, with a pixel to spare for the
    // cursor after it, as a line edit counts.
    bool fitsWhole(int width) const { return firstShown == 0 && reachesEnd() && qRound(this->width()) + 1 <= width; }
    // The distance of a position in [first(), end()] from the first one; a position inside
    // a composition counts from the composition's start.
    qreal x(qsizetype position) const;
    // The position between characters nearest to a distance from the first one.
    qsizetype positionAt(qreal x) const;

    const QTextLayout &layout() const { return shown; }

    // The most a piece grows to when its characters are too narrow to fill the width. Only a
    // flood of zero-width characters (a base letter under thousands of combining marks, say)
    // reaches that bound; laying out such a piece costs some milliseconds, and the box shows
    // no more of it: what follows is not drawn, though it may have room.
    static constexpr qsizetype LargestPiece = 1024;

    // The view start that puts position `last` `distance` pixels right of the view's left edge.
    static ViewStart startAtDistance(const QString &text, qsizetype last, qreal distance, const QFont &font);

private:
    QTextLayout shown;
    qsizetype firstShown;
    qsizetype endShown;
    qsizetype textSize;
};
