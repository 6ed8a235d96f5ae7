// The window as it is drawn: where each control stands, what it says, and the tab chain.

#include "WindowFixture.h"

#include <QApplication>

using namespace Qt::Literals::StringLiterals;

class WindowLayout : public QObject
{
    Q_OBJECT

private slots:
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
            {"Label5", u"精确延时", {3780, 2025, 375, 345}},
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
        if (auto *label = qobject_cast<const QLabel *>(control))
            shown = label->text();
        else if (auto *button = qobject_cast<const QAbstractButton *>(control))
            shown = button->text();
        else if (auto *box = qobject_cast<const TextBox *>(control))
            shown = box->text();
        QCOMPARE(shown, caption);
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
};

QTEST_MAIN(WindowLayout)
#include "tst_window_layout.moc"
