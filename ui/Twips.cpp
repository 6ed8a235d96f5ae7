/*
 * Turns twip lengths into whole pixels, rounding to nearest with one factor fixed at construction.
 */
#include "Twips.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

// A null screen or a resolution below 96 counts as 96, the smallest scale.
Twips::Twips(const QScreen *screen)
    : pixelsPerTwip(std::max(96.0, screen ? screen->logicalDotsPerInch() : 96.0) / 1440.0)
{
}

int Twips::toPixels(int twips) const
{
    return int(std::lround(twips * pixelsPerTwip));
}

QSize Twips::size(int width, int height) const
{
    return {toPixels(width), toPixels(height)};
}

void Twips::place(QWidget *control, int left, int top, int width, int height) const
{
    control->setGeometry(QRect(QPoint(toPixels(left), toPixels(top)), size(width, height)));
}
