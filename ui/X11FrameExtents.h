#pragma once

#include <QMargins>

#include <optional>

class QWidget;

// Asks the X window manager for the frame it will put around `window` (created, not yet shown),
// with _NET_REQUEST_FRAME_EXTENTS. False when the program does not run on X or the window
// manager does not offer the request.
bool RequestX11FrameExtents(QWidget *window);

// The window manager's answer to that request, or nothing when it is not there within about
// 20 ms.
std::optional<QMargins> AwaitX11FrameExtents(QWidget *window);
