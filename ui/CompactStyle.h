#pragma once

#include <QProxyStyle>

// Fusion with the check and option indicators and their gaps shrunk to fit controls 12
// pixels high at 96 dpi, so that the whole caption stays visible beside them.
class CompactStyle : public QProxyStyle
{
    Q_OBJECT

public:
    CompactStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
};
