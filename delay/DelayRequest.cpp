/*
 * Chooses the 8-bit or 16-bit routine for a requested delay, and answers with a range message when
 * the count computed for that routine does not fit it.
 */
#include "DelayRequest.h"

using namespace Qt::Literals::StringLiterals;

namespace {

DelayTexts outOfRange(bool eightBitAllowed)
{
    return {QString(), eightBitAllowed ? u";超出延时范围: 9us - 518us, 524us - 131845us"_s
                                       : u";超出延时范围: 524us - 131845us"_s};
}

} // namespace

QString RoutineName(const QString &typedName)
{
    return typedName.toUpper();
}

std::optional<DelayTexts> DelayTextsFor(std::optional<std::int32_t> micros, const QString &name,
                                        bool eightBitAllowed)
{
    // An empty optional does not equal 0, so it passes this test and gets the range message below.
    if (name.isEmpty() || micros == 0)
        return std::nullopt;
    if (!micros)
        return outOfRange(eightBitAllowed);

    const std::int32_t delay = *micros;
    if (eightBitAllowed && delay <= 518) {
        const bool odd = delay % 2 != 0;
        if (!FitsCount8(odd ? Count8Odd(delay) : Count8Even(delay)))
            return outOfRange(eightBitAllowed);
        return odd ? GenerateDelay8Odd(delay, name) : GenerateDelay8Even(delay, name);
    }
    // Delays of 519 to 523 us fall between the routines: 523 gives a count of 255, below the
    // 16-bit minimum of 256.
    if (!FitsCount16(Count16(delay)))
        return outOfRange(eightBitAllowed);
    return GenerateDelay16(delay, name);
}
