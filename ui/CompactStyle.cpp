/*
 * Wraps a Fusion style, changing a few of its metrics and one frame, and passes the rest through.
 */
#include "CompactStyle.h"

#include <QAbstractScrollArea>
#include <QStyleFactory>
#include <QStyleOption>

// The proxy takes ownership of the Fusion style.
CompactStyle::CompactStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

int CompactStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        // Multiplied before dividing, as 11 / 13 alone is 0 in integers.
        return base * 11 / 13; // 11 pixels where Fusion draws 13
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
        return base / 3;
    default:
        return base;
    }
}

void CompactStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    // A null widget fails the cast and keeps the plain frame.
    const bool focusedScrollArea = element == PE_Frame && option->state.testFlag(State_HasFocus)
                                   && qobject_cast<const QAbstractScrollArea *>(widget);
    // The option still carries State_HasFocus, by which Fusion highlights a line edit's frame.
    QProxyStyle::drawPrimitive(focusedScrollArea ? PE_FrameLineEdit : element, option, painter, widget);
}
