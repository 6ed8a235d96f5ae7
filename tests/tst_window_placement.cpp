// Where the window opens and which platform it runs on: centred on the primary screen, which
// here stands right of another (tests/offscreen-two-screens.json), by its outer size; the
// platform chosen at start; the stay-on-top switch offered only where a window can stay above.

#include "WindowFixture.h"
#include "desktop/PlatformChoice.h"
#include "desktop/StayOnTop.h"

#include <QGuiApplication>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

// Checks window placement and platform selection with Qt Test, mixing cases on a real window with
// table-driven cases on two functions. The window cases build a WindowFixture and need the test to
// run on the offscreen platform with its two screens. The table cases get their rows from the slot
// of the same name ending in _data, and QFETCH reads the columns by name and type. Cases for the
// platform chosen at start change the process environment, so they put it back before the next row
// runs.
class WindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void centredOnPrimaryScreenRightOfAnother()
    {
        const QScreen *primary = QGuiApplication::primaryScreen();
        // The expected position below holds only for this screen layout, so a run without it stops
        // here instead of failing later with a puzzling position.
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(primary->geometry(), QRect(1280, 0, 1024, 768));
        WindowFixture w;
        QCOMPARE(w.form->screen(), primary);
        // The frame Qt knows before the first show (2 pixels each side here) counts in the outer size.
        const QRect outer = w.form->frameGeometry();
        QCOMPARE(outer.size(), QSize(470, 422));
        // Works out to (1280 + 277, 173) = (1557, 173). Centring that forgot the screen's left
        // edge would give x = 277, on the other screen.
        QCOMPARE(outer.topLeft(), QPoint(1280 + (1024 - 470) / 2, (768 - 422) / 2));
    }

    void stayOnTopByPlatform_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("canStayOnTop");
        QTest::newRow("X11") << u"xcb"_s << true;
        QTest::newRow("Windows") << u"windows"_s << true;
        QTest::newRow("macOS") << u"cocoa"_s << true;
        QTest::newRow("offscreen") << u"offscreen"_s << true;
        QTest::newRow("Wayland") << u"wayland"_s << false;
        // A platform name that merely begins with "wayland" must be refused too.
        QTest::newRow("Wayland with EGL") << u"wayland-egl"_s << false;
    }

    void stayOnTopByPlatform()
    {
        QFETCH(QString, platform);
        QFETCH(bool, canStayOnTop);
        QCOMPARE(CanStayOnTop(platform), canStayOnTop);
    }

    void checkOneOfferedWhereTheWindowCanStayAbove()
    {
        WindowFixture w;
        // Ties this case to the "offscreen" row above, which expects the switch to be offered.
        QCOMPARE(QGuiApplication::platformName(), u"offscreen"_s);
        QVERIFY(w.checkBox("Check1")->isEnabled());
        w.click(w.checkBox("Check1"));
        // The flag is read from the native window's handle, which is fetched again after the
        // second click rather than kept across the change.
        QVERIFY(w.form->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        w.click(w.checkBox("Check1"));
        QVERIFY(!w.form->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void platformChoice_data()
    {
        QTest::addColumn<QByteArray>("sessionType");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("userPlatform");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("chosen");
        const QStringList none;
        // Qt tries the platforms in such a list from left to right, so xcb comes first and wayland
        // is the fallback.
        QTest::newRow("Wayland session with Xwayland") << "wayland"_ba << ":0"_ba << ""_ba << none << "xcb;wayland"_ba;
        // An empty cell means the variable is unset. An empty last column expects no platform to
        // be chosen through the environment.
        QTest::newRow("Wayland session alone") << "wayland"_ba << ""_ba << ""_ba << none << ""_ba;
        QTest::newRow("X11 session") << "x11"_ba << ":0"_ba << ""_ba << none << ""_ba;
        QTest::newRow("no session type") << ""_ba << ":0"_ba << ""_ba << none << ""_ba;
        QTest::newRow("QT_QPA_PLATFORM wins") << "wayland"_ba << ":0"_ba << "wayland"_ba << none << "wayland"_ba;
        QTest::newRow("-platform wins") << "wayland"_ba << ":0"_ba << ""_ba << QStringList {u"-platform"_s, u"wayland"_s}
                                        << ""_ba;
        QTest::newRow("--platform wins") << "wayland"_ba << ":0"_ba << ""_ba << QStringList {u"--platform"_s, u"wayland"_s}
                                         << ""_ba;
        // Arguments that name no platform leave the choice as in the first row.
        QTest::newRow("other arguments") << "wayland"_ba << ":0"_ba << ""_ba << QStringList {u"-style"_s, u"fusion"_s}
                                         << "xcb;wayland"_ba;
    }

    void platformChoice()
    {
        QFETCH(QByteArray, sessionType);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, userPlatform);
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, chosen);
        // Must stay a named local: its destructor restores the variables at the end of the slot,
        // also when QCOMPARE returns early on a failure.
        const EnvironmentKept kept {"XDG_SESSION_TYPE", "DISPLAY", "QT_QPA_PLATFORM"};
        setOrUnset("XDG_SESSION_TYPE", sessionType);
        setOrUnset("DISPLAY", display);
        setOrUnset("QT_QPA_PLATFORM", userPlatform);
        // Owns the bytes that argv points to, so it has to outlive the call. The first entry
        // stands for the program name, giving an argc of 3 for "-platform wayland".
        std::vector<QByteArray> texts {"tessovar"};
        for (const QString &argument : arguments)
            texts.push_back(argument.toUtf8());
        std::vector<const char *> argv;
        for (const QByteArray &text : texts)
            argv.push_back(text.constData());
        PreferXInWaylandSession(int(argv.size()), argv.data());
        // qgetenv gives an empty array for an unset variable, which matches the rows that expect
        // no choice.
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), chosen);
    }

private:
    static void setOrUnset(const char *name, const QByteArray &value)
    {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    // Puts the named variables back as they were when it goes.
    struct EnvironmentKept {
        EnvironmentKept(std::initializer_list<const char *> names)
        {
            // Only the pointer to the name is stored, so names must outlive this object, as string
            // literals do.
            for (const char *name : names)
                kept.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        }
        ~EnvironmentKept()
        {
            for (const auto &[name, value, wasSet] : kept)
                setOrUnset(name, wasSet ? value : QByteArray());
        }
        struct Variable {
            const char *name;
            QByteArray value;
            bool wasSet;
        };
        std::vector<Variable> kept;
    };
};

// The application object exists before the slots run, so changing QT_QPA_PLATFORM in them does not
// alter the platform this test runs on.
QTEST_MAIN(WindowPlacement)
#include "tst_window_placement.moc"
