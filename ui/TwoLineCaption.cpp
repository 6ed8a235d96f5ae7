/*
 * Paints the label's text itself as two lines, placing each by its glyphs' bounds instead of the
 * font's line spacing.
 */
#include "TwoLineCaption.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>

TwoLineCaption::TwoLineCaption(const QString &caption, QWidget *parent)
    : QLabel(caption, parent)
{
    setWordWrap(true); // as the two lines stand, for whoever lays the text out again
}

void TwoLineCaption::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QFontMetricsF metrics(font());
    const qreal em = QFontInfo(font()).pixelSize();
    // Rounds up, so five characters split into three above two.
    const qsizetype half = (text().size() + 1) / 2;
    const QString lines[] {text().left(half), text().mid(half)};
    for (int i = 0; i < 2; ++i) {
        const qreal middle = height() / 2.0 + (i - 0.5) * em;
        // The bounds are relative to the baseline, so subtracting their centre puts the glyphs'
        // middle on `middle`.
        const qreal baseline = middle - metrics.tightBoundingRect(lines[i]).center().y();
        painter.drawText(QPointF(contentsRect().left(), baseline), lines[i]);
    }
}
