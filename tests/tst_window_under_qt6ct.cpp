// The window under qt6ct, the platform theme of many desktops outside KDE, set to give the
// application DejaVu Sans at 12 points (XDG_CONFIG_HOME=tests/qt6ct-config): the window keeps
// its own font and draws the same pixels under any application font.

#include "WindowFixture.h"
#include "ui/CompactStyle.h"
#include "desktop/DefaultFont.h"

#include <QApplication>
#include <QImage>

using namespace Qt::Literals::StringLiterals;

class WindowUnderQt6ct : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(new CompactStyle); }

    void drawnAsWithoutTheThemeFont()
    {
        WindowFixture w;
        w.typeInto("Text1", u"djnz"_s);
        w.typeInto("Text5", u"100"_s);
        // qt6ct gives the application its font at start and again a moment later.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::font().family(), u"DejaVu Sans"_s, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::font().pointSize(), 12, 5000);
        QTest::qWait(1500);
        QCOMPARE(w.form->font(), DefaultFont());
        const QImage underTheme = w.form->grab().toImage();
        QApplication::setFont(DefaultFont());
        QCOMPARE(w.form->grab().toImage(), underTheme);
    }
};

QTEST_MAIN(WindowUnderQt6ct)
#include "tst_window_under_qt6ct.moc"
