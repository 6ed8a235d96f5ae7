// Where the window's client area stands so that its outer window, title bar and border
// included, is centred on a screen: by frames of whole and of fractional logical pixels (the
// display's pixels at a scale above 1), on a primary screen right of another, and on a screen
// smaller than the window.

#include "desktop/WindowCentring.h"

#include <QTest>

class WindowCentring : public QObject
{
    Q_OBJECT

private slots:
    void clientAreaOfTheCentredWindow_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QMarginsF>("frame"); // left, top, right, bottom
        QTest::addColumn<QPoint>("clientTopLeft");
        const QRect screen(0, 0, 1280, 800);
        // 466 by 418 and its frame, 468 by 439, centred at (406, 180.5).
        QTest::newRow("openbox's frame") << screen << QMarginsF(1, 20, 1, 1) << QPoint(407, 201);
        QTest::newRow("no frame") << screen << QMarginsF() << QPoint(407, 191);
        QTest::newRow("a wider frame") << screen << QMarginsF(8, 60, 8, 8) << QPoint(407, 217);
        // The same frame at a scale of 1.25 (0.8 and 16 logical pixels): the outer window,
        // 467.6 by 434.8, at (406.2, 182.6).
        QTest::newRow("fractions of a pixel") << screen << QMarginsF(0.8, 16, 0.8, 0.8) << QPoint(407, 199);
        QTest::newRow("primary right of another") << QRect(1280, 0, 1024, 768) << QMarginsF(2, 2, 2, 2)
                                                  << QPoint(1559, 175);
        QTest::newRow("screen smaller than the window") << QRect(0, 0, 400, 300) << QMarginsF(1, 21, 1, 1)
                                                        << QPoint(-33, -49);
    }

    void clientAreaOfTheCentredWindow()
    {
        QFETCH(QRect, screen);
        QFETCH(QMarginsF, frame);
        QFETCH(QPoint, clientTopLeft);
        const QRect client = CentredClientArea(screen, QSize(466, 418), frame);
        QCOMPARE(client, QRect(clientTopLeft, QSize(466, 418)));
        // The outer window's centre within half a pixel of the screen's.
        const QRectF outer = QRectF(client).marginsAdded(frame);
        QVERIFY(qAbs(outer.center().x() - QRectF(screen).center().x()) <= 0.5);
        QVERIFY(qAbs(outer.center().y() - QRectF(screen).center().y()) <= 0.5);
    }
};

QTEST_APPLESS_MAIN(WindowCentring)
#include "tst_window_centring.moc"
