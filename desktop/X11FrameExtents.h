#pragma once

#include <QMargins>

#include <functional>
#include <optional>

class QWidget;

// Asks the X window manager for the frame it will put around `window` (created, not yet shown),
// with _NET_REQUEST_FRAME_EXTENTS. False when the program does not run on X or the window
// manager does not offer the request.
bool RequestX11FrameExtents(QWidget *window);

// The window manager's answer to that request, or nothing when it is not there within about
// 20 ms. Frame extents are in the display's own (device) pixels.
std::optional<QMargins> AwaitX11FrameExtents(QWidget *window);

// Calls `known` with the extents each time the window manager sets the frame extents of `window`
// from now on until it has mapped the window (the late answer to the request, those it sets when
// it frames the window), and once more with those it mapped the window in; when it has set none
// by then, with the first it sets after. Nothing happens when the program does not run on X.
void WatchX11FrameExtents(QWidget *window, std::function<void(QMargins)> known);
