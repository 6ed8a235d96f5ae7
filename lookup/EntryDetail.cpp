/*
 * Turns a table row into the texts shown for it. A listed row's index text is first read back as a
 * number, then takes the same path as a direct index. Nothing here loads the tables; they are read
 * as they stand.
 */
#include "EntryDetail.h"

#include "CategoryTables.h"
#include "delay/NumberReading.h"
#include "reference/Module1.h"

using namespace Qt::Literals::StringLiterals;

std::optional<EntryDetail> DescribeEntry(LookupCategory category, int index, const QString &listedName)
{
    // Guards the unchecked array indexing below: of the 21 registers, index 20 passes and 21 gives
    // no detail.
    if (index < 0 || index >= EntryCount(category))
        return std::nullopt;

    switch (category) {
    case LookupCategory::Instructions: {
        const InstructionEntry &entry = Module1::InstructionTable[index];
        return EntryDetail{entry.Description, QString::number(entry.ByteCount),
                           QString::number(entry.CycleCount)};
    }
    case LookupCategory::Keywords: {
        const KeywordEntry &entry = Module1::KeywordTable[index];
        return EntryDetail{entry.Category + u' ' + entry.Description, {}, {}};
    }
    case LookupCategory::Registers: {
        const RegisterEntry &entry = Module1::RegisterTable[index];
        QString text = u"地址:"_s + entry.Address + u"   注释:"_s + entry.Description;
        // The star is looked for in the listed name, not the table row, so callers must pass the
        // name unstripped.
        if (listedName.contains(u'*'))
            text += u" [可以位寻址的寄存器]"_s;
        return EntryDetail{text, {}, {}};
    }
    }
    return std::nullopt;
}

std::optional<EntryDetail> DescribeListedRow(LookupCategory category, const QString &listedName,
                                             const QString &indexText)
{
    const std::optional<std::int32_t> index = RoundToInt32(ReadLeadingNumber(indexText));
    if (!index)
        return std::nullopt;
    return DescribeEntry(category, *index, listedName);
}
