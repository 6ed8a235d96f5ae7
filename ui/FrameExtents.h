#pragma once

#include <QMargins>

class QWidget;

// The widths of the frame and title bar that will stand around `window`, known before the
// window is first shown; its native window is created for the asking. On X11 the window
// manager is asked (_NET_REQUEST_FRAME_EXTENTS); elsewhere, or where it does not answer in
// time, they are what Qt knows of the frame, none when it knows nothing.
QMargins FrameExtents(QWidget *window);
