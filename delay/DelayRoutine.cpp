/*
 * Turns a delay in microseconds into a loop count, and writes the 8051 assembly module of the
 * delay routine with its C prototype and call. The count functions accept any delay, so their
 * results can be out of range or negative. The generators do not check this, so a caller must
 * first pass the count through FitsCount8 or FitsCount16.
 */
#include "DelayRoutine.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

// Rounds towards minus infinity, negative numerators included.
std::int64_t floorDiv(std::int64_t numerator, std::int64_t denominator)
{
    const std::int64_t quotient = numerator / denominator;
    return (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) ? quotient - 1 : quotient;
}

const QString header8 = u";In A51 File: 延时范围9us - 518us"_s;
const QString header16 = u";In A51 File: 延时范围526us - 131844us"_s;

// Lines 1 to 6: the variant's header, an empty line, and the module around the routine's label.
QStringList moduleHead(const QString &header, const QString &name)
{
    // For DELAYUS this is ?PR?_DELAYUS?DELAYUS.
    const QString segment = u"?PR?_"_s + name + u'?' + name;
    return {header, QString(), segment + u" SEGMENT CODE"_s, u"PUBLIC _"_s + name, u"RSEG  "_s + segment,
            u'_' + name + u':'};
}

// The end of the module, then the prototype that declares the routine to C.
QStringList moduleTail(const QString &name, const QString &parameter)
{
    return {u"    End"_s, QString(), u"/*In C File:*/"_s, u"extern void "_s + name + parameter};
}

DelayTexts delayTexts(const QString &name, std::int64_t count, const QStringList &lines)
{
    return {name + u'(' + QString::number(count) + u");"_s, lines.join(u"\r\n"_s)};
}

} // namespace

std::int64_t Count8Odd(std::int32_t micros)
{
    // Inverts 2 * count + 7, two microseconds for each DJNZ pass; exact for odd delays.
    return floorDiv(std::int64_t(micros) - 7, 2);
}

std::int64_t Count8Even(std::int32_t micros)
{
    // The extra NOP makes the fixed part 8, so even delays divide exactly.
    return floorDiv(std::int64_t(micros) - 8, 2);
}

std::int64_t Count16(std::int32_t micros)
{
    const std::int64_t b = std::int64_t(micros) - 9;
    std::int64_t high = floorDiv(b, 515);
    // From 9 to 523 us high is raised to 1, which makes low negative and the count too small: 523
    // gives floorDiv(-1, 2) = -1 and a count of 255. Truncating division would give 256, which
    // FitsCount16 accepts.
    if (high == 0)
        high = 1;
    const std::int64_t low = floorDiv(b - 515 * high, 2);
    return 256 * high + low;
}

bool FitsCount8(std::int64_t count)
{
    // Zero is excluded because DJNZ decrements before it tests, so a count of 0 would run 256
    // passes.
    return count >= 1 && count <= 255;
}

bool FitsCount16(std::int64_t count)
{
    return count >= 256 && count <= 65535;
}

DelayTexts GenerateDelay8Odd(std::int32_t delayMicros, const QString &routineName)
{
    return delayTexts(routineName, Count8Odd(delayMicros),
                      moduleHead(header8, routineName)
                          + QStringList{u"    DJNZ R7,$"_s, u"    RET"_s}
                          + moduleTail(routineName, u"(unsigned char i);"_s));
}

DelayTexts GenerateDelay8Even(std::int32_t delayMicros, const QString &routineName)
{
    return delayTexts(routineName, Count8Even(delayMicros),
                      moduleHead(header8, routineName)
                          + QStringList{u"    DJNZ R7,$"_s, u"    NOP"_s, u"    RET"_s}
                          + moduleTail(routineName, u"(unsigned char i);"_s));
}

// CJNE skips the MOV unless R7 is 0; the MOV then makes it 1, since the closing DJNZ R7 would
// otherwise run 256 passes.
DelayTexts GenerateDelay16(std::int32_t delayMicros, const QString &routineName)
{
    return delayTexts(routineName, Count16(delayMicros),
                      moduleHead(header16, routineName)
                          + QStringList{u"    CJNE R7,#0,D1"_s, u"    MOV R7,#01"_s, u"    D1: MOV R5,#0FFH"_s,
                                        u"    DJNZ R5,$"_s, u"    DJNZ R6,D1"_s, u"    DJNZ R7,$"_s, u"    RET"_s}
                          + moduleTail(routineName, u"(unsigned int i);"_s));
}
