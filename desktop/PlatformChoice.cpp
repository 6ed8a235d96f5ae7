/*
 * Steers Qt's choice of platform by writing QT_QPA_PLATFORM, which Qt reads as the application
 * object is made; a platform already named is left alone.
 */
#include "PlatformChoice.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstring>

namespace {

bool platformNamed(int argc, const char *const *argv)
{
    // Starts at 1, since argv[0] is the program's own name.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

void PreferXInWaylandSession(int argc, const char *const *argv)
{
    // Without DISPLAY there is no X server to prefer.
    if (qgetenv("XDG_SESSION_TYPE") != "wayland" || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    // Qt tries the names in this list from left to right.
    if (!platformNamed(argc, argv))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

void DrawTextWithFreeTypeOnWindows(int argc, const char *const *argv)
{
#ifdef Q_OS_WIN
    if (!platformNamed(argc, argv))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
#endif
}
