#pragma once
// Colours of text that stay readable on any background. Contrast is measured as in WCAG 2:
// (lighter luminance + 0.05) / (darker luminance + 0.05), from 1 (none) to 21.

#include <QColor>

// The contrast of two colours, their order aside.
double ContrastRatio(const QColor &one, const QColor &other);

// The least a text colour must reach against its background to count as readable.
inline constexpr double ReadableContrast = 4.5;

// The least a line must reach against its background to be seen.
inline constexpr double VisibleLineContrast = 3.0;

// The shade of `colour`'s hue (same hue and saturation) whose lightness lies nearest to its own
// and that reaches `needed` against `background`: `colour` itself when it does, darker shades
// on mid greys, lighter ones on dark backgrounds.
QColor NearestShadeReaching(const QColor &colour, const QColor &background, double needed);

// `colour` itself wherever it reads about as well as on white, so that white and off-white
// backgrounds keep it; elsewhere the nearest shade of its hue that reaches ReadableContrast.
QColor ReadableOn(const QColor &colour, const QColor &background);
