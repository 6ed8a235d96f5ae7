#pragma once
// A property a fuzz target checks on every input. A failure prints the condition and aborts,
// and libFuzzer keeps the input that broke it.

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void PropertyFailed(const char *condition, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: property does not hold: %s\n", file, line, condition);
    std::abort();
}

#define PROPERTY(condition) ((condition) ? void() : PropertyFailed(#condition, __FILE__, __LINE__))
