// The 21 special-function registers of the AT89C51: name, direct address, explanation.
// A register is bit-addressable exactly when its address is a multiple of 8; its name then starts with "*".
#include "BuiltInData.h"

namespace Module1 {

const TextRow RegisterRows[RegisterCount] = {
    {u"*ACC", u"E0H", u"累加器"},
    {u"*B", u"F0H", u"乘法寄存器"},
    {u"*PSW", u"D0H", u"程序状态字"},
    {u"SP", u"81H", u"堆栈指针"},
    {u"DPL", u"82H", u"数据存储器指针低8位"},
    {u"DPH", u"83H", u"数据存储器指针高8位"},
    {u"*IE", u"A8H", u"中断允许控制器"},
    {u"*IP", u"B8H", u"中断优先控制器"},
    {u"*P0", u"80H", u"端口0"},
    {u"*P1", u"90H", u"端口1"},
    {u"*P2", u"A0H", u"端口2"},
    {u"*P3", u"B0H", u"端口3"},
    {u"PCON", u"87H", u"电源控制及波特率选择"},
    {u"*SCON", u"98H", u"串行口控制器"},
    {u"SBUF", u"99H", u"串行数据缓冲器"},
    {u"*TCON", u"88H", u"定时器控制"},
    {u"TMOD", u"89H", u"定时器方式选择"},
    {u"TL0", u"8AH", u"定时器0低8位"},
    {u"TL1", u"8BH", u"定时器1低8位"},
    {u"TH0", u"8CH", u"定时器0高8位"},
    {u"TH1", u"8DH", u"定时器1高8位"},
};

} // namespace Module1
