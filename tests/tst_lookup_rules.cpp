// The search key, the listings and the detail texts of the look-up, without a window.

#include "lookup/CategoryTables.h"
#include "lookup/EntryDetail.h"
#include "lookup/Listing.h"
#include "lookup/SearchKey.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// The test tables store each column by meta type, so LookupCategory has to be known to it before
// addColumn and QFETCH can carry one. The macro specializes a Qt template and has to stay at
// global scope, outside the namespace below.
Q_DECLARE_METATYPE(LookupCategory)

namespace {

// Drops the indexes but keeps order and duplicates, so a comparison with an expected list also
// fails on rows that come out in another order or are listed once instead of twice.
QStringList names(const QList<ListedEntry> &entries)
{
    QStringList result;
    for (const ListedEntry &e : entries)
        result << e.name;
    return result;
}

} // namespace

// Follows a look-up from the typed text to the detail shown: the key made from a query, the rows
// it finds, the index each row carries, and the text and counts read with that index. Functions
// ending in _data fill the rows for the function of the same name.
class LookupRules : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once, before the first test function. The listings and details below read
    // these tables, so a category used in a test has to be loaded here.
    void initTestCase()
    {
        for (LookupCategory c : {LookupCategory::Instructions, LookupCategory::Keywords, LookupCategory::Registers})
            LoadCategoryTable(c);
    }

    void searchKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        // Three blanks and a comma go and the letters are raised, which leaves MOVA@DPTR.
        QTest::newRow("case, blanks, comma") << u"mov  a, @dptr"_s << u"MOVA@DPTR"_s;
        QTest::newRow("placeholders") << u"MOV direCt,#dAtA"_s << u"MOVDIRECT#DATA"_s;
        QTest::newRow("kept marks") << u"*+/@#0"_s << u"*+/@#0"_s;
        QTest::newRow("only a to z change") << u"\u00e9\u0131\uff41"_s << u"\u00e9\u0131\uff41"_s;
        QTest::newRow("full-width comma and ideographic space stay") << u"a\uFF0C\u3000b"_s << u"A\uFF0C\u3000B"_s;
        QTest::newRow("tab stays") << u"a\tb"_s << u"A\tB"_s;
        // What is left is an empty key, which every name contains; listingsKeepTheTableIndex
        // relies on this to get whole tables back.
        QTest::newRow("blanks and commas only") << u" , ,"_s << QString();
    }

    void searchKey()
    {
        QFETCH(QString, text);
        QTEST(SearchKey(text), "key");
    }

    void matchingEntries_data()
    {
        QTest::addColumn<LookupCategory>("category");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        const auto instr = LookupCategory::Instructions;
        const auto kw = LookupCategory::Keywords;
        const auto reg = LookupCategory::Registers;
        QTest::newRow("djnz") << instr << u"djnz"_s << QStringList {u"DJNZ Rn,rel"_s, u"DJNZ direCt,rel"_s};
        // All four spellings come down to the key MOVARN, so blanks and commas may be missing,
        // doubled or left out of the query without changing the result.
        for (const QString &q : {u"MOV  A,Rn"_s, u"mov  a,rn"_s, u"MOVA,Rn"_s, u"MOV  ARn"_s})
            QTest::newRow(qPrintable(u"same rows: "_s + q)) << instr << q << QStringList {u"MOV  A,Rn"_s};
        // The two names differ by one blank and share the key ANLA#DATA. Both come back, spelled
        // as the table has them.
        QTest::newRow("anl a,#data finds both rows") << instr << u"anl a,#data"_s
                                                     << QStringList {u"ANL  A,#dAtA"_s, u"ANL A,#dAtA"_s};
        // Two table rows bear the very same name, and neither may be dropped as a duplicate.
        QTest::newRow("swap") << instr << u"swap"_s << QStringList {u"SWAP  A"_s, u"SWAP  A"_s};
        // The key may match anywhere in a name, not just at its start: here it sits behind MOVC or
        // JMP.
        QTest::newRow("@a+") << instr << u"@a+"_s
                             << QStringList {u"MOVC A,@A+DPTR"_s, u"MOVC  A,@A+PC"_s, u"JMP @A+DPTR"_s};
        QTest::newRow("nothing") << instr << u"xyz"_s << QStringList {};
        QTest::newRow("do") << kw << u"do"_s << QStringList {u"do"_s, u"double"_s};
        QTest::newRow("un") << kw << u"un"_s << QStringList {u"union"_s, u"unsigned"_s};
        QTest::newRow("INT") << kw << u"INT"_s << QStringList {u"int"_s};
        // The star is kept in the key, so it finds the registers whose names carry the mark.
        QTest::newRow("*") << reg << u"*"_s
                           << QStringList {u"*ACC"_s, u"*B"_s,  u"*PSW"_s, u"*IE"_s,   u"*IP"_s,  u"*P0"_s,
                                           u"*P1"_s,  u"*P2"_s, u"*P3"_s,  u"*SCON"_s, u"*TCON"_s};
        QTest::newRow("P") << reg << u"P"_s
                           << QStringList {u"*PSW"_s, u"SP"_s, u"DPL"_s, u"DPH"_s, u"*IP"_s,
                                           u"*P0"_s,  u"*P1"_s, u"*P2"_s, u"*P3"_s, u"PCON"_s};
        QTest::newRow("0") << reg << u"0"_s << QStringList {u"*P0"_s, u"TL0"_s, u"TH0"_s};
        QTest::newRow("con") << reg << u"con"_s << QStringList {u"PCON"_s, u"*SCON"_s, u"*TCON"_s};
        // This character survives in the key, so the key is not empty and finds nothing, whereas
        // plain blanks would find every row.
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
            QCOMPARE(all.size(), EntryCount(c));
            QCOMPARE(MatchingEntries(c, u" ,"_s).size(), all.size()); // blanks and commas match every row
            for (int i = 0; i < all.size(); ++i) {
                QCOMPARE(all[i].index, i);
                QCOMPARE(all[i].name, EntryName(c, i));
            }
        }
        // A filtered row keeps its place in the table, not in the result: rows 0 and 1 here are
        // 113 and 114. DescribeEntry takes that index, so renumbering would show another entry's
        // details.
        const QList<ListedEntry> djnz = MatchingEntries(LookupCategory::Instructions, u"djnz"_s);
        QCOMPARE(djnz[0].index, 113);
        QCOMPARE(djnz[1].index, 114);
    }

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
        QTest::newRow("sizeof") << LookupCategory::Keywords << 22 << u"sizeof"_s << u"运算符 "_s << QString()
                                << QString();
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
        // A failed QVERIFY leaves the function, so this has to come before detail is dereferenced.
        QVERIFY(detail);
        // An empty text in a row means it is not compared, as for MUL  AB. Empty counts are
        // compared: keywords and registers must have none.
        if (!text.isEmpty())
            QCOMPARE(detail->text, text);
        QTEST(detail->byteCount, "bytes");
        QTEST(detail->cycleCount, "cycles");
    }

    void everyRegisterAtAMultipleOfEightIsMarked()
    {
        for (const ListedEntry &e : AllEntries(LookupCategory::Registers)) {
            const QString text = DescribeEntry(LookupCategory::Registers, e.index, e.name)->text;
            // The label before the address is three characters long, so this takes the two hex
            // digits and the H, such as E0H.
            const QString address = text.mid(3, 3);
            const bool marked = text.endsWith(u" [可以位寻址的寄存器]"_s);
            // A multiple of eight ends in the hex digit 0 or 8, so the second digit is enough: E0H
            // must be marked and 81H must not. This ties the stars in the names to the addresses
            // in the table.
            QCOMPARE(marked, address[1] == u'0' || address[1] == u'8');
        }
    }

    void noDetailOutsideTheTable_data()
    {
        QTest::addColumn<LookupCategory>("category");
        QTest::addColumn<int>("index");
        // The limit depends on the category: 32 is refused for keywords, while instructions go on
        // to at least 114. A negative index is refused too, not counted from the end.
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

// Runs with a QCoreApplication only, so the look-up code tested here must not come to need a GUI
// application.
QTEST_GUILESS_MAIN(LookupRules)
#include "tst_lookup_rules.moc"
