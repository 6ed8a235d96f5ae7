/*
 * Builds the result rows by walking a category's table from index 0 upwards. Each row keeps its
 * table index, because a position in a filtered list differs from it.
 */
#include "Listing.h"

#include "CategoryTables.h"
#include "SearchKey.h"

QList<ListedEntry> MatchingEntries(LookupCategory category, const QString &query)
{
    const QString queryKey = SearchKey(query);
    QList<ListedEntry> matches;
    for (int i = 0, n = EntryCount(category); i < n; ++i) {
        const QString name = EntryName(category, i);
        // An empty query key is contained in every name, so all rows match.
        if (SearchKey(name).contains(queryKey))
            matches.append({name, i});
    }
    return matches;
}

QList<ListedEntry> AllEntries(LookupCategory category)
{
    QList<ListedEntry> entries;
    for (int i = 0, n = EntryCount(category); i < n; ++i)
        entries.append({EntryName(category, i), i});
    return entries;
}
