// The 32 keywords of C in alphabetical order: keyword, kind of keyword, explanation.
// The commas in the texts of "auto" and "signed" are full-width (U+FF0C).
#include "BuiltInData.h"

namespace Module1 {

// A row's position is its table index: LoadKeywordTable copies row i to entry i, so "break" is
// index 1, and moving a row changes the index its keyword is listed under. KeywordCount must
// change along with the rows: one row too many does not compile, while one too few leaves null
// pointers in the last row. The extern declaration in BuiltInData.h gives this const array
// external linkage, without which Module1.cpp could not refer to it.
const TextRow KeywordRows[KeywordCount] = {
    {u"auto", u"存储种类说明", u"用以说明局部变量，缺省值为此"},
    {u"break", u"程序语句", u"退出最内层循环"},
    {u"case", u"程序语句", u"Switch语句中的选择项"},
    {u"char", u"数据类型说明", u"单字节整型数或字符型数据"},
    {u"const", u"存储类型说明", u"在程序执行过程中不可更改的常量值"},
    {u"continue", u"程序语句", u"转向下一次循环"},
    {u"default", u"程序语句", u"Switch语句中的失败选择项"},
    {u"do", u"程序语句", u"构成do..while循环结构"},
    {u"double", u"数据类型说明", u"双精度浮点数"},
    {u"else", u"程序语句", u"构成if..else选择结构"},
    {u"enum", u"数据类型说明", u"枚举"},
    {u"extern", u"存储种类说明", u"在其他程序模块中说明了的全局变量"},
    {u"float", u"数据类型说明", u"单精度浮点数"},
    {u"for", u"程序语句", u"构成for循环结构"},
    {u"goto", u"程序语句", u"构成goto转移结构"},
    {u"if", u"程序语句", u"构成if..else选择结构"},
    {u"int", u"数据类型说明", u"基本整型数"},
    {u"long", u"数据类型说明", u"长整型数"},
    {u"register", u"存储种类说明", u"使用CPU内部寄存的变量"},
    {u"return", u"程序语句", u"函数返回"},
    {u"short", u"数据类型说明", u"短整型数"},
    {u"signed", u"数据类型说明", u"有符号数，二进制数据的最高位为符号位"},
    {u"sizeof", u"运算符", u""},
    {u"static", u"存储种类说明", u"静态变量"},
    {u"struct", u"数据类型说明", u"结构类型数据"},
    {u"switch", u"程序语句", u"构成switch选择结构"},
    {u"typedef", u"数据类型说明", u"重新进行数据类型定义"},
    {u"union", u"数据类型说明", u"联合类型数据"},
    {u"unsigned", u"数据类型说明", u"无符号数数据"},
    {u"void", u"数据类型说明", u"无类型数据"},
    {u"volatile", u"数据类型说明", u"该变量在程序执行中可被隐含地改变"},
    {u"while", u"程序语句", u"构成while和do..while循环结构"},
};

} // namespace Module1
