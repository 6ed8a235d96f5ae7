#pragma once

#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

// Positions and sizes given in twips (1/1440 inch): 15 twips to a pixel at 96 dots per
// inch, and proportionally more pixels on a screen of a higher logical resolution.
class Twips
{
public:
    explicit Twips(const QScreen *screen);

    int toPixels(int twips) const;
    QSize size(int width, int height) const;
    void place(QWidget *control, int left, int top, int width, int height) const;

private:
    double pixelsPerTwip;
};
