// The multi-line box keeps any text exactly: what is set comes back, and every selection
// copies its part of it, whatever line ends and odd characters the text holds. Read-only, it
// is still read and selected from the keyboard, and screen readers follow its caret.

#include "CopiedText.h"

#include <QAccessible>
#include <QClipboard>
#include <QScrollBar>
#include <QTextBlock>
#include <QTest>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Where to split the box's text: on both sides of every block boundary (a line end or a cut
// of a long line), and every Stride positions between them, which is every position of a
// short text.
QList<int> splitPositions(const MultiLineTextBox *box)
{
    constexpr int Stride = 61;
    const int end = EndPosition(box);
    QList<int> positions;
    for (int at = 0; at <= end; at += end <= Stride ? 1 : Stride)
        positions << at;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        for (int at : {block.position() - 1, block.position(), block.position() + 1})
            if (at >= 0 && at <= end)
                positions << at;
    }
    positions << end;
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

// Checks that the box gives back `text`, and copies it exactly whole and split in two.
void verifyKeepsExactly(MultiLineTextBox *box, const QString &text)
{
    QCOMPARE(box->text(), text);
    const int end = EndPosition(box);
    QCOMPARE(CopiedText(box, 0, end), text);
    for (int at : splitPositions(box))
        QCOMPARE(CopiedText(box, 0, at) + CopiedText(box, at, end), text);
}

} // namespace

class MultiLineTextBoxTest : public QObject
{
    Q_OBJECT

private slots:
    // `lines` is what the box shows: one line for each CR LF and one more.
    void keepsTextExactly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::newRow("empty") << QString() << 1;
        QTest::newRow("CR LF lines") << u"a\r\nbb\r\n\r\nccc"_s << 4;
        QTest::newRow("ends in CR LF") << u"a\r\n"_s << 2;
        QTest::newRow("lone LF and CR") << u"a\nb\rc"_s << 1;
        QTest::newRow("ends in CR") << u"a\r"_s << 1;
        QTest::newRow("CR before CR LF") << u"a\r\r\nb"_s << 2;
        QTest::newRow("LF CR") << u"a\n\rb"_s << 1;
        QTest::newRow("paragraph and line separators") << u"a\u2029b\u2028c"_s << 1;
        QTest::newRow("frame marks") << u"a\uFDD0b\uFDD1c"_s << 1;
        QTest::newRow("NUL and tab") << u"a"_s + QChar(0) + u"b\tc"_s << 1;
        QTest::newRow("Chinese") << u";超出延时范围: 9us\r\n函数"_s << 2;
    }

    void keepsTextExactly()
    {
        QFETCH(QString, text);
        MultiLineTextBox box;
        box.setText(text);
        QTEST(box.document()->blockCount(), "lines");
        verifyKeepsExactly(&box, text);
    }

    // A line longer than MaxBlockLength shows as blocks of at most that many characters, cut
    // between grapheme clusters, and still comes back and copies as the one line it is.
    void cutsLongLinesIntoBlocks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("blockLengths"); // each without its paragraph end
        const int max = MultiLineTextBox::MaxBlockLength;
        const QString x(max, u'x');
        const QString shorter = x.left(max - 1);
        const QString astralMarks = u"\U0001D167"_s.repeated(max / 2); // combining tremolos
        QTest::newRow("line at the bound") << x << QList {max};
        QTest::newRow("line just over the bound") << x + u'y' << QList {max, 1};
        QTest::newRow("line over twice the bound") << x + x + u'y' << QList {max, max, 1};
        QTest::newRow("CR LF right after a cut") << x + u"y\r\nz"_s << QList {max, 1, 1};
        QTest::newRow("CR LF right at a cut") << x + x + u"\r\ny"_s << QList {max, max, 1};
        QTest::newRow("surrogate pair across the bound") << shorter + u"\U0001F600y"_s << QList {max - 1, 3};
        QTest::newRow("combining mark across the bound") << shorter + u"e\u0301y"_s << QList {max - 1, 3};
        QTest::newRow("flag across the bound") << x.left(max - 2) + u"\U0001F1E8\U0001F1F3y"_s
                                               << QList {max - 2, 5};
        QTest::newRow("cluster of half the bound across it")
            << x.left(max / 2) + u'e' + astralMarks << QList {max - 1, max / 2 + 2};
    }

    void cutsLongLinesIntoBlocks()
    {
        QFETCH(QString, text);
        MultiLineTextBox box;
        box.setText(text);
        QList<int> blockLengths;
        for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
            blockLengths << block.length() - 1;
        QTEST(blockLengths, "blockLengths");

        // The texts hold no character shown as a symbol: each copies as the character shown,
        // and each paragraph end as the CR LF it stands for or, at a cut, as nothing. Checked
        // on both sides of every block boundary and at the stride between them.
        for (int at : splitPositions(&box)) {
            if (at == EndPosition(&box))
                continue;
            const QChar shown = box.document()->characterAt(at);
            const QString copied = CopiedText(&box, at, at + 1);
            if (shown == QChar::ParagraphSeparator)
                QVERIFY2(copied.isEmpty() || copied == u"\r\n"_s, qPrintable(QString::number(at)));
            else
                QCOMPARE(copied, QString(shown));
        }
        verifyKeepsExactly(&box, text);
    }

    // A new text shows from its first line, with the cursor before its first character.
    void aNewTextShowsFromTheTop()
    {
        QStringList lines;
        for (int i = 0; i < 200; ++i)
            lines << u"    DJNZ R7,$ ; %1"_s.arg(i);
        MultiLineTextBox box;
        box.resize(200, 100);
        box.show();
        box.setText(lines.join(u"\r\n"_s));
        box.moveCursor(QTextCursor::End);
        QScrollBar *scrollBar = box.verticalScrollBar();
        QVERIFY(scrollBar->value() > 0);

        box.setText(lines.mid(1).join(u"\r\n"_s));
        QCOMPARE(scrollBar->value(), 0);
        QCOMPARE(box.textCursor().position(), 0);
        QVERIFY(!box.textCursor().hasSelection());
    }

    // Keys pressed in the box, and what they select: the anchor and the caret as positions of
    // the shown text, where each CR LF is one character, and what Ctrl+C copies. Each line
    // end stands one character after the line it ends.
    void selectsFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("copied");
        QTest::newRow("first line with its line end") << u"Ctrl+End, Ctrl+Home, Shift+Down"_s << 0 << 3 << u"a1\r\n"_s;
        QTest::newRow("second line") << u"Ctrl+Home, Down, Shift+End"_s << 3 << 6 << u"b22"_s;
        QTest::newRow("part of a line") << u"Ctrl+Home, Down, Shift+Right, Shift+Right"_s << 3 << 5 << u"b2"_s;
        QTest::newRow("a line end alone") << u"Ctrl+Home, Right, Right, Shift+Right"_s << 2 << 3 << u"\r\n"_s;
        QTest::newRow("back over a line end") << u"Ctrl+End, Shift+Left, Shift+Left, Shift+Left"_s << 9 << 6
                                              << u"\r\nc3"_s;
        QTest::newRow("everything") << u"Ctrl+Home, Ctrl+Shift+End"_s << 0 << 9 << u"a1\r\nb22\r\nc3"_s;
        QTest::newRow("up a line") << u"Ctrl+End, Home, Up, Shift+Down"_s << 3 << 7 << u"b22\r\n"_s;
    }

    void selectsFromTheKeyboard()
    {
        QFETCH(QString, keys);
        QFETCH(int, anchor);
        QFETCH(int, caret);
        QFETCH(QString, copied);
        const QString lines = u"a1\r\nb22\r\nc3"_s;
        MultiLineTextBox box;
        box.setText(lines);
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QGuiApplication::clipboard()->clear();

        QTest::keySequence(&box, QKeySequence(keys));
        QTest::keySequence(&box, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        QCOMPARE(box.textCursor().anchor(), anchor);
        QCOMPARE(box.textCursor().position(), caret);

        // Where a screen reader finds the caret and the selection.
        QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(&box)->textInterface();
        QCOMPARE(text->cursorPosition(), caret);
        QCOMPARE(text->selectionCount(), 1);
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(std::min(anchor, caret), std::max(anchor, caret)));

        QTest::keyClicks(&box, u"x"_s); // typed over the selection of a box that is still read-only
        QCOMPARE(box.text(), lines);
    }
};

QTEST_MAIN(MultiLineTextBoxTest)
#include "tst_multiline_text_box.moc"
