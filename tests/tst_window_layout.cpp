// The window as it is drawn: where each control stands, what it says, and the tab chain.

#include "WindowFixture.h"
#include "ui/CompactStyle.h"
#include "desktop/DefaultFont.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QGlyphRun>
#include <QMap>
#include <QRawFont>
#include <QStyleOptionButton>
#include <QTextLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

const QByteArrayList ThemedClasses {"QLabel", "QCheckBox", "QRadioButton", "QAbstractItemView", "QLineEdit"};

// Where a check box or option button draws its caption: beside its indicator.
QRect captionRoom(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool check = qobject_cast<const QCheckBox *>(button);
    return button->style()->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                                           &option, button);
}

// Why `caption`, laid out in `room` with the alignment and wrapping of `flags`, does not show
// whole in `control`, or nothing when it does. Its lines must stay within the room's width,
// and their glyphs (their ink, not the font's full line height) within the control's height,
// but for the faint outermost row of their anti-aliasing: a 12-pixel font's ideographs cover 13
// rows, one more than the 12 pixels of most captions' controls.
QString captionDoesNotFit(const QWidget *control, const QRect &room, int flags, const QString &caption)
{
    constexpr int Fringe = 1;
    const QFontMetrics metrics = control->fontMetrics();
    const QRect lines = metrics.boundingRect(room, flags, caption);
    const QRect ink = metrics.tightBoundingRect(caption);
    const int inkTop = lines.top() + metrics.ascent() + ink.top();
    const int inkBottom = lines.top() + lines.height() - metrics.height() + metrics.ascent() + ink.bottom();
    if (lines.left() >= room.left() && lines.right() <= room.right() && inkTop >= -Fringe && inkBottom < control->height() + Fringe)
        return {};
    return u"%1 \"%2\": lines %3 wide in a room %4 wide, glyphs from y %5 to %6 in a control %7 high"_s.arg(
        control->objectName(), caption).arg(lines.width()).arg(room.width()).arg(inkTop).arg(inkBottom).arg(control->height());
}

// How many device pixels of a label's caption are drawn dark at `ratio` device pixels a logical
// one: its glyphs' strokes, not their faint anti-aliased edges.
int darkPixels(QLabel &label, qreal ratio)
{
    QImage image(label.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    label.render(&image);
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

// Why a label's caption, as it draws it on the screen's device pixels, loses strokes at its
// edges, or nothing when it does not: it is drawn again by a plain label of the same width,
// font and wrapping with room to spare above and below, and the two must show the same dark
// pixels. The extra height is such
// that centring the lines moves them by whole device pixels at scale factors 1, 1.25, 1.5 and 2.
QString labelCutsCaption(QLabel *label)
{
    // The caption as plain text, as a screen reader reads it, so that nothing a label's markup
    // does to its lines is taken for the whole caption.
    QLabel roomy(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name));
    roomy.setTextFormat(Qt::PlainText);
    roomy.setAlignment(label->alignment());
    roomy.setWordWrap(label->wordWrap());
    roomy.setFont(label->font());
    roomy.resize(label->width(), label->height() + 40);
    const qreal ratio = label->devicePixelRatioF();
    const int drawn = darkPixels(*label, ratio);
    const int whole = darkPixels(roomy, ratio);
    if (drawn == whole)
        return {};
    return u"%1: %2 dark pixels drawn of the caption's %3 at scale %4"_s.arg(label->objectName())
        .arg(drawn).arg(whole).arg(ratio);
}

// The window's labels that show a caption, by name.
QMap<QString, QLabel *> captionedLabels(const WindowFixture &w)
{
    QMap<QString, QLabel *> labels;
    for (QLabel *label : w.form->findChildren<QLabel *>())
        if (!label->text().isEmpty())
            labels.insert(label->objectName(), label);
    return labels;
}

// The rows of a test that runs as started and again after a desktop theme has set its fonts:
// qt6ct's application font (DejaVu Sans, 12 points by default), and a theme's fonts for kinds of
// control, as a platform theme gives labels, buttons and item views. An empty class name stands
// for the application font.
void addThemeFontRows()
{
    QTest::addColumn<QFont>("themeFont");
    QTest::addColumn<QByteArrayList>("forClasses");
    QTest::newRow("as started") << QFont() << QByteArrayList {};
    QTest::newRow("application font of a theme") << QFont(u"DejaVu Sans"_s, 12) << QByteArrayList {""};
    QTest::newRow("class fonts of a theme") << QFont(u"DejaVu Serif"_s, 11, QFont::Bold) << ThemedClasses;
}

// Sets the row's fonts, as a theme does once the window is up; says which control of the window
// took them in place of the window's own font, or nothing when none did.
QString themeFontTaken(const WindowFixture &w)
{
    QFETCH(QFont, themeFont);
    QFETCH(QByteArrayList, forClasses);
    for (const QByteArray &className : forClasses)
        QApplication::setFont(themeFont, className.isEmpty() ? nullptr : className.constData());
    QCoreApplication::sendPostedEvents();
    QWidgetList controls {w.form.get()};
    for (QWidget *control : w.form->findChildren<QWidget *>())
        controls << control;
    for (const QWidget *control : controls)
        if (control->font() != DefaultFont())
            return control->objectName() + u" has "_s + control->font().toString();
    return {};
}

} // namespace

class WindowLayout : public QObject
{
    Q_OBJECT

private slots:
    // The window's own style, as the program sets it; its font the window holds itself.
    void initTestCase()
    {
        QApplication::setStyle(new CompactStyle);
        startingFont = QApplication::font();
    }

    // Theme fonts undone for the next test.
    void cleanup()
    {
        QApplication::setFont(startingFont);
        for (const QByteArray &className : ThemedClasses)
            QApplication::setFont(startingFont, className.constData());
    }

    // The face that draws the Chinese captions: AR PL UMing, or the face a fontconfig file puts
    // in its place for the run (the start of its name in TESSOVAR_TEST_CJK_FACE), so that a run
    // meant for another face cannot pass on the usual one.
    void chineseFace()
    {
        WindowFixture w;
        QTextLayout layout(u"精确延时"_s, w.label("Label5")->font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        QCOMPARE(runs.size(), 1);
        const QString face = runs.first().rawFont().familyName();
        QVERIFY2(face.startsWith(qEnvironmentVariable("TESSOVAR_TEST_CJK_FACE", u"AR PL UMing"_s)), qPrintable(face));
    }

    // Positions and sizes in twips, at 15 twips a pixel on the offscreen screen's 96 dpi.
    void geometry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("twips");
        const struct {
            const char *name;
            const char16_t *caption;
            QRect twips;
        } controls[] = {
            {"Text1", u"", {810, 75, 3255, 300}},
            {"Label1", u"输入指令", {75, 150, 720, 180}},
            {"List1", u"", {30, 1110, 2250, 5100}},
            {"Label2", u"搜索到的指令", {75, 855, 1080, 180}},
            {"List2", u"", {210, 1200, 540, 2220}},
            {"Text2", u"", {2340, 1080, 4605, 870}},
            {"Label3_0", u"指令说明", {2655, 855, 720, 180}},
            {"Label3_1", u"字 节 数", {2355, 1980, 720, 180}},
            {"Label3_2", u"执行周期", {2370, 2250, 720, 180}},
            {"Label4_0", u"", {3135, 1965, 570, 225}},
            {"Label4_1", u"", {3135, 2220, 570, 225}},
            {"Check1", u"置于顶层", {4110, 795, 1080, 240}},
            {"Check2", u"显示所有的指令", {5460, 810, 1560, 210}},
            {"Text3", u"", {4095, 75, 2880, 300}},
            {"Text4", u"", {2310, 2835, 4635, 3375}},
            {"Label5", u"精确延时", {3780, 2010, 375, 375}},
            {"Text5", u"", {4185, 2025, 810, 270}},
            {"Option1_0", u"us", {5055, 2100, 480, 180}},
            {"Option1_1", u"ms", {6525, 2070, 480, 180}},
            {"Text6", u"", {3105, 2550, 2220, 240}},
            {"Label3_3", u"调用函数", {2340, 2580, 720, 180}},
            {"Text7", u"DELAYUS", {5460, 2520, 1380, 255}},
            {"Label3_4", u"延时函数名", {5685, 2325, 900, 180}},
            {"Text8", u"", {5685, 2010, 810, 270}},
            {"Picture1", u"", {810, 390, 6180, 285}},
            {"Option2_0", u"汇编指令", {45, 60, 1035, 180}},
            {"Option2_1", u"C51关键字", {1095, 60, 1155, 180}},
            {"Option2_2", u"AT89C51特殊功能寄存器", {2250, 60, 2295, 180}},
        };
        for (const auto &c : controls)
            QTest::newRow(c.name) << QString::fromLatin1(c.name) << QString::fromUtf16(c.caption) << c.twips;
    }

    void geometry()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, twips);
        WindowFixture w;
        QCOMPARE(w.form->size(), QSize(466, 418));
        const QWidget *control = w.form->findChild<QWidget *>(name);
        QVERIFY(control);
        const auto px = [](int t) { return qRound(t / 15.0); };
        QCOMPARE(control->geometry(), QRect(px(twips.left()), px(twips.top()), px(twips.width()), px(twips.height())));
        QString shown;
        if (qobject_cast<const QLabel *>(control)) // as a screen reader reads it, without markup
            shown = QAccessible::queryAccessibleInterface(const_cast<QWidget *>(control))->text(QAccessible::Name);
        else if (auto *button = qobject_cast<const QAbstractButton *>(control))
            shown = button->text();
        else if (auto *box = qobject_cast<const TextBox *>(control))
            shown = box->text();
        QCOMPARE(shown, caption);
    }

    void captionsFit_data() { addThemeFontRows(); }

    // Every caption fits its control, by the font's measures, whatever a theme sets.
    void captionsFit()
    {
        WindowFixture w;
        const QString taken = themeFontTaken(w);
        QVERIFY2(taken.isEmpty(), qPrintable(taken));
        const QMap<QString, QLabel *> labels = captionedLabels(w);
        QStringList checked = labels.keys();
        for (QLabel *label : labels) {
            // A label that lays its caption out itself is judged by its ink alone (labelsDrawWhole).
            if (label->metaObject() == &QLabel::staticMetaObject) {
                const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
                const QString fault = captionDoesNotFit(label, label->contentsRect(), flags, label->text());
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
            }
        }
        for (const QAbstractButton *button : w.form->findChildren<QAbstractButton *>()) {
            const QString fault = captionDoesNotFit(button, captionRoom(button), Qt::AlignLeft | Qt::AlignVCenter,
                                                    button->text());
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            checked << button->objectName();
        }
        checked.sort();
        QCOMPARE(checked, (QStringList {u"Check1"_s, u"Check2"_s, u"Label1"_s, u"Label2"_s, u"Label3_0"_s,
                                        u"Label3_1"_s, u"Label3_2"_s, u"Label3_3"_s, u"Label3_4"_s, u"Label5"_s,
                                        u"Option1_0"_s, u"Option1_1"_s, u"Option2_0"_s, u"Option2_1"_s,
                                        u"Option2_2"_s}));
    }

    void labelsDrawWhole_data() { addThemeFontRows(); }

    // Every label draws its caption whole, stroke for stroke as with room to spare, whatever a
    // theme sets.
    void labelsDrawWhole()
    {
        WindowFixture w;
        const QString taken = themeFontTaken(w);
        QVERIFY2(taken.isEmpty(), qPrintable(taken));
        const QMap<QString, QLabel *> labels = captionedLabels(w);
        QCOMPARE(labels.keys(), (QStringList {u"Label1"_s, u"Label2"_s, u"Label3_0"_s, u"Label3_1"_s, u"Label3_2"_s,
                                              u"Label3_3"_s, u"Label3_4"_s, u"Label5"_s}));
        for (QLabel *label : labels) {
            const QString cut = labelCutsCaption(label);
            QVERIFY2(cut.isEmpty(), qPrintable(cut));
        }
    }

    void drawnAlikeUnderThemeFonts_data() { addThemeFontRows(); }

    // The window draws the same pixels before and after a theme sets its fonts.
    void drawnAlikeUnderThemeFonts()
    {
        WindowFixture w;
        w.typeInto("Text1", u"djnz"_s);
        w.typeInto("Text5", u"100"_s);
        const QImage before = w.form->grab().toImage();
        const QString taken = themeFontTaken(w);
        QVERIFY2(taken.isEmpty(), qPrintable(taken));
        QCOMPARE(w.form->grab().toImage(), before);
    }

    void listedRowsFit_data() { addThemeFontRows(); }

    // Every row of every table fits the width of the list that shows it, beside the list's
    // scroll bar, whatever a theme sets. (List2, the list of indexes, is never shown.)
    void listedRowsFit()
    {
        WindowFixture w;
        const QString taken = themeFontTaken(w);
        QVERIFY2(taken.isEmpty(), qPrintable(taken));
        w.click(w.checkBox("Check2")); // show every row of the table
        for (const char *category : {"Option2_0", "Option2_1", "Option2_2"}) {
            w.click(w.option(category));
            const ListBox *list = w.list("List1");
            QCOMPARE(list->count(), w.list("List2")->count());
            // The item's text keeps a margin on each side, as the list's delegate draws it.
            const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
            const int room = list->maximumViewportSize().width()
                             - list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
            for (int row = 0; row < list->count(); ++row) {
                const QString text = list->item(row)->text();
                const int needs = list->fontMetrics().horizontalAdvance(text) + margins;
                QVERIFY2(needs <= room, qPrintable(u"%1: needs %2, has %3"_s.arg(text).arg(needs).arg(room)));
            }
        }
    }

    void windowIsFixedWithoutMaximise()
    {
        WindowFixture w;
        QCOMPARE(w.form->windowTitle(), u"Tessovar"_s);
        // Every rendered size of the icon, each read and none lost.
        QCOMPARE(w.form->windowIcon().availableSizes(),
                 (QList<QSize> {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}}));
        QCOMPARE(w.form->minimumSize(), w.form->maximumSize());
        const Qt::WindowFlags flags = w.form->windowFlags();
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
    }

    // Tab goes through the controls in their planned order, stopping at the selected
    // button of each option group and never on a label or the hidden list.
    void tabChain()
    {
        WindowFixture w;
        QStringList visited;
        for (int i = 0; i < 13; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited,
                 (QStringList {u"List1"_s, u"Text2"_s, u"Check1"_s, u"Check2"_s, u"Text3"_s, u"Text4"_s, u"Text5"_s,
                               u"Option1_0"_s, u"Text6"_s, u"Text7"_s, u"Text8"_s, u"Option2_0"_s, u"Text1"_s}));
        // Text8 took the focus and so selected its unit, which is now the group's stop.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"Option1_1"_s);

        // The arrow keys move through a group, selecting as they go.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"Option1_0"_s);
        QVERIFY(w.option("Option1_0")->isChecked());
    }

    void accessibleNames()
    {
        WindowFixture w;
        const struct {
            const char *name;
            const char16_t *accessible;
        } names[] = {
            {"Text1", u"输入指令"},       {"Text2", u"指令说明"},     {"Text3", u"指令名称"},
            {"Text4", u"延时程序"},       {"Text5", u"精确延时 us"},  {"Text6", u"调用函数"},
            {"Text7", u"延时函数名"},     {"Text8", u"精确延时 ms"},  {"List1", u"搜索到的指令"},
        };
        for (const auto &n : names)
            QCOMPARE(w.form->findChild<QWidget *>(QLatin1String(n.name))->accessibleName(),
                     QString::fromUtf16(n.accessible));
        QCOMPARE(w.label("Label4_0")->accessibleDescription(), u"字节数"_s);
        QCOMPARE(w.label("Label4_1")->accessibleDescription(), u"执行周期"_s);
    }

private:
    QFont startingFont;
};

QTEST_MAIN(WindowLayout)
#include "tst_window_layout.moc"
