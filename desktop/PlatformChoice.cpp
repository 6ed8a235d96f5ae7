#include "PlatformChoice.h"

#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <cstring>

namespace {

bool platformOnCommandLine(int argc, const char *const *argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return false;
}

bool platformNamed(int argc, const char *const *argv)
{
    return platformOnCommandLine(argc, argv) || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// Qt takes Wayland first where a Wayland socket is named, whatever the session's type (a
// compositor started from a console has "tty", or none), and in a Wayland session.
bool qtTakesWayland()
{
    return qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
}

} // namespace

void PreferXInWaylandSession(int argc, const char *const *argv)
{
    if (!qtTakesWayland() || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    if (!platformNamed(argc, argv))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

void DrawTextWithFreeTypeOnWindows(int argc, const char *const *argv)
{
#ifdef Q_OS_WIN
    if (!platformOnCommandLine(argc, argv))
        qputenv("QT_QPA_PLATFORM", PlatformsWithFreeType(qgetenv("QT_QPA_PLATFORM")));
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
#endif
}

// Qt reads the value as platforms to try in turn, split at ";", each a name and its options
// split at ":"; it takes the name in any letter case.
QByteArray PlatformsWithFreeType(const QByteArray &userPlatforms)
{
    if (userPlatforms.isEmpty())
        return "windows:fontengine=freetype";
    QList<QByteArray> platforms = userPlatforms.split(';');
    for (QByteArray &platform : platforms) {
        const QList<QByteArray> parts = platform.split(':');
        const bool engineNamed = std::any_of(parts.begin() + 1, parts.end(), [](const QByteArray &option) {
            return option.startsWith("fontengine=");
        });
        if (parts.first().toLower() == "windows" && !engineNamed)
            platform += ":fontengine=freetype";
    }
    return platforms.join(';');
}
