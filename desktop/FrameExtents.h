#pragma once

#include <QMarginsF>

#include <functional>

class QWidget;

// The widths of the frame and title bar that will stand around a window, known before it is
// first shown, in the window's logical pixels. Asked early, once the window has the size and
// flags its frame depends on, so that on X11 the window manager (_NET_REQUEST_FRAME_EXTENTS)
// answers while the window is being built.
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
    QMarginsF await() const;

    // Calls `known` each time the window manager sets the frame from now on until it has framed
    // and mapped the window (a late answer, the frame it puts around the window), and once more
    // with the frame it mapped the window in, or, where it had set none by then, with the first
    // it sets after; on X11 only. No user can move a window before it is mapped.
    void watch(std::function<void(const QMarginsF &)> known) const;

private:
    QWidget *window;
    bool asked = false;
};
