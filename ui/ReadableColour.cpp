#include "ReadableColour.h"

#include <algorithm>
#include <cmath>

namespace {

// How much of its contrast on white a colour may lose and still count as reading as well:
// off-white bases such as #fffff0 and #f5f5f5 keep more than 90 % of it, a light grey such as
// #e0e0e0 only 76 %.
constexpr double KeptShareOfContrastOnWhite = 0.9;

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

} // namespace

double ContrastRatio(const QColor &one, const QColor &other)
{
    const double a = relativeLuminance(one);
    const double b = relativeLuminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Steps away from the colour's own lightness, one unit at a time on both sides; where a darker
// and a lighter shade both reach the contrast at the same distance, the stronger one wins.
// Black and white, the two ends, reach 4.58:1 on every background; above that the stronger
// end stands in when no shade reaches `needed`.
QColor NearestShadeReaching(const QColor &colour, const QColor &background, double needed)
{
    const QColor hsl = colour.toHsl();
    const auto shade = [&](int lightness) {
        return QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness).toRgb();
    };
    if (ContrastRatio(colour, background) >= needed)
        return colour;
    for (int distance = 1; distance <= 255; ++distance) {
        QColor best;
        for (int lightness : {hsl.lightness() - distance, hsl.lightness() + distance}) {
            if (lightness < 0 || lightness > 255)
                continue;
            const QColor candidate = shade(lightness);
            if (ContrastRatio(candidate, background) >= needed
                && (!best.isValid() || ContrastRatio(candidate, background) > ContrastRatio(best, background)))
                best = candidate;
        }
        if (best.isValid())
            return best;
    }
    return ContrastRatio(Qt::black, background) > ContrastRatio(Qt::white, background) ? QColor(Qt::black)
                                                                                       : QColor(Qt::white);
}

QColor ReadableOn(const QColor &colour, const QColor &background)
{
    if (ContrastRatio(colour, background) >= KeptShareOfContrastOnWhite * ContrastRatio(colour, Qt::white))
        return colour;
    return NearestShadeReaching(colour, background, ReadableContrast);
}
