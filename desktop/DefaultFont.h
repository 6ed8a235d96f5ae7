#pragma once

#include <QFont>

// The window's font at 9 points, 12 pixels at 96 dpi: DejaVu Sans for Latin letters, digits
// and signs, so that "$", "," and "." stand apart in mnemonics and listings, and the Ming
// (Song) face AR PL UMing for the Chinese captions, which it fits into their boxes. Every
// property of it counts as set, so that a widget holding it takes nothing from an application
// font or a class font that a desktop theme sets later.
QFont DefaultFont();
