/*
 * Finds a window's frame widths in two steps; ask() must come first, since await() dereferences
 * the windowHandle() that winId() brings into being.
 */
#include "FrameExtents.h"

#ifdef TESSOVAR_X11
#include "X11FrameExtents.h"
#endif

#include <QWidget>
#include <QWindow>

void FrameExtents::ask()
{
    window->winId(); // the native window, created now and not yet shown
#ifdef TESSOVAR_X11
    asked = RequestX11FrameExtents(window);
#endif
}

QMargins FrameExtents::await() const
{
#ifdef TESSOVAR_X11
    if (asked) {
        if (const auto extents = AwaitX11FrameExtents(window))
            return *extents;
    }
#endif
    return window->windowHandle()->frameMargins();
}
