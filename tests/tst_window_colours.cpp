// The coloured texts of the window under palettes from white to black, read from what is drawn:
// where blue, red and black read about as well as on white they stay; elsewhere every coloured
// text keeps at least 4.5:1 against its background and the count labels' lines at least 3:1.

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

// Whether the image holds a pixel of exactly `colour`: a glyph's stroke that covers it whole.
bool draws(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

enum Turn { Kept, Darker, Lighter };

} // namespace

class WindowColours : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QApplication::setPalette(QApplication::style()->standardPalette()); }

    // Each row: the palette, and whether the blue text, the red figures and the black lines keep
    // their own colours under it. Where a colour changes, what is drawn must still read.
    void contrastUnderPalettes_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("blueKept");
        QTest::addColumn<bool>("redKept");
        QTest::addColumn<bool>("blackLines");
        QTest::newRow("the style's own") << QApplication::style()->standardPalette() << true << true << true;
        QTest::newRow("light yellow") << paletteOf(u"#efebe7"_s, u"#fffff0"_s, Qt::black) << true << true << true;
        QTest::newRow("light grey C8C8C8") << paletteOf(u"#b4b4b4"_s, u"#c8c8c8"_s, Qt::black) << true << false << true;
        QTest::newRow("grey A0A0A0") << paletteOf(u"#909090"_s, u"#a0a0a0"_s, Qt::black) << false << false << true;
        QTest::newRow("mid grey 7F7F7F") << paletteOf(u"#6f6f6f"_s, u"#7f7f7f"_s, Qt::black) << false << false << true;
        QTest::newRow("dark grey 606060") << paletteOf(u"#505050"_s, u"#606060"_s, Qt::white) << false << false << true;
        QTest::newRow("Breeze Dark") << paletteOf(u"#2a2e32"_s, u"#1b1e20"_s, u"#fcfcfc"_s) << false << true << false;
        QTest::newRow("Adwaita dark") << paletteOf(u"#353535"_s, u"#2d2d2d"_s, u"#eeeeec"_s) << false << false << false;
        QTest::newRow("black") << paletteOf(Qt::black, Qt::black, Qt::white) << false << true << false;
    }

    void contrastUnderPalettes()
    {
        QFETCH(QPalette, palette);
        QFETCH(bool, blueKept);
        QFETCH(bool, redKept);
        QFETCH(bool, blackLines);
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
            if (blueKept)
                QVERIFY2(draws(drawn, QColor(0, 0, 255)), qPrintable(name + u" "_s + text.name()));
            else
                QVERIFY2(ContrastRatio(text, base) >= ReadableContrast, qPrintable(name + u" "_s + text.name()));
            QCOMPARE(text.hsvHue(), 240); // a shade of the same blue
        }

        for (const char *name : {"Label4_0", "Label4_1"}) {
            QLabel *count = w.label(name);
            QCOMPARE(count->text(), u"2"_s);
            const QImage drawn = count->grab().toImage();
            QCOMPARE(drawn.pixelColor(drawn.width() / 4, 1), base);
            const QColor line = drawn.pixelColor(0, drawn.height() / 2);
            if (blackLines)
                QCOMPARE(line, QColor(Qt::black));
            else
                QVERIFY2(ContrastRatio(line, base) >= VisibleLineContrast, qPrintable(name + u" "_s + line.name()));
            const QColor figure = strongestAgainst(drawn.copy(drawn.rect().adjusted(1, 1, -1, -1)), base);
            if (redKept)
                QVERIFY2(draws(drawn, QColor(255, 0, 0)), qPrintable(name + u" "_s + figure.name()));
            else
                QVERIFY2(ContrastRatio(figure, base) >= ReadableContrast, qPrintable(name + u" "_s + figure.name()));
            QCOMPARE(figure.hsvHue(), 0);
        }
    }

    // The colours chosen for backgrounds from white to black. Each row: the background and, for
    // the blue text and the red figures, whether the colour is kept or turns darker or lighter.
    // Red keeps its 4.0:1 of white wherever it reads as well, on black too.
    void shadesByBackground_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<int>("blueTurns");
        QTest::addColumn<int>("redTurns");
        const struct {
            const char *background;
            int blue, red;
        } rows[] = {
            {"#ffffff", Kept, Kept},       {"#fffff0", Kept, Kept},       {"#f5f5f5", Kept, Kept},
            {"#f0f0f0", Kept, Darker},     {"#e0e0e0", Kept, Darker},     {"#c8c8c8", Kept, Darker},
            {"#a0a0a0", Darker, Darker},   {"#7f7f7f", Darker, Darker},   {"#767676", Darker, Darker},
            {"#606060", Lighter, Lighter}, {"#404040", Lighter, Lighter}, {"#2d2d2d", Lighter, Lighter},
            {"#1b1e20", Lighter, Kept},    {"#000000", Lighter, Kept},
        };
        for (const auto &row : rows)
            QTest::newRow(row.background) << QColor(QLatin1String(row.background)) << row.blue << row.red;
    }

    void shadesByBackground()
    {
        QFETCH(QColor, background);
        QFETCH(int, blueTurns);
        QFETCH(int, redTurns);
        for (const auto &[colour, turns] : {std::pair {QColor(0, 0, 255), blueTurns}, {QColor(255, 0, 0), redTurns}}) {
            const QColor chosen = ReadableOn(colour, background);
            const QString what = colour.name() + u" on "_s + background.name() + u" gives "_s + chosen.name();
            QCOMPARE(chosen.hsvHue(), colour.hsvHue());
            const int lightness = chosen.toHsl().lightness();
            const int own = colour.toHsl().lightness();
            QVERIFY2(turns == Kept ? chosen == colour : turns == Darker ? lightness < own : lightness > own,
                     qPrintable(what));
            if (turns == Kept) { // as well as on white, or readable as it is
                QVERIFY2(ContrastRatio(chosen, background)
                             >= qMin(ReadableContrast, 0.9 * ContrastRatio(colour, Qt::white)),
                         qPrintable(what));
                continue;
            }
            QVERIFY2(ContrastRatio(chosen, background) >= ReadableContrast, qPrintable(what));
            // The nearest such shade: one step back towards the colour's own lightness falls short.
            const int nearer = lightness + (lightness < own ? 1 : -1);
            const QColor back = QColor::fromHsl(colour.toHsl().hslHue(), colour.toHsl().hslSaturation(), nearer);
            QVERIFY2(nearer == own || ContrastRatio(back, background) < ReadableContrast, qPrintable(what));
        }
    }

    // A line keeps its colour where it stands out enough, and otherwise takes the nearest shade
    // that does, whatever the needed contrast.
    void nearestShadeReaching_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("needed");
        QTest::newRow("black on mid grey") << QColor(Qt::black) << QColor(u"#7f7f7f"_s) << VisibleLineContrast;
        QTest::newRow("black on black") << QColor(Qt::black) << QColor(Qt::black) << VisibleLineContrast;
        QTest::newRow("light text on its dark base") << QColor(u"#fcfcfc"_s) << QColor(u"#1b1e20"_s) << VisibleLineContrast;
        QTest::newRow("dark text on a dark base") << QColor(u"#303030"_s) << QColor(u"#202020"_s) << VisibleLineContrast;
        QTest::newRow("blue on mid grey") << QColor(0, 0, 255) << QColor(u"#7f7f7f"_s) << ReadableContrast;
        QTest::newRow("beyond reach: the stronger end") << QColor(0, 0, 255) << QColor(u"#767676"_s) << 7.0;
    }

    void nearestShadeReaching()
    {
        QFETCH(QColor, colour);
        QFETCH(QColor, background);
        QFETCH(double, needed);
        const QColor chosen = NearestShadeReaching(colour, background, needed);
        const double best = qMax(ContrastRatio(Qt::black, background), ContrastRatio(Qt::white, background));
        QVERIFY2(ContrastRatio(chosen, background) >= qMin(needed, best), qPrintable(chosen.name()));
        if (ContrastRatio(colour, background) >= needed)
            QCOMPARE(chosen, colour);
        else if (best < needed)
            QVERIFY(chosen == QColor(Qt::black) || chosen == QColor(Qt::white));
        else
            QCOMPARE(chosen.hsvHue(), colour.hsvHue());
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
