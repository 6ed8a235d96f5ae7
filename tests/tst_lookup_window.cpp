// The look-up driven through the window's controls, as a user drives it.

#include "WindowFixture.h"

#include "reference/Module1.h"
#include "ui/CompactStyle.h"

#include <QApplication>

using namespace Qt::Literals::StringLiterals;

// Simulates keys and clicks on a window and checks the lists, detail boxes, labels and focus that
// result. List1 shows the matching entries and List2 their indexes in the current table, while
// Text2, Text3 and the two Label4 labels show the selected entry. Text1 holds the query, the
// Option2 buttons choose the table, and Check2 lists all of it. Each test that needs a window
// builds its own WindowFixture, so control state does not carry over. The Module1 tables are
// shared by the whole process and do carry over.
class LookupWindow : public QObject
{
    Q_OBJECT

private slots:
    // The window's own style, as the program sets it.
    void initTestCase()
    {
        // QApplication takes ownership of the style, so nothing here deletes it. Qt Test runs this
        // slot once, before the first test builds a window.
        QApplication::setStyle(new CompactStyle);
    }

    // A new window loads the instruction table, and no other, whatever earlier windows of
    // this process loaded: the tables are emptied first.
    void startUpState()
    {
        // With the rows blanked, the NOP found at index 115 below can come only from a load made
        // by this window. An empty row 0 in the other two tables shows that they were not loaded.
        Module1::InstructionTable.fill({});
        Module1::KeywordTable.fill({});
        Module1::RegisterTable.fill({});
        WindowFixture w;
        QCOMPARE(Module1::InstructionTable[115].Mnemonic, u"NOP"_s);
        QVERIFY(Module1::KeywordTable[0].Keyword.isEmpty());
        QVERIFY(Module1::RegisterTable[0].Name.isEmpty());
        QVERIFY(w.option("Option1_0")->isChecked());
        QVERIFY(w.option("Option2_0")->isChecked());
        QVERIFY(!w.checkBox("Check1")->isChecked());
        QVERIFY(!w.checkBox("Check2")->isChecked());
        QCOMPARE(w.list("List1")->count(), 0);
        QCOMPARE(w.list("List2")->count(), 0);
        QVERIFY(!w.list("List2")->isVisible());
        // The box's name is the failure message, which tells which pass of the loop failed.
        for (const char *box : {"Text1", "Text3", "Text5", "Text6", "Text8"})
            QVERIFY2(w.textBox(box)->text().isEmpty(), box);
        QVERIFY(w.multiLine("Text2")->text().isEmpty());
        QVERIFY(w.multiLine("Text4")->text().isEmpty());
        QCOMPARE(w.textBox("Text7")->text(), u"DELAYUS"_s);
        QVERIFY(w.label("Label4_0")->text().isEmpty() && w.label("Label4_1")->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), w.textBox("Text1"));
    }

    void typingAQueryListsAndShowsTheFirstMatch()
    {
        WindowFixture w;
        // The characters arrive one at a time and the search follows each, so the checks below see
        // the state after the last one.
        QTest::keyClicks(w.textBox("Text1"), u"djnz"_s);
        QCOMPARE(w.rows("List1"), (QStringList {u"DJNZ Rn,rel"_s, u"DJNZ direCt,rel"_s}));
        // The second list gives each row's index in the instruction table. That is why the
        // description is compared with entry 113 here and with 114 after the move.
        QCOMPARE(w.rows("List2"), (QStringList {u"113"_s, u"114"_s}));
        QCOMPARE(w.list("List1")->currentRow(), 0);
        QCOMPARE(w.list("List2")->currentRow(), 0);
        QCOMPARE(w.textBox("Text3")->text(), u"DJNZ Rn,rel"_s);
        QCOMPARE(w.multiLine("Text2")->text(), Module1::InstructionTable[113].Description);
        // The first label is the byte count and the second the cycle count. Both are 2 for entry
        // 113, so this row cannot tell them apart; the 3 bytes of entry 114 do so below.
        QCOMPARE(w.label("Label4_0")->text(), u"2"_s);
        QCOMPARE(w.label("Label4_1")->text(), u"2"_s);

        // The user moves to the second row: its detail follows.
        w.list("List1")->setFocus();
        QTest::keyClick(w.list("List1"), Qt::Key_Down);
        QCOMPARE(w.textBox("Text3")->text(), u"DJNZ direCt,rel"_s);
        QCOMPARE(w.list("List2")->currentRow(), 1);
        QCOMPARE(w.label("Label4_0")->text(), u"3"_s);
        QCOMPARE(w.multiLine("Text2")->text(), Module1::InstructionTable[114].Description);
    }

    void queriesThatDifferInCaseBlanksAndCommasListTheSameRows()
    {
        WindowFixture w;
        // Case, blanks and commas do not count in a match: all four spellings come down to the
        // letters "movarn", as does the one row they list.
        for (const QString &query : {u"MOV  A,Rn"_s, u"mov  a,rn"_s, u"MOVA,Rn"_s, u"MOV  ARn"_s}) {
            w.typeInto("Text1", query);
            QCOMPARE(w.rows("List1"), QStringList {u"MOV  A,Rn"_s});
        }
    }

    void blanksAndCommasListEveryRow()
    {
        WindowFixture w;
        // Nothing is left of this query once blanks and commas are dropped, so it matches every
        // row. It still counts as a query, unlike an empty box, which starts no new listing.
        QTest::keyClicks(w.textBox("Text1"), u" ,"_s);
        QCOMPARE(w.list("List1")->count(), Module1::InstructionCount);
        // With the whole table listed, a row's position equals its index, so row 115 reads "115".
        QCOMPARE(w.list("List2")->item(115)->text(), u"115"_s);
        QCOMPARE(w.textBox("Text3")->text(), u"MOV  A,direCt"_s);
        QCOMPARE(w.label("Label4_1")->text(), u"1"_s);
    }

    void anEmptiedQueryClearsOnlyTheDetailText()
    {
        WindowFixture w;
        QTest::keyClicks(w.textBox("Text1"), u"djnz"_s);
        // Emptying the box blanks the description and stops there: the rows, the selection, the
        // name and the counts stay from "djnz".
        w.typeInto("Text1", QString());
        QVERIFY(w.textBox("Text1")->text().isEmpty());
        QVERIFY(w.multiLine("Text2")->text().isEmpty());
        QCOMPARE(w.rows("List1"), (QStringList {u"DJNZ Rn,rel"_s, u"DJNZ direCt,rel"_s}));
        QCOMPARE(w.list("List1")->currentRow(), 0);
        QCOMPARE(w.textBox("Text3")->text(), u"DJNZ Rn,rel"_s);
        QCOMPARE(w.label("Label4_0")->text(), u"2"_s);
    }

    void aQueryThatMatchesNothingKeepsTheLastEntryNamed()
    {
        WindowFixture w;
        // The first four letters find two rows and show the first. The "q" then empties both lists
        // and the description, but the name and the counts remain from the step before.
        QTest::keyClicks(w.textBox("Text1"), u"djnzq"_s);
        QCOMPARE(w.list("List1")->count(), 0);
        QCOMPARE(w.list("List2")->count(), 0);
        QCOMPARE(w.list("List1")->currentRow(), -1);
        QVERIFY(w.multiLine("Text2")->text().isEmpty());
        QCOMPARE(w.textBox("Text3")->text(), u"DJNZ Rn,rel"_s);
        QCOMPARE(w.label("Label4_1")->text(), u"2"_s);
        QVERIFY(!w.checkBox("Check2")->isChecked());
    }

    void showAllListsTheTableAndTypingEndsIt()
    {
        WindowFixture w;
        QTest::keyClicks(w.textBox("Text1"), u"jbc"_s);
        // Kept for comparison, because show-all selects no row and so must leave this description
        // in place.
        const QString jbcDescription = w.multiLine("Text2")->text();

        w.click(w.checkBox("Check2"));
        QVERIFY(w.checkBox("Check2")->isChecked());
        QCOMPARE(w.list("List1")->count(), Module1::InstructionCount);
        QCOMPARE(w.list("List2")->count(), Module1::InstructionCount);
        QCOMPARE(w.list("List1")->currentRow(), -1);
        QCOMPARE(w.multiLine("Text2")->text(), jbcDescription); // the detail stays
        QCOMPARE(w.textBox("Text3")->text(), u"JBC Bit rel"_s);

        // Typing runs the search, which unchecks show-all and so searches once more.
        QTest::keyClick(w.textBox("Text1"), Qt::Key_Backspace);
        QVERIFY(!w.checkBox("Check2")->isChecked());
        QCOMPARE(w.rows("List1"), (QStringList {u"JB Bit rel"_s, u"JBC Bit rel"_s}));
        QCOMPARE(w.textBox("Text3")->text(), u"JB Bit rel"_s);
        // Backspace shortens the query to "jb", which both rows contain. The first in table order,
        // entry 96, is selected.
        QCOMPARE(w.multiLine("Text2")->text(), Module1::InstructionTable[96].Description);
    }

    void uncheckingShowAllWithAnEmptyQueryKeepsTheList()
    {
        WindowFixture w;
        // Typing a letter and deleting it leaves an empty query with rows still listed, a state a
        // new window does not have.
        QTest::keyClicks(w.textBox("Text1"), u"a"_s);
        QTest::keyClick(w.textBox("Text1"), Qt::Key_Backspace);
        w.click(w.checkBox("Check2"));
        // Show-all leaves no row selected, so one is picked here to give the unchecking below a
        // description to clear.
        w.list("List1")->setCurrentRow(5); // the user picks a row
        QVERIFY(!w.multiLine("Text2")->text().isEmpty());
        // Unchecking acts like an emptied query: the description goes, while the full list and the
        // name from row 5 stay.
        w.click(w.checkBox("Check2"));
        QVERIFY(!w.checkBox("Check2")->isChecked());
        QCOMPARE(w.list("List1")->count(), Module1::InstructionCount);
        QVERIFY(w.multiLine("Text2")->text().isEmpty());
        QCOMPARE(w.textBox("Text3")->text(), u"MOV  Rn,#dAtA"_s);
    }

    void theCategorySwitch()
    {
        WindowFixture w;
        QTest::keyClicks(w.textBox("Text1"), u"p"_s);
        // Switching the table runs the query already typed, "p", against the register names and
        // selects the first match.
        w.click(w.option("Option2_2"));
        QCOMPARE(w.rows("List1"),
                 (QStringList {u"*PSW"_s, u"SP"_s, u"DPL"_s, u"DPH"_s, u"*IP"_s, u"*P0"_s, u"*P1"_s, u"*P2"_s,
                               u"*P3"_s, u"PCON"_s}));
        // The detail is put together from the address, the description and, for a name that starts
        // with an asterisk, the closing mark.
        QCOMPARE(w.multiLine("Text2")->text(), u"地址:D0H   注释:程序状态字 [可以位寻址的寄存器]"_s);
        // Registers have no byte or cycle counts, so both labels must be blank.
        QVERIFY(w.label("Label4_0")->text().isEmpty() && w.label("Label4_1")->text().isEmpty());
        QVERIFY(w.option("Option1_0")->isChecked()); // the unit is not touched

        // With an empty query the lists hold nothing of another category.
        w.typeInto("Text1", QString());
        // Within one table an emptied query keeps its rows, but a switch must drop them: their
        // indexes would point into the wrong table.
        w.click(w.option("Option2_1"));
        QCOMPARE(w.list("List1")->count(), 0);
        QCOMPARE(w.list("List2")->count(), 0);

        // With show-all checked, the whole new table, none selected.
        w.click(w.checkBox("Check2"));
        QCOMPARE(w.list("List1")->count(), Module1::KeywordCount);
        w.click(w.option("Option2_2"));
        QCOMPARE(w.list("List1")->count(), Module1::RegisterCount);
        QCOMPARE(w.list("List1")->currentRow(), -1);
        QVERIFY(w.checkBox("Check2")->isChecked());

        // Back and forth: the same rows each time.
        w.click(w.option("Option2_0"));
        w.click(w.option("Option2_2"));
        // The first name and the count together show that the list was refilled from the start and
        // not added to.
        QCOMPARE(w.rows("List1").first(), u"*ACC"_s);
        QCOMPARE(w.list("List1")->count(), Module1::RegisterCount);
    }

    void keywordAndRegisterDetails()
    {
        WindowFixture w;
        w.click(w.option("Option2_1"));
        QTest::keyClicks(w.textBox("Text1"), u"auto"_s);
        // A keyword's detail is its category, a blank and its description.
        QCOMPARE(w.multiLine("Text2")->text(), u"存储种类说明 用以说明局部变量\uFF0C缺省值为此"_s);
        w.typeInto("Text1", u"INT"_s);
        QCOMPARE(w.rows("List1"), QStringList {u"int"_s});
        QCOMPARE(w.multiLine("Text2")->text(), u"数据类型说明 基本整型数"_s);

        // Every register found by "*" shows the bit-addressable mark; "TH0" does not.
        w.click(w.option("Option2_2"));
        w.typeInto("Text1", u"*"_s);
        // The asterisk is matched as a plain character. Taken as a wildcard it would list the
        // whole table, which has more than 11 rows.
        QCOMPARE(w.list("List1")->count(), 11);
        ListBox *list = w.list("List1");
        list->setFocus();
        // Each pass checks the current row before pressing Down, so the last row is checked too;
        // the final key press has no row below to go to.
        for (int row = 0; row < list->count(); ++row) {
            QCOMPARE(list->currentRow(), row);
            QVERIFY(w.multiLine("Text2")->text().endsWith(u" [可以位寻址的寄存器]"_s));
            QTest::keyClick(list, Qt::Key_Down);
        }
        w.typeInto("Text1", u"th0"_s);
        // 8CH is 140, which is 17 times 8 plus 4. It is not a multiple of 8, so the name has no
        // asterisk and the detail no mark.
        QCOMPARE(w.multiLine("Text2")->text(), u"地址:8CH   注释:定时器0高8位"_s);
    }

    void theDownArrowMovesToTheListWithoutChangingTheRow()
    {
        WindowFixture w;
        TextBox *query = w.textBox("Text1");
        QTest::keyClick(query, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), query); // nothing listed

        QTest::keyClicks(query, u"djnz"_s);
        // The key is sent straight to the list while the focus stays in the query box. Row 1 is
        // selected so that a reset to row 0 or a step to row 2 would show.
        QTest::keyClick(w.list("List1"), Qt::Key_Down); // the second row is selected
        query->setFocus();
        QTest::keyClick(query, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), w.list("List1"));
        QCOMPARE(w.list("List1")->currentRow(), 1);

        // After show-all no row is selected, and taking the focus selects none.
        w.click(w.checkBox("Check2"));
        query->setFocus();
        QTest::keyClick(query, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), w.list("List1"));
        // A Qt item view without a current row makes one current when it gets the focus from the
        // keyboard or from code, so -1 does not come by itself.
        QCOMPARE(w.list("List1")->currentRow(), -1);
        QCOMPARE(w.textBox("Text3")->text(), u"DJNZ direCt,rel"_s);
    }

    // Taking the focus shows on the scrolling boxes as on the single-line ones: their frame
    // changes, all round, whether they hold anything or not.
    void theScrollingBoxesShowTheFocus_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("filled");
        for (const char *name : {"List1", "Text2", "Text4"}) {
            QTest::addRow("%s empty", name) << QString::fromLatin1(name) << false;
            QTest::addRow("%s filled", name) << QString::fromLatin1(name) << true;
        }
    }

    void theScrollingBoxesShowTheFocus()
    {
        QFETCH(QString, name);
        QFETCH(bool, filled);
        WindowFixture w;
        if (filled) {
            w.typeInto("Text5", u"100"_s);
            w.typeInto("Text1", u"djnz"_s);
        }
        // The list and the multi-line boxes share this base class, so one lookup by object name
        // serves all three.
        auto *box = w.form->findChild<QAbstractScrollArea *>(name);
        QVERIFY(box);
        // The focus has to start elsewhere, or both pictures would show the focused frame and no
        // pixel would differ.
        QCOMPARE(QApplication::focusWidget(), w.textBox("Text1"));
        const QImage before = box->grab().toImage();
        box->setFocus(Qt::TabFocusReason);
        QVERIFY(box->hasFocus());
        const QImage after = box->grab().toImage();
        // The rectangle comes from the image and not from the widget, so the points are in image
        // pixels on a scaled display too. Its bottom and right are the last pixels inside: 99 for
        // a height of 100.
        const QRect edge = before.rect();
        // The middle of each side is compared, so a frame that changes on fewer than four sides
        // fails.
        for (const QPoint at : {QPoint(edge.center().x(), edge.top()), QPoint(edge.center().x(), edge.bottom()),
                                QPoint(edge.left(), edge.center().y()), QPoint(edge.right(), edge.center().y())})
            QVERIFY2(after.pixel(at) != before.pixel(at), qPrintable(u"the frame at %1,%2"_s.arg(at.x()).arg(at.y())));
    }
};

// Widgets need a QApplication, which this macro creates before it runs the slots.
QTEST_MAIN(LookupWindow)
#include "tst_lookup_window.moc"
