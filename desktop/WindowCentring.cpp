/*
 * Places the window by the frame known now, then leaves the same step with the watch to repeat for
 * later frames.
 */
#include "WindowCentring.h"

#include "FrameExtents.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QRect CentredClientArea(const QRect &screen, const QSize &client, const QMarginsF &frame)
{
    const QSizeF outer = QSizeF(client).grownBy(frame);
    const QPointF outerTopLeft(screen.x() + (screen.width() - outer.width()) / 2.0,
                               screen.y() + (screen.height() - outer.height()) / 2.0);
    // Client 800x600, frame 1 left, 30 top, 1 right, 1 bottom, screen 1920x1080 at (0, 0): outer
    // 802x631 at (559, 224.5), client at (560, 255).
    return QRect((outerTopLeft + QPointF(frame.left(), frame.top())).toPoint(), client);
}

void CentreOnPrimaryScreen(QWidget *window, const FrameExtents &extents)
{
    // Holds the pointer by value, as the watch may call this after the function returns; screen
    // and size are read anew each time.
    const auto centre = [window](const QMarginsF &frame) {
        if (const QScreen *primary = QGuiApplication::primaryScreen())
            window->setGeometry(CentredClientArea(primary->geometry(), window->size(), frame));
    };
    centre(extents.await());
    extents.watch(centre);
}
