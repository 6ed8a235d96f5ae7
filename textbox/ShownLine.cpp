#include "ShownLine.h"

#include "Graphemes.h"

#include <QFont>

namespace {

// The first piece laid out, in code units.
constexpr qsizetype firstPiece = 128;

qsizetype grown(qsizetype piece)
{
    return std::min(piece * 4, ShownLine::LargestPiece);
}

// A piece of the text as the box draws it: control characters and line or paragraph
// separators as blanks, so that no font draws a box for them. A tab is a blank too: how wide
// it stands depends on where its line starts, and a piece starts anywhere in the line.
QString shownCharacters(const QString &text, qsizetype start, qsizetype end)
{
    QString piece = text.mid(start, end - start);
    for (QChar &c : piece) {
        if (ShownAsBlank(c))
            c = u' ';
    }
    return piece;
}

// Pieces end after a whole surrogate pair and start at one.
qsizetype pieceEnd(const QString &text, qsizetype end)
{
    end = std::min(end, text.size());
    return end < text.size() && text[end].isLowSurrogate() ? end + 1 : end;
}

qsizetype pieceStart(const QString &text, qsizetype start)
{
    start = std::max<qsizetype>(start, 0);
    return start > 0 && text[start].isLowSurrogate() ? start - 1 : start;
}

void layOut(QTextLayout &layout, const QString &piece, const QFont &font, const Composition &composition, qsizetype start)
{
    layout.setText(piece);
    layout.setFont(font);
    // Every piece runs left to right, whatever script it starts with, so that pieces of one
    // line agree on where its characters stand.
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    if (composition.at >= start && composition.at <= start + piece.size()) {
        const int at = int(composition.at - start);
        layout.setPreeditArea(at, composition.shownText());
        // The input method counts its formats from the composition's start, the layout from
        // the piece's, the composition's characters among the others.
        QList<QTextLayout::FormatRange> formats = composition.formats;
        for (QTextLayout::FormatRange &range : formats)
            range.start += at;
        layout.setFormats(formats);
    } else {
        layout.setPreeditArea(-1, QString());
        layout.clearFormats();
    }
    layout.setCacheEnabled(true);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

} // namespace

QString Composition::shownText() const
{
    return shownCharacters(text, 0, text.size());
}

ShownLine::ShownLine(const QString &text, qsizetype first, qreal width, const QFont &font, const Composition &composition,
                     qsizetype reach)
    : firstShown(first)
    , textSize(text.size())
{
    for (qsizetype piece = firstPiece;; piece = grown(piece)) {
        endShown = pieceEnd(text, first + piece);
        if (endShown < reach && piece < LargestPiece)
            continue;
        layOut(shown, shownCharacters(text, first, endShown), font, composition, first);
        if (reachesEnd() || this->width() > width || piece >= LargestPiece)
            return;
    }
}

qreal ShownLine::width() const
{
    return shown.lineAt(0).naturalTextWidth();
}

qreal ShownLine::x(qsizetype position) const
{
    return shown.lineAt(0).cursorToX(int(std::clamp(position, firstShown, endShown) - firstShown));
}

qsizetype ShownLine::positionAt(qreal x) const
{
    return firstShown + shown.lineAt(0).xToCursor(x, QTextLine::CursorBetweenCharacters);
}

ViewStart ShownLine::startAtDistance(const QString &text, qsizetype last, qreal distance, const QFont &font)
{
    QTextLayout layout;
    for (qsizetype piece = firstPiece;; piece = grown(piece)) {
        const qsizetype start = pieceStart(text, last - piece);
        layOut(layout, shownCharacters(text, start, last), font, {}, start);
        const QTextLine line = layout.lineAt(0);
        // The piece ends at `last`, which stands at its right end, but where a right-to-left
        // run ends the piece: the run's logical end is drawn at its left, and the piece's
        // width is what reaches to the right.
        const qreal edge = std::max(line.cursorToX(int(last - start)), line.naturalTextWidth()) - distance;
        if (edge < 0 && start == 0)
            return {0, qRound(edge)};
        if (edge < 0 && piece < LargestPiece)
            continue;
        // xToCursor may answer a position well right of the edge: inside a cluster drawn as
        // several glyphs (an emoji sequence joined by ZWJ, in a font without it), Qt 6.4
        // gives the end of the line.
        int position = line.xToCursor(edge, QTextLine::CursorBetweenCharacters);
        while (position > 0 && line.cursorToX(position) > edge)
            position = layout.previousCursorPosition(position);
        return {start + position, qRound(edge - line.cursorToX(position))};
    }
}
