#pragma once
// The three built-in reference tables of the 8051 look-up and their loaders.
// Each table is a fixed array indexed from 0; only its loader writes it.

#include <QString>

#include <array>
#include <cstdint>

struct InstructionEntry {
    QString Mnemonic;
    QString Description;
    std::int16_t ByteCount = 0;
    std::int16_t CycleCount = 0;
};

struct KeywordEntry {
    QString Keyword;
    QString Category;
    QString Description;
};

struct RegisterEntry {
    QString Name;  // "*" in front marks a bit-addressable register
    QString Address;
    QString Description;
};

namespace Module1 {

inline constexpr int InstructionCount = 116;
inline constexpr int KeywordCount = 32;
inline constexpr int RegisterCount = 21;

extern std::array<InstructionEntry, InstructionCount> InstructionTable;
extern std::array<KeywordEntry, KeywordCount> KeywordTable;
extern std::array<RegisterEntry, RegisterCount> RegisterTable;

// Each loader writes every row of its table anew from the built-in data.
void LoadInstructionTable();
void LoadKeywordTable();
void LoadRegisterTable();

} // namespace Module1
