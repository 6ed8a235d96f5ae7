#pragma once
// What the result list shows: a name per row, with the table index kept beside it
// (the hidden index list holds that index as decimal text).

#include "LookupCategory.h"

#include <QList>
#include <QString>

struct ListedEntry {
    QString name;
    int index = 0;
};

// The rows of the category's table whose search key holds the query's key, in index order.
QList<ListedEntry> MatchingEntries(LookupCategory category, const QString &query);

// Every row of the category's table, in index order.
QList<ListedEntry> AllEntries(LookupCategory category);
