#pragma once

#include <QMargins>

class QWidget;

// The widths of the frame and title bar that the window manager will put around `window`,
// known before the window is first shown. On X11 the window manager is asked for them
// (_NET_REQUEST_FRAME_EXTENTS); where it cannot say, or off X11, they are taken as none.
QMargins FrameExtents(QWidget *window);
