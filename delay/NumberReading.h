#pragma once
// Reading the number a text starts with, and turning it into whole microseconds.

#include <QStringView>

#include <cstdint>
#include <optional>

// The number that `text` begins with: leading blanks, an optional sign, decimal digits
// and an optional full stop with further digits, whatever the locale. Reading stops at
// the first character that does not fit; a text that begins with no number reads as 0.
double ReadLeadingNumber(QStringView text);

// `value` to the nearest integer, a half going to the even neighbour;
// nothing when the result lies outside the 32-bit signed range.
std::optional<std::int32_t> RoundToInt32(double value);

// A delay given in milliseconds, in whole microseconds: the value is first rounded to
// IEEE single precision, then multiplied by 1000 exactly and rounded half to even.
// Nothing when the result lies outside the 32-bit signed range.
std::optional<std::int32_t> MillisToMicros(double millis);
