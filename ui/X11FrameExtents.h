#pragma once

#include <QMargins>

#include <optional>

class QWidget;

// The frame the X window manager will put around `window` (created, not yet shown), asked of it
// with _NET_REQUEST_FRAME_EXTENTS. Nothing when the program does not run on X, the window
// manager does not offer the request, or its answer is not there within about 20 ms.
std::optional<QMargins> X11FrameExtents(QWidget *window);
