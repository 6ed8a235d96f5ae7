/*
 * Holds the generated texts the tests expect, to be compared character by character. The first
 * four are single lines: two headings that open a listing, and two refusals that make up the whole
 * text on their own. The three listings show each form of the routine complete, with CR LF between
 * the lines and none after the last, so that splitting at CR LF gives the number of lines.
 */
#pragma once
// Lines of the generated texts as a user reads them, for the tests to compare against.

#include <QString>

namespace ExpectedDelayTexts {

using namespace Qt::Literals::StringLiterals;

inline const QString header8 = QStringLiteral(";In A51 File: 延时范围9us - 518us");
// Its 526 to 131844 is narrower than the 524 to 131845 named below; the tests expect this heading
// for 524 and 131845 too.
inline const QString header16 = QStringLiteral(";In A51 File: 延时范围526us - 131844us");
inline const QString outOfRangeBoth = QStringLiteral(";超出延时范围: 9us - 518us, 524us - 131845us");
inline const QString outOfRange16 = QStringLiteral(";超出延时范围: 524us - 131845us");

// Whole listings for the routine name DELAYUS.
inline const QString oddListing = u";In A51 File: 延时范围9us - 518us\r\n"
                                  u"\r\n"
                                  u"?PR?_DELAYUS?DELAYUS SEGMENT CODE\r\n"
                                  u"PUBLIC _DELAYUS\r\n"
                                  u"RSEG  ?PR?_DELAYUS?DELAYUS\r\n"
                                  u"_DELAYUS:\r\n"
                                  u"    DJNZ R7,$\r\n"
                                  u"    RET\r\n"
                                  u"    End\r\n"
                                  u"\r\n"
                                  u"/*In C File:*/\r\n"
                                  u"extern void DELAYUS(unsigned char i);"_s;

// The NOP adds the single cycle that the two-cycle DJNZ cannot: with count 46 the odd routine
// serves 99 us and this one 100 us.
inline const QString evenListing = u";In A51 File: 延时范围9us - 518us\r\n"
                                   u"\r\n"
                                   u"?PR?_DELAYUS?DELAYUS SEGMENT CODE\r\n"
                                   u"PUBLIC _DELAYUS\r\n"
                                   u"RSEG  ?PR?_DELAYUS?DELAYUS\r\n"
                                   u"_DELAYUS:\r\n"
                                   u"    DJNZ R7,$\r\n"
                                   u"    NOP\r\n"
                                   u"    RET\r\n"
                                   u"    End\r\n"
                                   u"\r\n"
                                   u"/*In C File:*/\r\n"
                                   u"extern void DELAYUS(unsigned char i);"_s;

// DJNZ counts down before it tests, so a register holding 0 would run 256 passes. R7 is therefore
// set to 1 when it arrives as 0. R6 has no such guard, which fits counts that start at 256, with 1
// in the high byte.
inline const QString listing16 = u";In A51 File: 延时范围526us - 131844us\r\n"
                                 u"\r\n"
                                 u"?PR?_DELAYUS?DELAYUS SEGMENT CODE\r\n"
                                 u"PUBLIC _DELAYUS\r\n"
                                 u"RSEG  ?PR?_DELAYUS?DELAYUS\r\n"
                                 u"_DELAYUS:\r\n"
                                 u"    CJNE R7,#0,D1\r\n"
                                 u"    MOV R7,#01\r\n"
                                 u"    D1: MOV R5,#0FFH\r\n"
                                 u"    DJNZ R5,$\r\n"
                                 u"    DJNZ R6,D1\r\n"
                                 u"    DJNZ R7,$\r\n"
                                 u"    RET\r\n"
                                 u"    End\r\n"
                                 u"\r\n"
                                 u"/*In C File:*/\r\n"
                                 u"extern void DELAYUS(unsigned int i);"_s;

} // namespace ExpectedDelayTexts
