#pragma once

// In a Wayland session with an X server beside it (Xwayland), Qt would put the window on
// native Wayland, where the window manager is never asked for the frame and nothing keeps a
// window above others. This makes Qt take X instead (falling back to Wayland should X fail),
// unless the user named a platform (-platform or QT_QPA_PLATFORM). Outside Wayland sessions it
// does nothing. Call it before the application object is made.
void PreferXInWaylandSession(int argc, const char *const *argv);

// On Windows, Qt draws text with FreeType, its own font engine, in place of Windows' (GDI),
// unless the user named a platform. The window's captions are measured to fit their boxes as
// FreeType draws the fonts the program carries (on Linux, and under Wine, whose GDI differs from
// Windows'); GDI hints and spaces the same fonts otherwise, so that a caption found whole there
// could be cut on Windows. Elsewhere it does nothing. Call it before the application object is
// made.
void DrawTextWithFreeTypeOnWindows(int argc, const char *const *argv);
