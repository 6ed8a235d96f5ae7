// The built-in tables: the rows as the reference gives them and the invariants of the data.

#include "FreshProcess.h"
#include "reference/Module1.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Module1;

namespace {

// The flags of the PSW that descriptions name: carry, auxiliary carry, overflow and parity.
const QStringList PswFlags {u"CY"_s, u"AC"_s, u"OV"_s, u"P"_s};

// The flags of the PSW that an instruction form changes, from the 8051's instruction set: the
// arithmetic flags by operation, the carry for every operation into C, and the parity flag P.
// P always holds the parity of A, so it changes with every write of A that can change that
// parity: all but the rotates without carry, the nibble swap and the complement, which keep the
// count of ones even or odd.
QSet<QString> flagsChanged(const QString &mnemonic)
{
    const QStringList words = mnemonic.split(QRegularExpression(u"[ ,]+"_s), Qt::SkipEmptyParts);
    const QString operation = words.value(0);
    const QString destination = words.value(1);
    const QStringList carryAuxiliaryOverflow {u"CY"_s, u"AC"_s, u"OV"_s};
    const QHash<QString, QStringList> arithmetic {
        {u"ADD"_s, carryAuxiliaryOverflow}, {u"ADDC"_s, carryAuxiliaryOverflow}, {u"SUBB"_s, carryAuxiliaryOverflow},
        {u"MUL"_s, {u"CY"_s, u"OV"_s}},     {u"DIV"_s, {u"CY"_s, u"OV"_s}},      {u"DA"_s, {u"CY"_s}},
        {u"RLC"_s, {u"CY"_s}},              {u"RRC"_s, {u"CY"_s}},               {u"CJNE"_s, {u"CY"_s}},
    };
    const QStringList changedByOperation = arithmetic.value(operation);
    QSet<QString> flags(changedByOperation.begin(), changedByOperation.end());
    if (destination == u"C")
        flags << u"CY"_s;
    // PUSH only reads A, and CJNE compares it.
    const bool writesA = (destination == u"A" || destination == u"AB") && operation != u"PUSH" && operation != u"CJNE";
    const bool keepsParity = QStringList {u"RL"_s, u"RR"_s, u"SWAP"_s, u"CPL"_s}.contains(operation);
    if (writesA && !keepsParity)
        flags << u"P"_s;
    return flags;
}

// What a description says of the flags: those it names as changing, and those it says are left
// alone ("不影响CY", or all of them for "不影响标志位"). A flag's value tested in a condition
// ("CY=1时") is not a change, nor are the letters of other names (DPTR, PC, ACC).
struct FlagStatement
{
    QSet<QString> named;
    QSet<QString> unaffected;
};

FlagStatement flagStatement(const QString &description)
{
    static const QRegularExpression flagName(u"(?<![A-Za-z0-9.])(CY|AC|OV|P)(?![A-Za-z0-9=])"_s);
    FlagStatement statement;
    for (const QString &clause : description.split(QRegularExpression(u"[,，。]"_s))) {
        const bool leftAlone = clause.contains(u"不影响");
        QSet<QString> &flags = leftAlone ? statement.unaffected : statement.named;
        for (auto match = flagName.globalMatch(clause); match.hasNext();)
            flags << match.next().captured(1);
        if (leftAlone && clause.contains(u"标志位"))
            statement.unaffected |= QSet<QString>(PswFlags.begin(), PswFlags.end());
    }
    return statement;
}

// What is wrong in what a description says of the flags its instruction changes: a flag it says
// is left alone, and a flag it leaves out where it names the flags that change or where the
// instruction changes more than P (a plain move into A need not mention the parity).
QStringList flagFaults(const QString &mnemonic, const QString &description)
{
    const QSet<QString> changed = flagsChanged(mnemonic);
    const FlagStatement said = flagStatement(description);
    const bool flagsToName = !said.named.isEmpty() || !(changed - QSet<QString> {u"P"_s}).isEmpty();
    QStringList faults;
    for (const QString &flag : PswFlags) {
        if (!changed.contains(flag))
            continue;
        if (said.unaffected.contains(flag))
            faults << flag + u" said to be left alone"_s;
        else if (flagsToName && !said.named.contains(flag))
            faults << flag + u" not named"_s;
    }
    return faults;
}

} // namespace

class ReferenceTables : public QObject
{
    Q_OBJECT

private slots:
    // Checked in a process of its own, where nothing has loaded a table yet.
    void tablesAreEmptyBeforeTheirFirstLoad()
    {
        if (!InFreshProcess())
            return RunAloneInFreshProcess(QTest::currentTestFunction());
        for (const InstructionEntry &e : InstructionTable)
            QVERIFY(e.Mnemonic.isEmpty() && e.Description.isEmpty() && e.ByteCount == 0 && e.CycleCount == 0);
        for (const KeywordEntry &e : KeywordTable)
            QVERIFY(e.Keyword.isEmpty() && e.Category.isEmpty() && e.Description.isEmpty());
        for (const RegisterEntry &e : RegisterTable)
            QVERIFY(e.Name.isEmpty() && e.Address.isEmpty() && e.Description.isEmpty());
    }

    void instructionRows_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("mnemonic");
        QTest::addColumn<QString>("description"); // empty: not fixed by the reference
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("cycles");
        QTest::newRow("0") << 0 << u"MOV  A,direCt"_s << u"(direCt)→(A)\u3000直接单元地址中的数据→累加器A"_s << 2 << 1;
        QTest::newRow("12") << 12 << u"MOV  @Ri,direCt"_s
                            << u"(direCt)→((Ri)) 直接地址单元中的数据→以Ri中的内容为地址的RAM单元"_s << 2 << 2;
        QTest::newRow("18") << 18 << u"MOVX  A, @DPTR"_s << QString() << 1 << 2;
        QTest::newRow("22") << 22 << u"PUSH  A"_s << QString() << 2 << 2;
        QTest::newRow("24") << 24 << u"POP A"_s << QString() << 2 << 2;
        QTest::newRow("27") << 27 << u"XCH  A, direCt"_s << u"(A)←→(direCt)累加器与直接地址单元中的内容互换"_s << 2 << 1;
        QTest::newRow("30") << 30 << u"MOV DPTR,#dAtA16"_s
                            << u"#dAtAH→(DPH),#dAtAL→(DPL)16位常数的高8位送到DPH,低8位送到DPL"_s << 3 << 2;
        QTest::newRow("31") << 31 << u"ADD  A,#dAtA"_s << QString() << 2 << 1;
        QTest::newRow("38") << 38 << u"ADDC  A,@Ri"_s << QString() << 1 << 1;
        QTest::newRow("39") << 39 << u"SUBB  A,direCt"_s
                            << u"(A)－(direCt)－(C)→(A) 累加器A中的数据与直接地址单元中的数据、连同借位位相减,结果存在A中"_s
                            << 2 << 1;
        QTest::newRow("40") << 40 << u"SUBB  A,#dAtA"_s << QString() << 2 << 1;
        QTest::newRow("43") << 43 << u"MUL  AB"_s << QString() << 1 << 4;
        QTest::newRow("44") << 44 << u"DIV  AB"_s
                            << u"(A)÷(B)→(A)和(B) 累加器A中的数据除以寄存器B中的数据,结果的商存入累加器A,余数存入寄存器B中"_s
                            << 1 << 4;
        QTest::newRow("54") << 54 << u"DA  A"_s << QString() << 1 << 1;
        QTest::newRow("57") << 57 << u"RLC  A"_s << QString() << 1 << 1;
        QTest::newRow("63") << 63 << u"ANL  direCt,#dAtA"_s
                            << u"直接地址单元中的数据和立即数执行与操作。结果存在直接地址单元中"_s << 3 << 2;
        QTest::newRow("86") << 86 << u"ANL C,Bit"_s << u"将进位标志CY AND Bit值→进位标志位CY"_s << 2 << 2;
        QTest::newRow("94") << 94 << u"JC rel"_s << u"当进位标志位CY=1就跳至rel,否则执行下一条指令"_s << 2 << 2;
        QTest::newRow("96") << 96 << u"JB Bit rel"_s << QString() << 3 << 2;
        QTest::newRow("113") << 113 << u"DJNZ Rn,rel"_s << QString() << 2 << 2;
        QTest::newRow("115") << 115 << u"NOP"_s << u"CPU仅仅作取指令,不动作"_s << 1 << 1;
    }

    void instructionRows()
    {
        QFETCH(int, index);
        QFETCH(QString, mnemonic);
        QFETCH(QString, description);
        QFETCH(int, bytes);
        QFETCH(int, cycles);
        LoadInstructionTable();
        const InstructionEntry &row = InstructionTable[index];
        QCOMPARE(row.Mnemonic, mnemonic);
        if (!description.isEmpty())
            QCOMPARE(row.Description, description);
        QCOMPARE(row.ByteCount, bytes);
        QCOMPARE(row.CycleCount, cycles);
    }

    void instructionInvariants()
    {
        LoadInstructionTable();
        QStringList fourCycleRows;
        for (int i = 0; i < InstructionCount; ++i) {
            const InstructionEntry &row = InstructionTable[i];
            QVERIFY2(!row.Description.isEmpty(), qPrintable(row.Mnemonic));
            QVERIFY(row.ByteCount >= 1 && row.ByteCount <= 3);
            QVERIFY(row.CycleCount == 1 || row.CycleCount == 2 || row.CycleCount == 4);
            if (row.CycleCount == 4)
                fourCycleRows << row.Mnemonic;
            // Transfers and arithmetic state their effect in register-transfer notation first.
            const bool notation = i <= 53 && i != 22 && i != 24;
            QVERIFY2(notation == (row.Description.startsWith(u'(') || row.Description.startsWith(u'#')),
                     qPrintable(row.Mnemonic));
        }
        QCOMPARE(fourCycleRows, (QStringList {u"MUL  AB"_s, u"DIV  AB"_s}));
    }

    // The flag check on descriptions with the faults it is there to find: flag lists without
    // the parity flag that every write of A changes, or short of another flag, flags left out
    // altogether, and flags said to be left alone that change.
    void flagFaultsAreFound_data()
    {
        QTest::addColumn<QString>("mnemonic");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("faults");
        QTest::newRow("ADD, P left out") << u"ADD  A,#dAtA"_s
                                         << u"(A)+#dAtA→(A) 累加器A中的数据与立即数相加,结果存在A中,影响CY、AC和OV"_s
                                         << QStringList {u"P not named"_s};
        QTest::newRow("SUBB, OV left out") << u"SUBB  A,@Ri"_s << u"(A)－((Ri))－(C)→(A) 相减,结果存在A中,影响CY、AC和P"_s
                                           << QStringList {u"OV not named"_s};
        QTest::newRow("MUL, P left out")
            << u"MUL  AB"_s << u"(A)×(B)→(B)和(A) 积大于0FFH时OV置1,否则OV清0,CY总是清0"_s << QStringList {u"P not named"_s};
        QTest::newRow("DA, only the tested flags beside CY")
            << u"DA  A"_s << u"低4位大于9或AC=1时加06H,高4位大于9或CY=1时加60H,结果超过99时CY置1"_s
            << QStringList {u"P not named"_s};
        QTest::newRow("RRC, P left out") << u"RRC  A"_s << u"累加器A连同进位标志位CY一起循环右移一位,A.0移入CY"_s
                                         << QStringList {u"P not named"_s};
        QTest::newRow("ADDC, no flags") << u"ADDC  A,Rn"_s << u"(A)+(Rn)+(C)→(A) 连同进位位相加,结果存在A中"_s
                                        << QStringList {u"CY not named"_s, u"AC not named"_s, u"OV not named"_s, u"P not named"_s};
        QTest::newRow("CJNE, no flags") << u"CJNE A,#dAtA,rel"_s << u"累加器A与立即数比较,不相等就跳至rel"_s
                                        << QStringList {u"CY not named"_s};
        QTest::newRow("RLC, said to keep CY") << u"RLC  A"_s << u"累加器A中的数据循环左移一位,不影响CY"_s
                                              << QStringList {u"CY said to be left alone"_s, u"P not named"_s};
        QTest::newRow("INC A, said to keep the flags") << u"INC  A"_s << u"(A)+1→(A) 累加器A中的数据加1,不影响标志位"_s
                                                       << QStringList {u"P said to be left alone"_s};
    }

    void flagFaultsAreFound()
    {
        QFETCH(QString, mnemonic);
        QFETCH(QString, description);
        QTEST(flagFaults(mnemonic, description), "faults");
    }

    // Every description that names the flags its instruction changes names them all, P
    // wherever the instruction writes A; every instruction that changes more than P names
    // them; none says a flag that changes is left alone. The reference quotes the descriptions
    // of SUBB A,direCt and DIV AB without their flags.
    void everyDescriptionNamesTheFlagsItsInstructionChanges()
    {
        LoadInstructionTable();
        QStringList faultyRows;
        for (int i = 0; i < InstructionCount; ++i) {
            const InstructionEntry &row = InstructionTable[i];
            const QStringList faults = flagFaults(row.Mnemonic, row.Description);
            if (i != 39 && i != 44 && !faults.isEmpty())
                faultyRows << u"%1 (row %2): %3"_s.arg(row.Mnemonic).arg(i).arg(faults.join(u", "));
        }
        QVERIFY2(faultyRows.isEmpty(), qPrintable(faultyRows.join(u"; ")));
    }

    void repeatedFormsAreRowsOfTheirOwn_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("SWAP  A") << 29 << 59;
        QTest::newRow("ANL A,#data") << 64 << 88;
        QTest::newRow("ORL A,#data") << 70 << 91;
    }

    void repeatedFormsAreRowsOfTheirOwn()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        LoadInstructionTable();
        const InstructionEntry &a = InstructionTable[first];
        const InstructionEntry &b = InstructionTable[second];
        QCOMPARE(QString(a.Mnemonic).remove(u' '), QString(b.Mnemonic).remove(u' '));
        QVERIFY(a.Description != b.Description);
        QCOMPARE(a.ByteCount, b.ByteCount);
        QCOMPARE(a.CycleCount, b.CycleCount);
    }

    void keywordRows_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("description");
        QTest::newRow("auto") << 0 << u"auto"_s << u"存储种类说明"_s << u"用以说明局部变量\uFF0C缺省值为此"_s;
        QTest::newRow("case") << 2 << u"case"_s << u"程序语句"_s << u"Switch语句中的选择项"_s;
        QTest::newRow("const") << 4 << u"const"_s << u"存储类型说明"_s << u"在程序执行过程中不可更改的常量值"_s;
        QTest::newRow("do") << 7 << u"do"_s << u"程序语句"_s << u"构成do..while循环结构"_s;
        QTest::newRow("signed") << 21 << u"signed"_s << u"数据类型说明"_s << u"有符号数\uFF0C二进制数据的最高位为符号位"_s;
        QTest::newRow("sizeof") << 22 << u"sizeof"_s << u"运算符"_s << QString();
        QTest::newRow("volatile") << 30 << u"volatile"_s << u"数据类型说明"_s << u"该变量在程序执行中可被隐含地改变"_s;
        QTest::newRow("while") << 31 << u"while"_s << u"程序语句"_s << u"构成while和do..while循环结构"_s;
    }

    void keywordRows()
    {
        QFETCH(int, index);
        LoadKeywordTable();
        const KeywordEntry &row = KeywordTable[index];
        QTEST(row.Keyword, "keyword");
        QTEST(row.Category, "category");
        QTEST(row.Description, "description");
    }

    void keywordsAreInAlphabeticalOrder()
    {
        LoadKeywordTable();
        QStringList keywords;
        for (const KeywordEntry &row : KeywordTable)
            keywords << row.Keyword;
        QStringList sorted = keywords;
        sorted.sort();
        QCOMPARE(keywords, sorted);
        QCOMPARE(KeywordTable[9].Description, KeywordTable[15].Description); // else and if
    }

    void registerRows()
    {
        LoadRegisterTable();
        QCOMPARE(RegisterTable[0].Name, u"*ACC"_s);
        QCOMPARE(RegisterTable[7].Address, u"B8H"_s);
        QCOMPARE(RegisterTable[12].Description, u"电源控制及波特率选择"_s);
        QCOMPARE(RegisterTable[20].Name, u"TH1"_s);
        QCOMPARE(RegisterTable[20].Address, u"8DH"_s);
    }

    // An SFR is bit-addressable exactly when its address is a multiple of 8.
    void theAsteriskMarksTheBitAddressableRegisters()
    {
        LoadRegisterTable();
        int marked = 0;
        for (const RegisterEntry &row : RegisterTable) {
            QVERIFY(row.Address.endsWith(u'H') && row.Address.size() == 3);
            bool ok = false;
            const int address = row.Address.left(2).toInt(&ok, 16);
            QVERIFY(ok && address >= 0x80);
            QCOMPARE(row.Name.startsWith(u'*'), address % 8 == 0);
            marked += row.Name.startsWith(u'*');
        }
        QCOMPARE(marked, 11);
    }

    void loadingAgainRestoresTheSameRows()
    {
        LoadInstructionTable();
        LoadKeywordTable();
        LoadRegisterTable();
        const auto instructions = InstructionTable;
        const auto keywords = KeywordTable;
        const auto registers = RegisterTable;
        InstructionTable[59] = {};
        KeywordTable[0].Keyword = u"changed"_s;
        RegisterTable[20].Description.clear();
        LoadInstructionTable();
        LoadKeywordTable();
        LoadRegisterTable();
        for (int i = 0; i < InstructionCount; ++i) {
            QCOMPARE(InstructionTable[i].Mnemonic, instructions[i].Mnemonic);
            QCOMPARE(InstructionTable[i].Description, instructions[i].Description);
            QCOMPARE(InstructionTable[i].ByteCount, instructions[i].ByteCount);
            QCOMPARE(InstructionTable[i].CycleCount, instructions[i].CycleCount);
        }
        for (int i = 0; i < KeywordCount; ++i)
            QCOMPARE(KeywordTable[i].Keyword, keywords[i].Keyword);
        for (int i = 0; i < RegisterCount; ++i)
            QCOMPARE(RegisterTable[i].Description, registers[i].Description);
    }
};

QTEST_GUILESS_MAIN(ReferenceTables)
#include "tst_reference_tables.moc"
