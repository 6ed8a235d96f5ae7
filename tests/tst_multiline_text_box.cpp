// The multi-line box keeps any text exactly: what is set comes back, and every selection
// copies its part of it, whatever line ends and odd characters the text holds.

#include "CopiedText.h"

#include <QScrollBar>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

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
        QCOMPARE(box.text(), text);
        QTEST(box.document()->blockCount(), "lines");

        const int end = EndPosition(&box);
        QCOMPARE(CopiedText(&box, 0, end), text);
        for (int cut = 0; cut <= end; ++cut)
            QCOMPARE(CopiedText(&box, 0, cut) + CopiedText(&box, cut, end), text);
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
};

QTEST_MAIN(MultiLineTextBoxTest)
#include "tst_multiline_text_box.moc"
