// The platform chosen before the application starts: X where Qt would take Wayland and an X
// server is there too (Xwayland), however the session was started; on Windows, Qt's FreeType
// font engine added to the user's own platform options; a platform the user named stands.

#include "desktop/PlatformChoice.h"

#include <QStringList>
#include <QTest>

#include <vector>

using namespace Qt::Literals::StringLiterals;

// One test changes this process's real environment and reads back what was chosen; the other
// compares plain strings and needs no Windows to run.
class PlatformChoice : public QObject
{
    Q_OBJECT

private slots:
    // An empty value in the first four columns means the variable is unset. An empty `chosen`
    // means that QT_QPA_PLATFORM is left unset, so Qt picks the platform itself.
    void xPreferred_data()
    {
        QTest::addColumn<QByteArray>("sessionType");
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("userPlatform");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("chosen");
        const QStringList none;
        // Qt tries the platforms of such a list in order, so Wayland still serves if the X one
        // cannot be started.
        QTest::newRow("Wayland session with Xwayland") << "wayland"_ba << ""_ba << ":0"_ba << ""_ba << none
                                                       << "xcb;wayland"_ba;
        // Without DISPLAY there is no X server to prefer, and the choice stays with Qt.
        QTest::newRow("Wayland session alone") << "wayland"_ba << ""_ba << ""_ba << ""_ba << none << ""_ba;
        QTest::newRow("X11 session") << "x11"_ba << ""_ba << ":0"_ba << ""_ba << none << ""_ba;
        QTest::newRow("no session type") << ""_ba << ""_ba << ":0"_ba << ""_ba << none << ""_ba;
        // A compositor started from a console, as sway often is: Qt takes Wayland by its socket.
        QTest::newRow("compositor from a console, with Xwayland") << "tty"_ba << "wayland-1"_ba << ":0"_ba << ""_ba
                                                                  << none << "xcb;wayland"_ba;
        QTest::newRow("Wayland socket, no session type, with Xwayland") << ""_ba << "wayland-1"_ba << ":1"_ba << ""_ba
                                                                        << none << "xcb;wayland"_ba;
        QTest::newRow("compositor from a console alone") << "tty"_ba << "wayland-1"_ba << ""_ba << ""_ba << none
                                                         << ""_ba;
        // The user's value comes back unchanged, not with xcb put before it.
        QTest::newRow("QT_QPA_PLATFORM wins") << "wayland"_ba << ""_ba << ":0"_ba << "wayland"_ba << none
                                              << "wayland"_ba;
        QTest::newRow("QT_QPA_PLATFORM wins from a console") << "tty"_ba << "wayland-1"_ba << ":0"_ba << "wayland"_ba
                                                             << none << "wayland"_ba;
        // Qt reads this argument itself when the application starts, so the variable must stay
        // unset.
        QTest::newRow("-platform wins") << "wayland"_ba << ""_ba << ":0"_ba << ""_ba
                                        << QStringList {u"-platform"_s, u"wayland"_s} << ""_ba;
        QTest::newRow("--platform wins") << "wayland"_ba << ""_ba << ":0"_ba << ""_ba
                                         << QStringList {u"--platform"_s, u"wayland"_s} << ""_ba;
        // Arguments as such do not stop the choice; only one that names a platform does.
        QTest::newRow("other arguments") << "wayland"_ba << ""_ba << ":0"_ba << ""_ba
                                         << QStringList {u"-style"_s, u"fusion"_s} << "xcb;wayland"_ba;
    }

    void xPreferred()
    {
        QFETCH(QByteArray, sessionType);
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, userPlatform);
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, chosen);
        // Has to be made before the first variable is changed, as it records the values it finds.
        // Its destructor runs even when the comparison below fails and returns early, so one row's
        // settings do not reach the next.
        const EnvironmentKept kept {"XDG_SESSION_TYPE", "WAYLAND_DISPLAY", "DISPLAY", "QT_QPA_PLATFORM"};
        setOrUnset("XDG_SESSION_TYPE", sessionType);
        setOrUnset("WAYLAND_DISPLAY", waylandDisplay);
        setOrUnset("DISPLAY", display);
        setOrUnset("QT_QPA_PLATFORM", userPlatform);
        // The program's name comes first, as in the arguments main() gets.
        std::vector<QByteArray> texts {"tessovar"};
        for (const QString &argument : arguments)
            texts.push_back(argument.toUtf8());
        // These pointers lead into the byte arrays of `texts`, which must live, unchanged, until
        // the call is over.
        std::vector<const char *> argv;
        for (const QByteArray &text : texts)
            argv.push_back(text.constData());
        PreferXInWaylandSession(int(argv.size()), argv.data());
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), chosen);
    }

    void freeTypeAddedOnWindows_data()
    {
        QTest::addColumn<QByteArray>("userPlatforms"); // QT_QPA_PLATFORM as the user set it
        QTest::addColumn<QByteArray>("platforms");
        // With nothing named, the platform has to be written out, since the font engine is an
        // option of it.
        QTest::newRow("none named") << ""_ba << "windows:fontengine=freetype"_ba;
        QTest::newRow("windows") << "windows"_ba << "windows:fontengine=freetype"_ba;
        // The new option follows the user's own, after another colon; none of theirs is lost or
        // moved.
        QTest::newRow("windows with an option") << "windows:darkmode=2"_ba << "windows:darkmode=2:fontengine=freetype"_ba;
        // The name is recognised whatever its case, and the user's spelling is kept.
        QTest::newRow("windows in capitals, two options") << "Windows:darkmode=1:nowmpointer"_ba
                                                          << "Windows:darkmode=1:nowmpointer:fontengine=freetype"_ba;
        // Semicolons separate platforms and colons their options, so the option joins the windows
        // entry and offscreen stays as it was.
        QTest::newRow("windows among others") << "offscreen;windows:altgr"_ba
                                              << "offscreen;windows:altgr:fontengine=freetype"_ba;
        // A font engine already named leaves the text untouched, whichever it is and wherever it
        // stands among the options.
        QTest::newRow("the user's font engine") << "windows:fontengine=directwrite"_ba
                                                << "windows:fontengine=directwrite"_ba;
        QTest::newRow("the user's font engine among options") << "windows:darkmode=2:fontengine=native"_ba
                                                              << "windows:darkmode=2:fontengine=native"_ba;
        QTest::newRow("another platform") << "offscreen"_ba << "offscreen"_ba;
        // The name has to match in full up to the colon; comparing only its start would add the
        // option here.
        QTest::newRow("a name that starts like it") << "windowsx:darkmode=2"_ba << "windowsx:darkmode=2"_ba;
    }

    void freeTypeAddedOnWindows()
    {
        QFETCH(QByteArray, userPlatforms);
        QFETCH(QByteArray, platforms);
        QCOMPARE(PlatformsWithFreeType(userPlatforms), platforms);
    }

private:
    // Lets the data rows say "unset" with an empty value.
    static void setOrUnset(const char *name, const QByteArray &value)
    {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    // Puts the named variables back as they were when it goes.
    struct EnvironmentKept {
        // Keeps the name pointers, not copies of the names, so they must outlive this object, as
        // string literals do.
        EnvironmentKept(std::initializer_list<const char *> names)
        {
            for (const char *name : names)
                kept.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        }
        ~EnvironmentKept()
        {
            // A variable that was not set is passed on as an empty value, which setOrUnset() turns
            // into unsetting it.
            for (const auto &[name, value, wasSet] : kept)
                setOrUnset(name, wasSet ? value : QByteArray());
        }
        struct Variable {
            const char *name;
            QByteArray value;
            // qgetenv() gives an empty array for an unset variable as well as for an empty one, so
            // the difference is recorded apart.
            bool wasSet;
        };
        std::vector<Variable> kept;
    };
};

// Creates no application object: the choice under test is made before there is one.
QTEST_APPLESS_MAIN(PlatformChoice)
#include "tst_platform_choice.moc"
