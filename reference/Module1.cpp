/*
 * Holds the three reference tables and fills them from the constant rows. Each loader overwrites
 * every field of every row, so calling it again restores the built-in texts and numbers.
 */
#include "Module1.h"

#include "BuiltInData.h"

namespace Module1 {

// Until their loader has run, the tables already have full size but hold empty strings.
std::array<InstructionEntry, InstructionCount> InstructionTable;
std::array<KeywordEntry, KeywordCount> KeywordTable;
std::array<RegisterEntry, RegisterCount> RegisterTable;

void LoadInstructionTable()
{
    for (int i = 0; i < InstructionCount; ++i) {
        const InstructionRow &row = InstructionRows[i];
        InstructionEntry &entry = InstructionTable[i];
        entry.Mnemonic = QString::fromUtf16(row.mnemonic);
        entry.Description = QString::fromUtf16(row.description);
        entry.ByteCount = row.byteCount;
        entry.CycleCount = row.cycleCount;
    }
}

void LoadKeywordTable()
{
    for (int i = 0; i < KeywordCount; ++i) {
        const TextRow &row = KeywordRows[i];
        KeywordEntry &entry = KeywordTable[i];
        // fromUtf16 without a length reads up to the terminating zero and makes a copy, so later
        // edits to the table leave the literals untouched.
        entry.Keyword = QString::fromUtf16(row.name);
        entry.Category = QString::fromUtf16(row.second);
        entry.Description = QString::fromUtf16(row.third);
    }
}

void LoadRegisterTable()
{
    for (int i = 0; i < RegisterCount; ++i) {
        const TextRow &row = RegisterRows[i];
        RegisterEntry &entry = RegisterTable[i];
        entry.Name = QString::fromUtf16(row.name);
        // TextRow is shared with the keywords: here its second text is the address, there the
        // category.
        entry.Address = QString::fromUtf16(row.second);
        entry.Description = QString::fromUtf16(row.third);
    }
}

} // namespace Module1
