// The coloured texts of the window under light and dark palettes, read from what is drawn: on a
// light base the colours stay blue, red and black; on a dark one every coloured text keeps at
// least 4.5:1 against its background and the count labels' lines take the palette's text colour.

#include "WindowFixture.h"
#include "ui/ReadableColour.h"

#include <QApplication>
#include <QImage>

using namespace Qt::Literals::StringLiterals;

namespace {

QPalette paletteOf(const QColor &window, const QColor &base, const QColor &text)
{
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::ButtonText, text);
    return palette;
}

// The pixel of the image that stands out most from `background`: the text's own colour where a
// glyph covers whole pixels.
QColor strongestAgainst(const QImage &image, const QColor &background)
{
    QColor strongest = background;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QColor pixel = image.pixelColor(x, y);
                ContrastRatio(pixel, background) > ContrastRatio(strongest, background))
                strongest = pixel;
    return strongest;
}

} // namespace

class WindowColours : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QApplication::setPalette(QApplication::style()->standardPalette()); }

    void contrastUnderPalettes_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("light");
        QTest::newRow("the style's own") << QApplication::style()->standardPalette() << true;
        QTest::newRow("light yellow") << paletteOf(u"#efebe7"_s, u"#fffff0"_s, Qt::black) << true;
        QTest::newRow("Breeze Dark") << paletteOf(u"#2a2e32"_s, u"#1b1e20"_s, u"#fcfcfc"_s) << false;
        QTest::newRow("Adwaita dark") << paletteOf(u"#353535"_s, u"#2d2d2d"_s, u"#eeeeec"_s) << false;
        QTest::newRow("black") << paletteOf(Qt::black, Qt::black, Qt::white) << false;
        QTest::newRow("mid grey") << paletteOf(u"#606060"_s, u"#707070"_s, Qt::white) << false;
    }

    void contrastUnderPalettes()
    {
        QFETCH(QPalette, palette);
        QFETCH(bool, light);
        QApplication::setPalette(palette);
        WindowFixture w;
        w.typeInto("Text1", u"djnz"_s);
        w.typeInto("Text5", u"100"_s);
        QVERIFY(!w.multiLine("Text2")->text().isEmpty());
        QVERIFY(!w.multiLine("Text4")->text().isEmpty());
        const QColor base = palette.color(QPalette::Base);

        for (const char *name : {"Text2", "Text4"}) {
            const QImage drawn = w.multiLine(name)->viewport()->grab().toImage();
            const QColor text = strongestAgainst(drawn, base);
            if (light)
                QCOMPARE(text, QColor(0, 0, 255));
            else
                QVERIFY2(ContrastRatio(text, base) >= ReadableContrast, qPrintable(name + u" "_s + text.name()));
            QCOMPARE(text.hsvHue(), 240); // a shade of the same blue
        }

        for (const char *name : {"Label4_0", "Label4_1"}) {
            QLabel *count = w.label(name);
            QCOMPARE(count->text(), u"2"_s);
            const QImage drawn = count->grab().toImage();
            QCOMPARE(drawn.pixelColor(drawn.width() / 4, 1), base);
            QCOMPARE(drawn.pixelColor(0, drawn.height() / 2), light ? QColor(Qt::black) : palette.color(QPalette::Text));
            const QColor figure = strongestAgainst(drawn.copy(drawn.rect().adjusted(1, 1, -1, -1)), base);
            if (light)
                QCOMPARE(figure, QColor(255, 0, 0));
            else
                QVERIFY2(ContrastRatio(figure, base) >= ReadableContrast, qPrintable(name + u" "_s + figure.name()));
            QCOMPARE(figure.hsvHue(), 0);
        }
    }

    // A palette changed while the window is open takes effect at once.
    void followsPaletteChange()
    {
        WindowFixture w;
        const QPalette dark = paletteOf(u"#2a2e32"_s, u"#1b1e20"_s, u"#fcfcfc"_s);
        QApplication::setPalette(dark);
        QTRY_VERIFY(ContrastRatio(w.multiLine("Text2")->palette().color(QPalette::Text), dark.color(QPalette::Base))
                    >= ReadableContrast);
        QApplication::setPalette(QApplication::style()->standardPalette());
        QTRY_COMPARE(w.multiLine("Text2")->palette().color(QPalette::Text), QColor(0, 0, 255));
    }

    void contrastRatio_data()
    {
        QTest::addColumn<QColor>("one");
        QTest::addColumn<QColor>("other");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("same") << QColor(u"#1b1e20"_s) << QColor(u"#1b1e20"_s) << 1.0;
        QTest::newRow("blue on black") << QColor(0, 0, 255) << QColor(Qt::black) << 2.444;
        QTest::newRow("red on white") << QColor(255, 0, 0) << QColor(Qt::white) << 3.998;
        QTest::newRow("grey 767676 on white") << QColor(u"#767676"_s) << QColor(Qt::white) << 4.542;
    }

    void contrastRatio()
    {
        QFETCH(QColor, one);
        QFETCH(QColor, other);
        QFETCH(double, ratio);
        QVERIFY2(qAbs(ContrastRatio(one, other) - ratio) < 0.001, qPrintable(QString::number(ContrastRatio(one, other))));
        QCOMPARE(ContrastRatio(other, one), ContrastRatio(one, other));
    }
};

QTEST_MAIN(WindowColours)
#include "tst_window_colours.moc"
