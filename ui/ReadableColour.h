#pragma once
// Colours of text that stay readable on any background. Contrast is measured as in WCAG 2:
// (lighter luminance + 0.05) / (darker luminance + 0.05), from 1 (none) to 21.

#include <QColor>

// The contrast of two colours, their order aside.
double ContrastRatio(const QColor &one, const QColor &other);

// Whether black text reads better on `background` than white text does.
bool IsLightBackground(const QColor &background);

// The least a text colour must reach against its background to count as readable.
inline constexpr double ReadableContrast = 4.5;

// `colour` itself on a light background; on a dark one, the darkest lighter shade of its hue
// (same hue and saturation, more lightness) that reaches ReadableContrast against it.
QColor ReadableOn(const QColor &colour, const QColor &background);
