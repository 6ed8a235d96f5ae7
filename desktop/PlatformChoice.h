#pragma once

#include <QByteArray>

// Where Qt would take Wayland (a Wayland socket named, whatever the session's type, or a Wayland
// session) and an X server is there too (Xwayland), Qt would put the window on native Wayland,
// where the window manager is never asked for the frame and nothing keeps a window above others.
// This makes Qt take X instead (falling back to Wayland should X fail), unless the user named a
// platform (-platform or QT_QPA_PLATFORM). Elsewhere it does nothing. Call it before the
// application object is made.
void PreferXInWaylandSession(int argc, const char *const *argv);

// On Windows, Qt draws text with FreeType, its own font engine, in place of Windows' (GDI).
// The window's captions are measured to fit their boxes as FreeType draws the fonts the program
// carries (on Linux, and under Wine, whose GDI differs from Windows'); GDI hints and spaces the
// same fonts otherwise, so that a caption found whole there could be cut on Windows. The user's
// own QT_QPA_PLATFORM is kept, with the engine added (PlatformsWithFreeType); a platform named on
// the command line, which Qt takes over QT_QPA_PLATFORM, stands as named. Elsewhere it does
// nothing. Call it before the application object is made.
void DrawTextWithFreeTypeOnWindows(int argc, const char *const *argv);

// QT_QPA_PLATFORM as the user set it (empty when not), with `fontengine=freetype` added to each
// platform named `windows` that names no font engine: "windows:fontengine=freetype" when empty,
// "windows:darkmode=2:fontengine=freetype" from "windows:darkmode=2"; a font engine the user
// named stands.
QByteArray PlatformsWithFreeType(const QByteArray &userPlatforms);
