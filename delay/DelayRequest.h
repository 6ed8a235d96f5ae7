#pragma once
// From a request (whole microseconds and a routine name) to the texts the window shows.

#include "DelayRoutine.h"

#include <cstdint>
#include <optional>

// The routine name as it is written into the generated texts: the typed name in upper case.
QString RoutineName(const QString &typedName);

// The texts for a delay of `micros` microseconds (nothing when the request lies outside
// the 32-bit range) and the routine `name`. `eightBitAllowed` offers the 8-bit loops up to
// 518 us; otherwise the 16-bit routine serves every delay.
// Nothing is returned, and the outputs stay as they are, for an empty name or a delay of 0.
// A delay whose count the chosen routine cannot carry gives no call text and a listing of
// one comment line that names the delays that can be generated.
std::optional<DelayTexts> DelayTextsFor(std::optional<std::int32_t> micros, const QString &name,
                                        bool eightBitAllowed);
