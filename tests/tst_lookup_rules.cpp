// The search key, the listings, what each step of the look-up does to the lists and the
// show-all box, and the detail texts, without a window.

#include "lookup/CategoryTables.h"
#include "lookup/EntryDetail.h"
#include "lookup/ListUpdate.h"
#include "lookup/Listing.h"
#include "lookup/SearchKey.h"
#include "reference/Module1.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The steps of the look-up that decide what the lists hold.
enum class Step { Search, ShowAll, CategorySwitch };

// Runs one step of the look-up and hands back its result for comparison. Only CategorySwitch reads
// `showAllChecked`, and ShowAll reads neither that nor the query, so what the data rows put in
// those columns for the other steps has no effect.
ListUpdate take(Step step, LookupCategory category, const QString &query, bool showAllChecked)
{
    switch (step) {
    case Step::Search: return SearchUpdate(category, query);
    case Step::ShowAll: return ShowAllUpdate(category);
    case Step::CategorySwitch: return CategorySwitchUpdate(category, query, showAllChecked);
    }
    // Each of the three steps has returned by here; this gives the function a value for the path
    // after the switch.
    return {};
}

// Drops the indices so that a listing can be compared with a plain list of names. Order and
// repeats are kept, so a row listed twice or out of place fails the comparison.
QStringList names(const QList<ListedEntry> &entries)
{
    QStringList result;
    for (const ListedEntry &e : entries)
        result << e.name;
    return result;
}

} // namespace

// Both enums travel through data columns, which identify their type by Qt's meta-type system. The
// macro specialises a Qt template, so it stands at global scope, after the unnamed namespace that
// holds Step.
Q_DECLARE_METATYPE(LookupCategory)
Q_DECLARE_METATYPE(Step)

class LookupRules : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test function and its data. The tests below read
    // all three tables without loading them, so a category left out here would reach them
    // unloaded.
    void initTestCase()
    {
        for (LookupCategory c : {LookupCategory::Instructions, LookupCategory::Keywords, LookupCategory::Registers})
            LoadCategoryTable(c);
    }

    // The key raises a to z to capitals, drops the ASCII blank and the ASCII comma, and keeps
    // everything else as typed.
    void searchKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        // Three blanks and one comma go and the letters rise: "mov  a, @dptr" becomes "MOVA@DPTR".
        QTest::newRow("case, blanks, comma") << u"mov  a, @dptr"_s << u"MOVA@DPTR"_s;
        QTest::newRow("placeholders") << u"MOV direCt,#dAtA"_s << u"MOVDIRECT#DATA"_s;
        QTest::newRow("kept marks") << u"*+/@#0"_s << u"*+/@#0"_s;
        // An accented e, a dotless i and a full-width a all have capitals in Unicode, so a key
        // made with QString::toUpper() would change them and fail here.
        QTest::newRow("only a to z change") << u"\u00e9\u0131\uff41"_s << u"\u00e9\u0131\uff41"_s;
        QTest::newRow("full-width comma and ideographic space stay") << u"a\uFF0C\u3000b"_s << u"A\uFF0C\u3000B"_s;
        QTest::newRow("tab stays") << u"a\tb"_s << u"A\tB"_s;
        // Nothing is left of this text. A null and an empty QString compare equal, so either
        // passes.
        QTest::newRow("blanks and commas only") << u" , ,"_s << QString();
    }

    void searchKey()
    {
        QFETCH(QString, text);
        QTEST(SearchKey(text), "key");
    }

    // Each expected list is the complete result in table order, not just a sample of it.
    void matchingEntries_data()
    {
        QTest::addColumn<LookupCategory>("category");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        const auto instr = LookupCategory::Instructions;
        const auto kw = LookupCategory::Keywords;
        const auto reg = LookupCategory::Registers;
        QTest::newRow("djnz") << instr << u"djnz"_s << QStringList {u"DJNZ Rn,rel"_s, u"DJNZ direCt,rel"_s};
        // All four spellings come down to the key "MOVARN", so blanks, commas and case in the
        // query make no difference to the row found. The query is part of the row's name to tell
        // the four apart in a failure.
        for (const QString &q : {u"MOV  A,Rn"_s, u"mov  a,rn"_s, u"MOVA,Rn"_s, u"MOV  ARn"_s})
            QTest::newRow(qPrintable(u"same rows: "_s + q)) << instr << q << QStringList {u"MOV  A,Rn"_s};
        // The two names differ only by a blank after ANL, which the key drops: both become
        // "ANLA#DATA".
        QTest::newRow("anl a,#data finds both rows") << instr << u"anl a,#data"_s
                                                     << QStringList {u"ANL  A,#dAtA"_s, u"ANL A,#dAtA"_s};
        // Two rows of the table bear the same name, and both must be listed: equal names are not
        // merged.
        QTest::newRow("swap") << instr << u"swap"_s << QStringList {u"SWAP  A"_s, u"SWAP  A"_s};
        // The key may stand anywhere in a name, not only at its start: "@A+" is found in the
        // middle of "MOVCA@A+DPTR".
        QTest::newRow("@a+") << instr << u"@a+"_s
                             << QStringList {u"MOVC A,@A+DPTR"_s, u"MOVC  A,@A+PC"_s, u"JMP @A+DPTR"_s};
        QTest::newRow("nothing") << instr << u"xyz"_s << QStringList {};
        QTest::newRow("do") << kw << u"do"_s << QStringList {u"do"_s, u"double"_s};
        QTest::newRow("un") << kw << u"un"_s << QStringList {u"union"_s, u"unsigned"_s};
        QTest::newRow("INT") << kw << u"INT"_s << QStringList {u"int"_s};
        // The asterisk is part of a register's listed name and is searched like any other
        // character.
        QTest::newRow("*") << reg << u"*"_s
                           << QStringList {u"*ACC"_s, u"*B"_s,  u"*PSW"_s, u"*IE"_s,   u"*IP"_s,  u"*P0"_s,
                                           u"*P1"_s,  u"*P2"_s, u"*P3"_s,  u"*SCON"_s, u"*TCON"_s};
        QTest::newRow("P") << reg << u"P"_s
                           << QStringList {u"*PSW"_s, u"SP"_s, u"DPL"_s, u"DPH"_s, u"*IP"_s,
                                           u"*P0"_s,  u"*P1"_s, u"*P2"_s, u"*P3"_s, u"PCON"_s};
        // Only names are searched. The address of *ACC, E0H, holds a 0 as well, but that register
        // is not expected here.
        QTest::newRow("0") << reg << u"0"_s << QStringList {u"*P0"_s, u"TL0"_s, u"TH0"_s};
        QTest::newRow("con") << reg << u"con"_s << QStringList {u"PCON"_s, u"*SCON"_s, u"*TCON"_s};
        // This character stays in the key and no register's name has it. Were it dropped like a
        // blank, the key would be empty and every row would match.
        QTest::newRow("ideographic space is no blank") << reg << u"\u3000"_s << QStringList {};
    }

    void matchingEntries()
    {
        QFETCH(LookupCategory, category);
        QFETCH(QString, query);
        QTEST(names(MatchingEntries(category, query)), "expected");
    }

    // Each listed row carries the index of the row it names.
    void listingsKeepTheTableIndex()
    {
        for (LookupCategory c : {LookupCategory::Instructions, LookupCategory::Keywords, LookupCategory::Registers}) {
            const QList<ListedEntry> all = AllEntries(c);
            // Checked before the loop, so that the loop below is known to cover the whole table.
            QCOMPARE(all.size(), EntryCount(c));
            QCOMPARE(MatchingEntries(c, u" ,"_s).size(), all.size()); // blanks and commas match every row
            for (int i = 0; i < all.size(); ++i) {
                QCOMPARE(all[i].index, i);
                QCOMPARE(all[i].name, EntryName(c, i));
            }
        }
        const QList<ListedEntry> djnz = MatchingEntries(LookupCategory::Instructions, u"djnz"_s);
        // The index is the row's place in the table, not in the result: the first match carries
        // 113, not 0. The detail is later looked up by this number.
        QCOMPARE(djnz[0].index, 113);
        QCOMPARE(djnz[1].index, 114);
    }

    // What each step lists, selects and unchecks. `listed` is the number of rows that replace
    // both lists' rows (-1: the lists keep theirs); `leading` their first names and indices.
    void listUpdate_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<LookupCategory>("category");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("showAllChecked");
        QTest::addColumn<int>("listed");
        QTest::addColumn<QStringList>("leadingNames");
        QTest::addColumn<QStringList>("leadingIndices");
        QTest::addColumn<bool>("selectFirstRow");
        QTest::addColumn<bool>("uncheckShowAll");
        const auto instr = LookupCategory::Instructions;
        const auto kw = LookupCategory::Keywords;
        const auto reg = LookupCategory::Registers;
        // Stands in the name and index columns of rows that have no leading entries to compare.
        const QStringList none;

        QTest::newRow("search: matches, first selected, show-all off")
            << Step::Search << instr << u"djnz"_s << false << 2 << QStringList {u"DJNZ Rn,rel"_s, u"DJNZ direCt,rel"_s}
            << QStringList {u"113"_s, u"114"_s} << true << true;
        // Zero rows is a result too: the lists are emptied and the box is unchecked, but there is
        // no first row to select.
        QTest::newRow("search: show-all off with no match, nothing selected")
            << Step::Search << reg << u"xyz"_s << false << 0 << none << none << false << true;
        // -1 differs from 0: the update carries no rows at all, so the lists stay as they are and
        // the box keeps its state.
        QTest::newRow("search: an empty query changes nothing")
            << Step::Search << instr << QString() << false << -1 << none << none << false << false;
        // The query's key is empty but the query itself is not, so the search runs and each
        // keyword matches. Testing the key for emptiness instead of the query would break this
        // row.
        QTest::newRow("search: blanks and commas are a query")
            << Step::Search << kw << u" ,"_s << false << Module1::KeywordCount << QStringList {u"auto"_s, u"break"_s}
            << QStringList {u"0"_s, u"1"_s} << true << true;
        QTest::newRow("show-all: the whole table, none selected")
            << Step::ShowAll << reg << QString() << true << Module1::RegisterCount
            << QStringList {u"*ACC"_s, u"*B"_s, u"*PSW"_s} << QStringList {u"0"_s, u"1"_s, u"2"_s} << false << false;
        QTest::newRow("switch with show-all: the whole new table")
            << Step::CategorySwitch << kw << QString() << true << Module1::KeywordCount << QStringList {u"auto"_s}
            << QStringList {u"0"_s} << false << false;
        // The query does not narrow this step's list: all instructions are expected, not the two
        // that "djnz" matches.
        QTest::newRow("switch with show-all and a query: the whole table before the search")
            << Step::CategorySwitch << instr << u"djnz"_s << true << Module1::InstructionCount
            << QStringList {u"MOV  A,direCt"_s} << QStringList {u"0"_s} << false << false;
        // Expects 0, not -1: the rows are present but empty, which clears the lists.
        QTest::newRow("switch with an empty query: no rows of the old category stay")
            << Step::CategorySwitch << reg << QString() << false << 0 << none << none << false << false;
        QTest::newRow("switch with a query: left to the search")
            << Step::CategorySwitch << reg << u"p"_s << false << -1 << none << none << false << false;
        // As in a search, one blank counts as a query, so the lists are not cleared here.
        QTest::newRow("switch with a blank query: left to the search")
            << Step::CategorySwitch << kw << u" "_s << false << -1 << none << none << false << false;
    }

    void listUpdate()
    {
        QFETCH(Step, step);
        QFETCH(LookupCategory, category);
        QFETCH(QString, query);
        QFETCH(bool, showAllChecked);
        QFETCH(int, listed);
        QFETCH(QStringList, leadingNames);
        QFETCH(QStringList, leadingIndices);
        const ListUpdate update = take(step, category, query, showAllChecked);
        // Tells "replace the rows with none" from "leave the rows alone", which a size alone could
        // not.
        QCOMPARE(update.rows.has_value(), listed >= 0);
        if (update.rows) {
            const ListUpdate::Rows &rows = *update.rows;
            // The sizes come first because first(n) needs at least n elements; a failed QCOMPARE
            // leaves the function before those calls.
            QCOMPARE(rows.names.size(), listed);
            QCOMPARE(rows.indices.size(), listed);
            QCOMPARE(rows.names.first(leadingNames.size()), leadingNames);
            QCOMPARE(rows.indices.first(leadingIndices.size()), leadingIndices);
            // Row for row, the index text names the row whose name stands beside it, in
            // plain decimal, and reads back as that row.
            for (qsizetype k = 0; k < rows.names.size(); ++k) {
                // toInt() gives 0 for a text that is no number, so the comparison with the number
                // written back is what catches it. "007" would read as 7 and fail the same way.
                const int index = rows.indices[k].toInt();
                QCOMPARE(rows.indices[k], QString::number(index));
                QCOMPARE(rows.names[k], EntryName(category, index));
                QVERIFY(DescribeListedRow(category, rows.names[k], rows.indices[k]));
            }
        }
        // Compared outside the block above, so that steps which leave the lists alone are held to
        // their flags too.
        QTEST(update.selectFirstRow, "selectFirstRow");
        QTEST(update.uncheckShowAll, "uncheckShowAll");
    }

    // An empty `text` means the description is not compared, while `bytes` and `cycles` are
    // compared in each row: keywords and registers must leave both empty.
    void describeEntry_data()
    {
        QTest::addColumn<LookupCategory>("category");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("listedName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("bytes");
        QTest::addColumn<QString>("cycles");
        QTest::newRow("MUL  AB") << LookupCategory::Instructions << 43 << u"MUL  AB"_s << QString() << u"1"_s << u"4"_s;
        QTest::newRow("JC rel") << LookupCategory::Instructions << 94 << u"JC rel"_s
                                << u"当进位标志位CY=1就跳至rel,否则执行下一条指令"_s << u"2"_s << u"2"_s;
        QTest::newRow("auto") << LookupCategory::Keywords << 0 << u"auto"_s
                              << u"存储种类说明 用以说明局部变量\uFF0C缺省值为此"_s << QString() << QString();
        // The expected text ends in a blank and the comparison is exact, so trimming the
        // description would fail here.
        QTest::newRow("sizeof") << LookupCategory::Keywords << 22 << u"sizeof"_s << u"运算符 "_s << QString()
                                << QString();
        // A register's text is put together from its address, its note and, for a listed name with
        // an asterisk, the closing mark.
        QTest::newRow("*ACC") << LookupCategory::Registers << 0 << u"*ACC"_s
                              << u"地址:E0H   注释:累加器 [可以位寻址的寄存器]"_s << QString() << QString();
        QTest::newRow("SP") << LookupCategory::Registers << 3 << u"SP"_s << u"地址:81H   注释:堆栈指针"_s << QString()
                            << QString();
        QTest::newRow("*IP") << LookupCategory::Registers << 7 << u"*IP"_s
                             << u"地址:B8H   注释:中断优先控制器 [可以位寻址的寄存器]"_s << QString() << QString();
        QTest::newRow("TH0") << LookupCategory::Registers << 19 << u"TH0"_s << u"地址:8CH   注释:定时器0高8位"_s
                             << QString() << QString();
        // The mark follows the listed name, as the list shows it.
        QTest::newRow("listed name decides") << LookupCategory::Registers << 3 << u"*SP"_s
                                             << u"地址:81H   注释:堆栈指针 [可以位寻址的寄存器]"_s << QString()
                                             << QString();
    }

    void describeEntry()
    {
        QFETCH(LookupCategory, category);
        QFETCH(int, index);
        QFETCH(QString, listedName);
        QFETCH(QString, text);
        const auto detail = DescribeEntry(category, index, listedName);
        // Ends the test on an absent detail, before the lines below dereference it.
        QVERIFY(detail);
        if (!text.isEmpty())
            QCOMPARE(detail->text, text);
        QTEST(detail->byteCount, "bytes");
        QTEST(detail->cycleCount, "cycles");
    }

    // The hidden list's text is read as a number, rounded to the table index; a text that
    // names no row of the active table (an index listed under another category) shows nothing.
    void describeListedRow_data()
    {
        QTest::addColumn<LookupCategory>("category");
        QTest::addColumn<QString>("listedName");
        QTest::addColumn<QString>("indexText");
        QTest::addColumn<QString>("text"); // empty: no detail
        QTest::newRow("instruction 113") << LookupCategory::Instructions << u"DJNZ Rn,rel"_s << u"113"_s
                                         << Module1::InstructionTable[113].Description;
        QTest::newRow("register 3") << LookupCategory::Registers << u"SP"_s << u"3"_s << u"地址:81H   注释:堆栈指针"_s;
        // 3.5 lies between 3 and 4 and goes to the even 4, so the text is that of the row at 82H
        // although the listed name is SP: the index picks the row, not the name.
        QTest::newRow("a half to the even row") << LookupCategory::Registers << u"SP"_s << u"3.5"_s
                                                << u"地址:82H   注释:数据存储器指针低8位"_s;
        // 32 is a row of the instructions but lies past the end of the keywords.
        QTest::newRow("instruction row against keywords") << LookupCategory::Keywords << u"MOV  A,Rn"_s << u"32"_s
                                                          << QString();
        // This is 2 to the power of 32. Cut to 32 bits it would become 0 and show the first
        // instruction, so the range has to be checked before the number is narrowed.
        QTest::newRow("beyond 32 bits") << LookupCategory::Instructions << u"NOP"_s << u"4294967296"_s << QString();
    }

    void describeListedRow()
    {
        QFETCH(LookupCategory, category);
        QFETCH(QString, listedName);
        QFETCH(QString, indexText);
        QFETCH(QString, text);
        const auto detail = DescribeListedRow(category, listedName, indexText);
        QCOMPARE(detail.has_value(), !text.isEmpty());
        if (detail)
            QCOMPARE(detail->text, text);
    }

    // The mark comes from the asterisk in the name and the address from the table; this holds the
    // two together for each register, in both directions.
    void everyRegisterAtAMultipleOfEightIsMarked()
    {
        for (const ListedEntry &e : AllEntries(LookupCategory::Registers)) {
            const QString text = DescribeEntry(LookupCategory::Registers, e.index, e.name)->text;
            // The text opens with three characters, two of the label and a colon, so the next
            // three are the address, as in "E0H".
            const QString address = text.mid(3, 3);
            const bool marked = text.endsWith(u" [可以位寻址的寄存器]"_s);
            // The second character is the low hex digit, and a multiple of eight ends in 0 or 8:
            // E0H must be marked, 81H and 8CH must not.
            QCOMPARE(marked, address[1] == u'0' || address[1] == u'8');
        }
    }

    // Indices past the end of each table and one below its start, given as numbers rather than
    // through a list's text.
    void noDetailOutsideTheTable_data()
    {
        QTest::addColumn<LookupCategory>("category");
        QTest::addColumn<int>("index");
        QTest::newRow("instruction 116") << LookupCategory::Instructions << 116;
        QTest::newRow("keyword 32") << LookupCategory::Keywords << 32;
        QTest::newRow("register 21") << LookupCategory::Registers << 21;
        QTest::newRow("register -1") << LookupCategory::Registers << -1;
    }

    void noDetailOutsideTheTable()
    {
        QFETCH(LookupCategory, category);
        QFETCH(int, index);
        QVERIFY(!DescribeEntry(category, index, u"X"_s));
    }
};

// Makes a QCoreApplication only, so these tests run without a display.
QTEST_GUILESS_MAIN(LookupRules)
#include "tst_lookup_rules.moc"
