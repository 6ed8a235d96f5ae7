#pragma once
// The three busy-wait routines of the generator, one machine cycle counting as one
// microsecond, and the loop count each one is called with.

#include <QString>

#include <cstdint>

// What the generator writes: the C call, and the A51 source followed by the C prototype.
// Lines end in CR LF; the last line has no line end.
struct DelayTexts {
    QString callText;
    QString listing;
};

// The count passed to each routine for a delay of `micros` microseconds. Computed in
// 64 bits, so that no request of the 32-bit range overflows; the caller checks the range.
std::int64_t Count8Odd(std::int32_t micros);
std::int64_t Count8Even(std::int32_t micros);
std::int64_t Count16(std::int32_t micros);

// The counts each routine can carry: DJNZ on an 8-bit register runs 256 times from 0,
// and the 16-bit routine's outer loop needs a high byte of at least 1.
bool FitsCount8(std::int64_t count);
bool FitsCount16(std::int64_t count);

// An 8-bit DJNZ loop for odd delays of 9 to 517 us.
DelayTexts GenerateDelay8Odd(std::int32_t delayMicros, const QString &routineName);
// The same loop with a NOP, for even delays of 10 to 518 us.
DelayTexts GenerateDelay8Even(std::int32_t delayMicros, const QString &routineName);
// A double loop with the count's high byte in R6 and its low byte in R7, for 524 us and up.
DelayTexts GenerateDelay16(std::int32_t delayMicros, const QString &routineName);
