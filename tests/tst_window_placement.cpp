// Where the window opens: centred on the primary screen, which here stands right of another
// (tests/offscreen-two-screens.json), by its outer size; and the stay-on-top switch offered only
// where a window can stay above.

#include "WindowFixture.h"
#include "desktop/StayOnTop.h"

#include <QGuiApplication>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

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
};

// The application object exists before the slots run, so changing QT_QPA_PLATFORM in them does not
// alter the platform this test runs on.
QTEST_MAIN(WindowPlacement)
#include "tst_window_placement.moc"
