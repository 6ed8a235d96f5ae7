// The editing under a single-line box: moves over whole characters and words, deletion,
// selection and undo, on texts with surrogate pairs, combining marks and code punctuation.

#include "textbox/Graphemes.h"
#include "textbox/LineEditing.h"

#include <QTest>
#include <QTextBoundaryFinder>

#include <functional>
#include <tuple>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

LineEditing editingOf(const QString &text, qsizetype cursor)
{
    LineEditing editing;
    editing.setText(text);
    editing.moveCursor(cursor);
    return editing;
}

} // namespace

class LineEditingTest : public QObject
{
    Q_OBJECT

private slots:
    // Where the cursor goes one character (grapheme cluster) or one word on, either way.
    void moves_data()
    {
        QTest::addColumn<bool>("byWord");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("previous");
        QTest::newRow("plain") << false << u"DJNZ"_s << 2 << 3 << 1;
        QTest::newRow("surrogate pair") << false << u"a\U0001F600b"_s << 1 << 3 << 0;
        QTest::newRow("after a pair") << false << u"a\U0001F600b"_s << 3 << 4 << 1;
        QTest::newRow("combining mark") << false << u"ae\u0301b"_s << 1 << 3 << 0;
        QTest::newRow("flag") << false << u"x\U0001F1E8\U0001F1F3y"_s << 1 << 5 << 0;
        QTest::newRow("CR LF, shown as two blanks") << false << u"a\r\nb"_s << 2 << 3 << 1;
        QTest::newRow("a mark after a line end") << false << u"a\n\u0301b"_s << 1 << 3 << 0;
        QTest::newRow("Chinese") << false << u"延时函数"_s << 2 << 3 << 1;
        QTest::newRow("at the start") << false << u"ab"_s << 0 << 1 << 0;
        QTest::newRow("at the end") << false << u"ab"_s << 2 << 2 << 1;
        QTest::newRow("over a word") << true << u"MOV A,@R0"_s << 0 << 4 << 0;
        QTest::newRow("inside a word") << true << u"MOV A,@R0"_s << 1 << 4 << 0;
        QTest::newRow("separators run") << true << u"MOV A,@R0"_s << 5 << 7 << 4;
        QTest::newRow("from a blank") << true << u"MOV  A"_s << 3 << 5 << 0;
        QTest::newRow("to the end") << true << u"MOV A,@R0"_s << 7 << 9 << 5;
        QTest::newRow("Chinese run") << true << u"延时 函数"_s << 0 << 3 << 0;
        QTest::newRow("back over blanks") << true << u"NOP   RET"_s << 6 << 9 << 0;
    }

    void moves()
    {
        QFETCH(bool, byWord);
        QFETCH(QString, text);
        QFETCH(int, at);
        LineEditing editing;
        editing.setText(text);
        QTEST(int(byWord ? editing.nextWord(at) : editing.nextCharacter(at)), "next");
        QTEST(int(byWord ? editing.previousWord(at) : editing.previousCharacter(at)), "previous");
    }

    // A cluster too long to be looked at whole is crossed a code point at a time, pairs whole.
    void characterMovesInAnEndlessCluster()
    {
        QString text = u"a"_s;
        for (int i = 0; i < 500; ++i)
            text += u"\U0001D167"_s; // a combining mark outside the basic plane
        const LineEditing editing = editingOf(text, 0);
        qsizetype at = 1;
        for (int step = 0; step < 300; ++step) {
            const qsizetype next = editing.nextCharacter(at);
            QVERIFY(next > at);
            QVERIFY(!text[next - 1].isHighSurrogate());
            at = next;
        }
    }

    // Flags pair their regional indicators from the start of the run, however far before the
    // cursor it lies, or, after an emoji, from its second indicator, as Qt 6.4 pairs them: every
    // step over a long run of flags, with one indicator left unpaired or none, lands where a
    // whole-text boundary finder puts it.
    void characterMovesOverARunOfFlags_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("indicators");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("characters");
        QTest::newRow("80 indicators, 40 flags") << u"x"_s << 80 << u"y"_s << 42;
        QTest::newRow("81 indicators, the last unpaired") << u"x"_s << 81 << u"y"_s << 43;
        QTest::newRow("40 flags, a mark on the last") << u"x"_s << 80 << u"\u0301"_s << 41;
        QTest::newRow("100 indicators, a mark on the last") << u"x"_s << 100 << u"\u0301"_s << 51;
        QTest::newRow("80 indicators after a family emoji, the first alone")
            << u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s << 80 << u"y"_s << 43;
        QTest::newRow("81 indicators after an emoji, the first alone") << u"\U0001F600"_s << 81 << u"y"_s << 43;
    }

    void characterMovesOverARunOfFlags()
    {
        QFETCH(QString, before);
        QFETCH(int, indicators);
        QFETCH(QString, after);
        QString text = before;
        for (int i = 0; i < indicators; ++i)
            text += i % 2 ? u"\U0001F1F3"_s : u"\U0001F1E8"_s;
        text += after;
        const LineEditing editing = editingOf(text, 0);
        QList<qsizetype> boundaries {0};
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        while (finder.toNextBoundary() != -1)
            boundaries << finder.position();
        QTEST(int(boundaries.size() - 1), "characters");
        for (qsizetype i = 0; i + 1 < boundaries.size(); ++i) {
            QCOMPARE(editing.nextCharacter(boundaries[i]), boundaries[i + 1]);
            QCOMPARE(editing.previousCharacter(boundaries[i + 1]), boundaries[i]);
        }
    }

    // A run of flags too long to be walked back to its start is not: far into it, flags pair from
    // where the cursor stands, a whole flag at a time either way.
    void characterMovesInAnEndlessRunOfFlags()
    {
        const QString text = u"\U0001F1E8\U0001F1F3"_s.repeated(4 * FlagRunReach);
        const LineEditing editing = editingOf(text, 0);
        for (qsizetype at = 4 * FlagRunReach + 2; at < 4 * FlagRunReach + 42; at += 2) {
            const qsizetype next = editing.nextCharacter(at);
            QCOMPARE(next - at, 4);
            QCOMPARE(editing.previousCharacter(next), at);
        }
    }

    void deletion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("cursorAfter");
        QTest::newRow("backspace") << u"abc"_s << 2 << 2 << false << u"ac"_s << 1;
        QTest::newRow("backspace takes a pair") << u"a\U0001F600"_s << 3 << 3 << false << u"a"_s << 1;
        QTest::newRow("backspace leaves the letter") << u"e\u0301"_s << 2 << 2 << false << u"e"_s << 1;
        QTest::newRow("delete takes the cluster") << u"e\u0301x"_s << 0 << 0 << true << u"x"_s << 0;
        QTest::newRow("delete at the end") << u"ab"_s << 2 << 2 << true << u"ab"_s << 2;
        QTest::newRow("backspace at the start") << u"ab"_s << 0 << 0 << false << u"ab"_s << 0;
        QTest::newRow("selection either way") << u"abcdef"_s << 4 << 1 << false << u"aef"_s << 1;
        QTest::newRow("selection forward") << u"abcdef"_s << 1 << 4 << true << u"aef"_s << 1;
    }

    void deletion()
    {
        QFETCH(QString, text);
        QFETCH(int, anchor);
        QFETCH(int, cursor);
        QFETCH(bool, forward);
        LineEditing editing = editingOf(text, 0);
        editing.select(anchor, cursor);
        forward ? editing.deleteForward() : editing.deleteBackward();
        QTEST(editing.text(), "left");
        QTEST(int(editing.cursor()), "cursorAfter");
        QVERIFY(!editing.hasSelection());
    }

    void moveSelection_data()
    {
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("cursor");
        QTest::newRow("to the end") << 9 << u" R7,$DJNZ"_s << 5 << 9;
        QTest::newRow("onto itself") << 2 << u"DJNZ R7,$"_s << 0 << 4;
        QTest::newRow("right after itself") << 4 << u"DJNZ R7,$"_s << 0 << 4;
        QTest::newRow("inside the rest") << 7 << u" R7DJNZ,$"_s << 3 << 7;
    }

    // Text dragged within a box moves in one undo step and stays selected.
    void moveSelection()
    {
        QFETCH(int, to);
        LineEditing editing = editingOf(u"DJNZ R7,$"_s, 0);
        editing.select(0, 4);
        editing.moveSelectionTo(to);
        QTEST(editing.text(), "after");
        QTEST(int(editing.anchor()), "anchor");
        QTEST(int(editing.cursor()), "cursor");
        if (editing.text() != u"DJNZ R7,$"_s) {
            QVERIFY(editing.undo());
            QCOMPARE(editing.text(), u"DJNZ R7,$"_s);
        }
        QVERIFY(!editing.undo());
    }

    void selectWord()
    {
        LineEditing editing = editingOf(u"MOV A,@R0"_s, 0);
        editing.selectWordAt(1);
        QCOMPARE(editing.selectedText(), u"MOV"_s);
        editing.selectWordAt(5);
        QCOMPARE(editing.selectedText(), u",@"_s);
        editing.selectWordAt(100);
        QCOMPARE(editing.selectedText(), u"R0"_s);
        // Just after a word's last letter, the word, not the blank after it.
        editing.selectWordAt(3);
        QCOMPARE(editing.selectedText(), u"MOV"_s);
        QCOMPARE(editing.cursor(), 3);
        // Just after it, before blanks, the word before them.
        editing = editingOf(u"DJNZ   R7"_s, 0);
        editing.selectWordAt(4);
        QCOMPARE(editing.selectedText(), u"DJNZ"_s);
    }

    // Typing in a row is one step; typing over a selection, a deletion and typing after a move
    // each another.
    void undoAndRedo()
    {
        LineEditing editing = editingOf(u"DELAY"_s, 5);
        for (const QChar c : u"US"_s)
            editing.type(c);
        editing.selectAll();
        editing.insert(u"WAIT"_s);
        editing.deleteBackward();
        editing.moveCursor(0);
        editing.type(u"_"_s);
        QCOMPARE(editing.text(), u"_WAI"_s);

        const QStringList earlier {u"WAI"_s, u"WAIT"_s, u"DELAYUS"_s, u"DELAY"_s};
        for (const QString &text : earlier) {
            QVERIFY(editing.undo());
            QCOMPARE(editing.text(), text);
        }
        QVERIFY(!editing.undo());
        QCOMPARE(editing.cursor(), 5);

        QVERIFY(editing.redo());
        QVERIFY(editing.redo());
        QCOMPARE(editing.text(), u"WAIT"_s);
        QCOMPARE(editing.cursor(), 4);
        editing.type(u"!"_s); // forgets what could be redone, and joins the typing redone
        QVERIFY(!editing.redo());
        QVERIFY(editing.undo());
        QCOMPARE(editing.text(), u"DELAYUS"_s);
    }

    // Undoing a step puts back the text, cursor and selection from before it; redoing the last
    // step puts the cursor where the step left it, wherever it went afterwards.
    void undoAndRedoPlaceTheCursor()
    {
        LineEditing editing = editingOf(u"abc"_s, 3);
        editing.deleteBackward();
        QVERIFY(editing.undo());
        QCOMPARE(editing.cursor(), 3);
        QVERIFY(!editing.hasSelection());

        editing.type(u"de"_s);
        editing.moveCursor(0);
        QVERIFY(editing.undo());
        QCOMPARE(editing.cursor(), 3);
        QVERIFY(editing.redo());
        QCOMPARE(editing.text(), u"abcde"_s);
        QCOMPARE(editing.cursor(), 5);
        QVERIFY(!editing.hasSelection());

        // A redo that stops before a step which put text in goes where that step began, one code
        // unit in, as in a line edit; a surrogate pair standing there is not split.
        editing = editingOf(u"\U0001D11E"_s, 0);
        editing.type(u"a"_s);
        editing.paste(u"b"_s);
        QVERIFY(editing.undo());
        QVERIFY(editing.undo());
        QVERIFY(editing.redo());
        QCOMPARE(editing.text(), u"a\U0001D11E"_s);
        QCOMPARE(editing.cursor(), 1);
    }

    // Runs of Backspace and of Delete are a step each, however long, and so is a selection
    // removed with what is deleted right after it; one kind of run after another begins a step.
    void deletionSteps()
    {
        LineEditing editing = editingOf(QString(300, u'x') + u"0123456789"_s, 305);
        for (int i = 0; i < 300; ++i)
            editing.deleteBackward();
        editing.deleteForward();
        editing.select(0, 2);
        editing.deleteBackward();
        editing.deleteForward();
        editing.deleteBackward(); // at the start: changes nothing
        QCOMPARE(editing.text(), u"xx6789"_s);
        const QStringList earlier {u"xxxxx6789"_s, u"xxxxx56789"_s, QString(300, u'x') + u"0123456789"_s};
        for (const QString &text : earlier) {
            QVERIFY(editing.undo());
            QCOMPARE(editing.text(), text);
        }
        QCOMPARE(editing.cursor(), 305);
        QVERIFY(!editing.canUndo());
    }

    // Text put in by a program joins the step before it, as typing does; a paste is a step of
    // its own, and so is what follows it.
    void insertionSteps()
    {
        LineEditing editing = editingOf(QString(), 0);
        editing.insert(u"MOV "_s);
        editing.insert(u"A,"_s);
        editing.paste(u"#0FFH"_s);
        editing.type(u";"_s);
        const QStringList earlier {u"MOV A,#0FFH"_s, u"MOV A,"_s, QString()};
        for (const QString &text : earlier) {
            QVERIFY(editing.undo());
            QCOMPARE(editing.text(), text);
        }
    }

    // Every kind of step, undone back to the start, passes through the text, cursor and
    // selection from just before each step, and redone to the end, through the text after it:
    // steps that replace a selection, join typing, move a selection either way and cross a
    // surrogate pair.
    void undoRetracesEveryStep()
    {
        using Snapshot = std::tuple<QString, qsizetype, qsizetype>;
        using Change = std::function<void(LineEditing &)>;
        const auto snapshot = [](const LineEditing &e) { return Snapshot {e.text(), e.cursor(), e.anchor()}; };
        const std::pair<Change, Change> steps[] = { // where the cursor and selection go, then the step
            {[](LineEditing &e) { e.select(2, 5); }, [](LineEditing &e) { e.type(u"\U0001F600"_s); }},
            {[](LineEditing &e) { e.moveCursor(8); }, [](LineEditing &e) { e.type(u"x"_s); e.type(u"y"_s); }},
            {[](LineEditing &e) { e.select(0, 2); }, [](LineEditing &e) { e.moveSelectionTo(7); }},
            {[](LineEditing &e) { e.select(6, 4); }, [](LineEditing &e) { e.moveSelectionTo(2); }},
            {[](LineEditing &e) { e.moveCursor(0); }, [](LineEditing &e) { e.deleteForward(); }},
            {[](LineEditing &e) { e.moveCursor(2); }, [](LineEditing &e) { e.deleteBackward(); }},
            {[](LineEditing &e) { e.select(3, 1); }, [](LineEditing &e) { e.insert(u"\u05D0e\u0301"_s); }},
        };
        LineEditing editing = editingOf(u"DJNZ R7,$"_s, 9);
        QList<Snapshot> before;
        QList<Snapshot> after;
        for (const auto &[place, change] : steps) {
            place(editing);
            before << snapshot(editing);
            change(editing);
            after << snapshot(editing);
        }
        QCOMPARE(editing.text(), u",\u05D0e\u0301J$xy"_s);
        for (qsizetype done = 0; done < 2; ++done) { // the second time over steps redone
            editing.moveCursor(1);
            for (qsizetype i = before.size() - 1; i >= 0; --i) {
                QVERIFY(editing.undo());
                QCOMPARE(snapshot(editing), before[i]);
            }
            QVERIFY(!editing.undo());
            editing.moveCursor(1);
            for (qsizetype i = 0; i < after.size(); ++i) {
                QVERIFY(editing.redo());
                QCOMPARE(editing.text(), std::get<0>(after[i]));
            }
            QCOMPARE(snapshot(editing), after.last());
            QVERIFY(!editing.redo());
        }
    }

    // Each edit tells what it replaced where, as a line edit tells screen readers: typing over
    // a selection takes it away, then puts the text in, even where the two look alike; a run
    // of Delete tells each character; an undo puts back what each change of its step took
    // away, the last change first.
    void replacements()
    {
        const auto described = [](LineEditing &editing) {
            QStringList list;
            for (const LineEditing::Replacement &replacement : editing.takeReplacements())
                list << u"%1: \"%2\" to \"%3\""_s.arg(replacement.position).arg(replacement.removed, replacement.inserted);
            return list;
        };
        LineEditing editing = editingOf(u"DELAYUS"_s, 7);
        QCOMPARE(described(editing), QStringList {u"0: \"\" to \"DELAYUS\""_s});
        editing.select(1, 4);
        editing.type(u"A"_s);
        QCOMPARE(described(editing), (QStringList {u"1: \"ELA\" to \"\""_s, u"1: \"\" to \"A\""_s}));
        editing.deleteForward();
        editing.deleteForward();
        QCOMPARE(described(editing), (QStringList {u"2: \"Y\" to \"\""_s, u"2: \"U\" to \"\""_s}));
        QVERIFY(editing.undo());
        QCOMPARE(described(editing), QStringList {u"2: \"\" to \"YU\""_s});
        QVERIFY(editing.undo());
        QCOMPARE(described(editing), (QStringList {u"1: \"A\" to \"\""_s, u"1: \"\" to \"ELA\""_s}));
        QCOMPARE(editing.text(), u"DELAYUS"_s);
        editing.setText(u"NOP"_s);
        QCOMPARE(described(editing), QStringList {u"0: \"DELAYUS\" to \"NOP\""_s});
        editing.setText(u"NOP"_s);
        QCOMPARE(described(editing), QStringList());
    }

    // The oldest steps go once the steps hold more than 16 Mi code units; the last one stays.
    // A step goes or stays whole: typing over a selection puts back the selection with the
    // typing undone.
    void undoHistoryIsBounded()
    {
        LineEditing editing = editingOf(QString(), 0);
        const QString paste(9 * 1024 * 1024, u'x');
        editing.paste(paste);
        editing.paste(paste);
        QVERIFY(editing.undo());
        QCOMPARE(editing.text().size(), paste.size());
        QVERIFY(!editing.undo());
        editing.paste(paste + paste);
        QVERIFY(editing.undo());
        QVERIFY(!editing.canUndo());

        editing.setText(paste + paste);
        editing.selectAll();
        editing.type(u"y"_s);
        QVERIFY(editing.undo());
        QCOMPARE(editing.text().size(), 2 * paste.size());
        QVERIFY(!editing.canUndo());

        editing.setText(paste);
        editing.selectAll();
        editing.type(u"y"_s);
        editing.paste(paste);
        QVERIFY(editing.undo());
        QCOMPARE(editing.text(), u"y"_s);
        QVERIFY(!editing.canUndo());
    }

    void setTextForgetsHistory()
    {
        LineEditing editing = editingOf(u"a"_s, 1);
        editing.type(u"b"_s);
        editing.setText(u"xyz"_s);
        QVERIFY(!editing.canUndo());
        QCOMPARE(editing.cursor(), 3);
        QCOMPARE(editing.anchor(), 3);
    }
};

QTEST_GUILESS_MAIN(LineEditingTest)
#include "tst_line_editing.moc"
