#pragma once
// Uniform access to the three reference tables by category.

#include "LookupCategory.h"

#include <QString>

// Fills the category's table anew from the built-in data.
void LoadCategoryTable(LookupCategory category);

// Number of rows of the category's table.
int EntryCount(LookupCategory category);

// The name of row `index` as the table stores it: mnemonic, keyword or register name.
QString EntryName(LookupCategory category, int index);
