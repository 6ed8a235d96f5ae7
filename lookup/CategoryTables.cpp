/*
 * Routes a category to its table in Module1, so that callers can load, count and read rows without
 * knowing the three row types. LoadCategoryTable has to run before EntryName can give the built-in
 * names.
 */
#include "CategoryTables.h"

#include "reference/Module1.h"

void LoadCategoryTable(LookupCategory category)
{
    switch (category) {
    case LookupCategory::Instructions: Module1::LoadInstructionTable(); break;
    case LookupCategory::Keywords: Module1::LoadKeywordTable(); break;
    case LookupCategory::Registers: Module1::LoadRegisterTable(); break;
    }
}

int EntryCount(LookupCategory category)
{
    switch (category) {
    case LookupCategory::Instructions: return Module1::InstructionCount;
    case LookupCategory::Keywords: return Module1::KeywordCount;
    case LookupCategory::Registers: return Module1::RegisterCount;
    }
    return 0;
}

// The index is not checked here: it must lie from 0 to EntryCount(category) - 1.
QString EntryName(LookupCategory category, int index)
{
    switch (category) {
    case LookupCategory::Instructions: return Module1::InstructionTable[index].Mnemonic;
    case LookupCategory::Keywords: return Module1::KeywordTable[index].Keyword;
    case LookupCategory::Registers: return Module1::RegisterTable[index].Name;
    }
    return {};
}
