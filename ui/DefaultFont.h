#pragma once

#include <QFont>

// The window's font at 9 points, 12 pixels at 96 dpi: DejaVu Sans for Latin letters, digits
// and signs, so that "$", "," and "." stand apart in mnemonics and listings, and the Ming
// (Song) face AR PL UMing for the Chinese captions, which it fits into their boxes.
QFont DefaultFont();
