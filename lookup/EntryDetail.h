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
