#pragma once

#include <QMargins>

class QWidget;

// The widths of the frame and title bar that will stand around a window, known before it is
// first shown. Asked early, once the window has the size and flags its frame depends on, so that
// on X11 the window manager (_NET_REQUEST_FRAME_EXTENTS) answers while the window is being built.
class FrameExtents
{
public:
    explicit FrameExtents(QWidget *window)
        : window(window)
    {
    }

    // Creates the native window and, on X11, asks the window manager.
    void ask();

    // The window manager's answer, waiting for it at most about 20 ms from now; elsewhere, or
    // without an answer, what Qt knows of the frame, none when it knows nothing.
    QMargins await() const;

private:
    QWidget *window;
    bool asked = false;
};
