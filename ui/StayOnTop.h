#pragma once

class QWidget;

// Keeps `window` above all ordinary windows, or puts it back among them, without moving,
// resizing or re-creating it.
void SetStayOnTop(QWidget *window, bool onTop);
