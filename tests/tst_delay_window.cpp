// The delay routine generator driven through the window's boxes and buttons.

#include "ExpectedDelayTexts.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QClipboard>

using namespace Qt::Literals::StringLiterals;

using namespace ExpectedDelayTexts;

// Types requests into a window and reads the results back from Text6, which shows the call, and
// Text4, which shows the listing. Text5 takes microseconds, Text8 milliseconds and Text7 the
// routine name; Option1_0 and Option1_1 tell which of the two delay boxes counts. Every test and
// data row builds its own window, but within a test each step starts from what the earlier ones
// left, so the order of the typing matters.
class DelayWindow : public QObject
{
    Q_OBJECT

private slots:
    // Each request typed into a fresh window; `lines` counts the lines of Text4.
    void requests_data()
    {
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("firstLine");
        // The number of lines tells the routines apart where the heading cannot: 12 for the odd
        // loop, 13 for the even one with its NOP, 17 for the 16-bit routine and 1 for a refusal.
        QTest::addColumn<int>("lines");
        const struct {
            const char *box;
            const char *typed;
            const char *call;
            const QString &firstLine;
            int lines;
        } rows[] = {
            {"Text5", "9", "DELAYUS(1);", header8, 12},          {"Text5", "10", "DELAYUS(1);", header8, 13},
            {"Text5", "100", "DELAYUS(46);", header8, 13},       {"Text5", "101", "DELAYUS(47);", header8, 12},
            {"Text5", "517", "DELAYUS(255);", header8, 12},      {"Text5", "518", "DELAYUS(255);", header8, 13},
            {"Text5", "524", "DELAYUS(256);", header16, 17},     {"Text5", "526", "DELAYUS(257);", header16, 17},
            {"Text5", "600", "DELAYUS(294);", header16, 17},     {"Text5", "1038", "DELAYUS(513);", header16, 17},
            {"Text5", "1039", "DELAYUS(512);", header16, 17},    {"Text5", "131844", "DELAYUS(65535);", header16, 17},
            {"Text5", "100.5", "DELAYUS(46);", header8, 13},     {"Text5", "101.5", "DELAYUS(47);", header8, 13},
            {"Text8", "1", "DELAYUS(494);", header16, 17},       {"Text8", "2", "DELAYUS(991);", header16, 17},
            {"Text8", "1.0025", "DELAYUS(495);", header16, 17},  {"Text8", "2.0005", "DELAYUS(991);", header16, 17},
            {"Text8", "0.524", "DELAYUS(256);", header16, 17},   {"Text8", "131.845", "DELAYUS(65535);", header16, 17},
            // Counts that no routine can carry.
            {"Text5", "1", "", outOfRangeBoth, 1},               {"Text5", "7", "", outOfRangeBoth, 1},
            {"Text5", "-6", "", outOfRangeBoth, 1},              {"Text5", "519", "", outOfRangeBoth, 1},
            {"Text5", "131846", "", outOfRangeBoth, 1},          {"Text5", "132000", "", outOfRangeBoth, 1},
            {"Text5", "99999999999", "", outOfRangeBoth, 1},     {"Text8", "0.5", "", outOfRange16, 1},
            {"Text8", "0.0005", "", outOfRange16, 1},            {"Text8", "131.846", "", outOfRange16, 1},
            {"Text8", "9999999", "", outOfRange16, 1},
        };
        // Fractions of a microsecond are rounded, and a half goes to the even neighbour: 100.5 is
        // served as 100, with count 46, and 101.5 as 102, with count (102 - 8) / 2 = 47 and the 13
        // lines of an even delay. Text8 never gets an 8-bit loop, so 0.5 ms is refused although
        // 500 typed into Text5 would be served.
        for (const auto &row : rows)
            QTest::addRow("%s %s", row.box, row.typed)
                << QByteArray(row.box) << QString::fromLatin1(row.typed) << QString::fromLatin1(row.call)
                << row.firstLine << row.lines;
    }

    void requests()
    {
        QFETCH(QByteArray, box);
        QFETCH(QString, typed);
        WindowFixture w;
        // The name is not typed, so the DELAYUS in the expected calls is what the window starts
        // with.
        w.typeInto(box.constData(), typed);
        QTEST(w.textBox("Text6")->text(), "call");
        // The box gives its text back with CR LF line ends. With bare line feeds the split would
        // find a single line.
        const QStringList lines = w.multiLine("Text4")->text().split(u"\r\n"_s);
        QTEST(lines.first(), "firstLine");
        QTEST(int(lines.size()), "lines");
    }

    void requestsThatLeaveTheOutputs_data()
    {
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<QString>("typed");
        // Zero, what rounds to zero, and what is no number ask for nothing, so they are not
        // answered with a refusal. The half in 0.5 goes to the even neighbour, 0.
        for (const char *typed : {"0", "0.4", "0.5", "abc", ""})
            QTest::addRow("Text5 '%s'", typed) << QByteArray("Text5") << QString::fromLatin1(typed);
        QTest::newRow("Text8 0.0004") << QByteArray("Text8") << u"0.0004"_s;
    }

    void requestsThatLeaveTheOutputs()
    {
        QFETCH(QByteArray, box);
        QFETCH(QString, typed);
        WindowFixture w;
        // Fills both outputs first, so that the checks below can tell texts left alone from texts
        // that were cleared or replaced.
        w.typeInto("Text5", u"100"_s);
        const QString listing = w.multiLine("Text4")->text();
        w.typeInto(box.constData(), typed);
        QCOMPARE(w.textBox("Text6")->text(), u"DELAYUS(46);"_s);
        QCOMPARE(w.multiLine("Text4")->text(), listing);
    }

    // Entering a box selects its unit and refreshes from it; the name follows the selected unit.
    void unitsAndName()
    {
        WindowFixture w;
        w.typeInto("Text5", u"100"_s);
        QVERIFY(w.option("Option1_0")->isChecked());
        QCOMPARE(w.textBox("Text6")->text(), u"DELAYUS(46);"_s);

        w.typeInto("Text8", u"1"_s);
        QVERIFY(w.option("Option1_1")->isChecked());
        QVERIFY(w.option("Option2_0")->isChecked()); // the category is not touched
        // 1 ms is 1000 us and gets the 16-bit count, 256 + 238 = 494.
        QCOMPARE(w.textBox("Text6")->text(), u"DELAYUS(494);"_s);

        w.typeInto("Text7", u"delay_ms"_s);
        QCOMPARE(w.textBox("Text7")->text(), u"delay_ms"_s);
        // The name box keeps the small letters as typed, while the texts carry the name in
        // capitals. The count stays 494 because Text8 is still the box that counts.
        QCOMPARE(w.textBox("Text6")->text(), u"DELAY_MS(494);"_s);
        const QString listing = w.multiLine("Text4")->text();
        QVERIFY(listing.contains(u"?PR?_DELAY_MS?DELAY_MS SEGMENT CODE\r\nPUBLIC _DELAY_MS\r\n"_s));
        QVERIFY(listing.endsWith(u"extern void DELAY_MS(unsigned int i);"_s));
        QVERIFY(!listing.contains(u"delay_ms"_s));

        // Back into the microsecond box: its value comes back at once, with the new name.
        w.textBox("Text5")->setFocus(Qt::TabFocusReason);
        QVERIFY(w.option("Option1_0")->isChecked());
        // 46 belongs to the 100 typed at the start. Taking the focus was enough to bring it back,
        // with no key pressed.
        QCOMPARE(w.textBox("Text6")->text(), u"DELAY_MS(46);"_s);

        // Clicking a unit button refreshes from its box.
        w.click(w.option("Option1_1"));
        // Text8 still holds its 1, so the click alone brings back 494.
        QCOMPARE(w.textBox("Text6")->text(), u"DELAY_MS(494);"_s);
    }

    void anErasedNameLeavesTheOutputsUntilANameIsTyped()
    {
        WindowFixture w;
        w.typeInto("Text5", u"100"_s);
        const QString listing = w.multiLine("Text4")->text();
        // Without a name neither delay box can change the outputs, so the two delays typed next
        // leave the texts for 100 us standing.
        w.typeInto("Text7", QString());
        w.typeInto("Text5", u"200"_s);
        w.typeInto("Text8", u"5"_s);
        QCOMPARE(w.textBox("Text6")->text(), u"DELAYUS(46);"_s);
        QCOMPARE(w.multiLine("Text4")->text(), listing);
        w.typeInto("Text7", u"w"_s);
        // The 5 typed meanwhile is still in Text8, the box entered last before the name, so one
        // letter is enough to bring the outputs up to date: 5 ms gives 2482, which is 9 x 256 +
        // 178.
        QCOMPARE(w.textBox("Text6")->text(), u"W(2482);"_s);
    }

    // The clipboard gets the generated text with its CR LF line ends, whatever way it is copied.
    void copiesKeepCrLf()
    {
        WindowFixture w;
        w.typeInto("Text5", u"1000"_s);
        MultiLineTextBox *listing = w.multiLine("Text4");
        const QString whole = listing->text();
        // The length of the 16-bit listing for DELAYUS, with both characters of each line end
        // counted. It shows that the text compared below does hold CR LF.
        QCOMPARE(whole.size(), 304);
        QClipboard *clipboard = QGuiApplication::clipboard();

        listing->setFocus();
        // Goes through the keyboard, while the second copy below calls copy() itself. Qt's own
        // text boxes would put bare line feeds on the clipboard in both cases.
        QTest::keyClick(listing, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(listing, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), whole);

        QTextCursor cursor = listing->textCursor();
        cursor.setPosition(0);
        // Three lines down from the start selects the heading, the blank line and the SEGMENT line
        // with their line ends, so the copy stops just before PUBLIC. Down moves by lines as laid
        // out, so a wrapped line would shorten the selection.
        cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 3);
        listing->setTextCursor(cursor);
        listing->copy();
        QCOMPARE(clipboard->text(), whole.left(whole.indexOf(u"PUBLIC"_s)));
    }

    // Tabbed into, the listing is read and copied from the keyboard alone: its first line with
    // its line end, and the C prototype at its end.
    void theListingIsCopiedFromTheKeyboard()
    {
        WindowFixture w;
        w.typeInto("Text5", u"1000"_s);
        MultiLineTextBox *listing = w.multiLine("Text4");
        const QStringList lines = listing->text().split(u"\r\n"_s);
        QClipboard *clipboard = QGuiApplication::clipboard();

        w.textBox("Text3")->setFocus(Qt::TabFocusReason);
        // The Tab goes to whichever widget has the focus, and Text4 must come right after Text3 in
        // the tab order.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), listing);
        // Shift+Down from the very start ends at the start of the second line, so the first line
        // end is part of the selection.
        QTest::keySequence(listing, QKeySequence(u"Ctrl+Home, Shift+Down, Ctrl+C"_s));
        QCOMPARE(clipboard->text(), lines.first() + u"\r\n"_s);
        // The listing has no line end after the prototype, so the copy equals the last line
        // exactly.
        QTest::keySequence(listing, QKeySequence(u"Ctrl+End, Shift+Home, Ctrl+C"_s));
        QCOMPARE(clipboard->text(), lines.last());
        QVERIFY(lines.last().startsWith(u"extern void DELAYUS("_s));
    }
};

// The tests show real widgets and use the clipboard, so they need the full application object.
QTEST_MAIN(DelayWindow)
#include "tst_delay_window.moc"
