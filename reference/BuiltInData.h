#pragma once
// The texts the loaders copy into the tables, kept as constant UTF-16 literals.

#include "Module1.h"

namespace Module1 {

struct InstructionRow {
    const char16_t *mnemonic;
    const char16_t *description;
    std::int16_t byteCount;
    std::int16_t cycleCount;
};

struct TextRow {
    const char16_t *name;
    const char16_t *second;
    const char16_t *third;
};

extern const InstructionRow InstructionRows[InstructionCount];
extern const TextRow KeywordRows[KeywordCount];   // keyword, category, description
extern const TextRow RegisterRows[RegisterCount]; // name, address, description

} // namespace Module1
