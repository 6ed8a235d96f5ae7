#include "NumberReading.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Appends the run of ASCII digits that starts at `pos` to `out`; returns the position after it.
qsizetype appendDigits(QStringView text, qsizetype pos, std::string &out)
{
    for (; pos < text.size() && isDigit(text[pos]); ++pos)
        out.push_back(char(text[pos].unicode()));
    return pos;
}

} // namespace

double ReadLeadingNumber(QStringView text)
{
    qsizetype pos = 0;
    while (pos < text.size() && text[pos] == u' ')
        ++pos;

    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }

    std::string digits; // the number without its sign, as plain ASCII for from_chars
    pos = appendDigits(text, pos, digits);
    const bool hasWholeDigits = !digits.empty();
    if (pos < text.size() && text[pos] == u'.') {
        digits.push_back('.');
        appendDigits(text, pos + 1, digits);
    }
    if (digits.empty() || digits == ".")
        return 0.0;

    double magnitude = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude,
                                              std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        // Too many whole digits for a double, or a fraction too small for one.
        const bool tooLarge = hasWholeDigits && digits.find_first_not_of("0.") < digits.find('.');
        magnitude = tooLarge ? HUGE_VAL : 0.0;
    }
    return negative ? -magnitude : magnitude;
}

std::optional<std::int32_t> RoundToInt32(double value)
{
    double whole = std::floor(value);
    const double fraction = value - whole; // exact for any double
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    if (!(whole >= -2147483648.0 && whole <= 2147483647.0))
        return std::nullopt;
    return static_cast<std::int32_t>(whole);
}

std::optional<std::int32_t> MillisToMicros(double millis)
{
    // Far beyond any 32-bit count of microseconds, and beyond what a float holds.
    if (!(std::fabs(millis) < 1e12))
        return std::nullopt;
    // The single-precision step is part of the result: 1.0025 ms is 1003 us, not 1002.
    const float single = static_cast<float>(millis);
    return RoundToInt32(static_cast<double>(single) * 1000.0);
}
