#pragma once

#include <QMarginsF>
#include <QRect>

class FrameExtents;
class QWidget;

// Where the client area of a window of size `client` stands when its outer window, with a frame
// of those widths around it, is centred on `screen` (a screen's geometry): the window is placed
// by its client area, which the window manager keeps where it is put. The frame's fractions of a
// pixel (at scales above 1) and the halves of the halving count until the one rounding at the
// end. Nothing clamps it: on a screen smaller than the window it stands above and left of it.
QRect CentredClientArea(const QRect &screen, const QSize &client, const QMarginsF &frame);

// Centres `window`, whose frame `extents` has asked for, on the whole primary screen, wherever
// that stands among the others, by its outer size, title bar and frame included; and again each
// time the window manager sets another frame before it has framed and mapped the window, as a
// late one does, or one that frames the window otherwise than it answered.
void CentreOnPrimaryScreen(QWidget *window, const FrameExtents &extents);
