#include "FrameExtents.h"

#ifdef TESSOVAR_X11
#include "X11FrameExtents.h"
#endif

#include <QWidget>
#include <QWindow>

#ifdef TESSOVAR_X11
namespace {

// Extents in the display's pixels, as the window manager gives them, in the logical pixels of
// `window`, fractions kept: at a scale of 1.5 a title bar 20 pixels high is 13.33 of them.
QMarginsF logical(const QWidget *window, const QMargins &devicePixels)
{
    return QMarginsF(devicePixels) / window->windowHandle()->devicePixelRatio();
}

} // namespace
#endif

void FrameExtents::ask()
{
    window->winId(); // the native window, created now and not yet shown
#ifdef TESSOVAR_X11
    asked = RequestX11FrameExtents(window);
#endif
}

QMarginsF FrameExtents::await() const
{
#ifdef TESSOVAR_X11
    if (asked) {
        if (const auto extents = AwaitX11FrameExtents(window))
            return logical(window, *extents);
    }
#endif
    return window->windowHandle()->frameMargins(); // logical already
}

void FrameExtents::watch(std::function<void(const QMarginsF &)> known) const
{
#ifdef TESSOVAR_X11
    WatchX11FrameExtents(window, [window = window, known = std::move(known)](const QMargins &extents) {
        known(logical(window, extents));
    });
#else
    Q_UNUSED(known);
#endif
}
