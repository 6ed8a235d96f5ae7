#pragma once
// What one step of the look-up does to the result list, its hidden index list and the
// show-all box. The window carries it out in this order: the rows, then the selection
// (which shows the first row's detail), then the show-all box (whose Click event runs then).

#include "LookupCategory.h"

#include <QStringList>

#include <optional>

struct ListUpdate {
    // The rows that take the place of both lists' rows, row for row.
    struct Rows {
        QStringList names;   // each entry's name exactly as its table stores it
        QStringList indices; // its table index as decimal text: "0", "1", ... "115"
    };
    std::optional<Rows> rows; // none: both lists keep their rows and their selected row
    bool selectFirstRow = false;
    bool uncheckShowAll = false;
};

// The search of the category's table, the one rule behind the instruction, keyword and
// register searches. An empty query (no characters at all) changes nothing; any other lists
// the rows whose search key holds the query's key, in table order, selects the first one
// and unchecks show-all, whether anything matched or not.
ListUpdate SearchUpdate(LookupCategory category, const QString &query);

// Show-all: every row of the category's table, in table order, none selected.
ListUpdate ShowAllUpdate(LookupCategory category);

// What a switch to `category` lists before its search runs. With show-all checked, the whole
// new table. With an empty query, which the search leaves alone, no rows, so that the lists
// never hold rows of the category left behind, whose indices would be read against the new
// table. Otherwise nothing: the search lists the new category's matches.
ListUpdate CategorySwitchUpdate(LookupCategory category, const QString &query, bool showAllChecked);
