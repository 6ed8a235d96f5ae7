#pragma once

class QString;
class QWidget;

// Whether the platform Qt runs on (its name, as QGuiApplication::platformName() gives it) lets
// a program keep its window above others. Wayland compositors offer clients no such request.
bool CanStayOnTop(const QString &platformName);

// Keeps `window` above all ordinary windows, or puts it back among them, without moving,
// resizing or re-creating it.
void SetStayOnTop(QWidget *window, bool onTop);
