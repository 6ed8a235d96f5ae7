#include "FrameExtents.h"

#ifdef TESSOVAR_X11
#include "X11FrameExtents.h"
#endif

#include <QWidget>
#include <QWindow>

QMargins FrameExtents(QWidget *window)
{
    window->winId(); // the native window, created now and not yet shown
#ifdef TESSOVAR_X11
    if (const auto extents = X11FrameExtents(window))
        return *extents;
#endif
    return window->windowHandle()->frameMargins();
}
