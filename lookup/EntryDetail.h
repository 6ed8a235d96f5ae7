#pragma once
// The texts shown for the selected entry: the detail text and, for an instruction,
// its length in bytes and its time in machine cycles.

#include "LookupCategory.h"

#include <QString>

#include <optional>

struct EntryDetail {
    QString text;
    QString byteCount;  // empty but for instructions
    QString cycleCount; // empty but for instructions
};

// The detail of row `index` of the category's table, listed under `listedName`.
// A register listed under a name holding "*" is marked bit-addressable.
// No detail for an index outside the table.
std::optional<EntryDetail> DescribeEntry(LookupCategory category, int index, const QString &listedName);

// The detail of a listed row: its name as the result list shows it, and the text of the
// hidden index list's row beside it, read back as a number and rounded to the table index.
// No detail for a text that names no row of the table.
std::optional<EntryDetail> DescribeListedRow(LookupCategory category, const QString &listedName,
                                             const QString &indexText);
