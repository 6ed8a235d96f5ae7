#pragma once

#include <QProxyStyle>

// Fusion with the check and option indicators and their gaps shrunk to fit controls 12
// pixels high at 96 dpi, so that the whole caption stays visible beside them. The frames of
// the scrolling boxes (the multi-line boxes and the lists) show the keyboard focus as the
// frame of a line edit does, so that tabbing into one shows where the focus went even while
// it is empty.
class CompactStyle : public QProxyStyle
{
    Q_OBJECT

public:
    CompactStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};
