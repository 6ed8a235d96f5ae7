#include "StayOnTop.h"

#include <QString>
#include <QWidget>
#include <QWindow>

bool CanStayOnTop(const QString &platformName)
{
    return !platformName.startsWith(u"wayland");
}

void SetStayOnTop(QWidget *window, bool onTop)
{
    // Changing the flag of the widget would hide and re-create its native window; the
    // native window's flag is handed to the window manager as it stands.
    if (QWindow *native = window->windowHandle())
        native->setFlag(Qt::WindowStaysOnTopHint, onTop);
    else
        window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
}
