#pragma once

#include <QFont>

// The window's font: a Ming (Song) face that holds every Chinese caption at 9 points,
// 12 pixels at 96 dpi, one line to each control as the layout plans it.
QFont DefaultFont();
