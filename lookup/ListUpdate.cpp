/*
 * Works out list changes as plain values, touching no widget. Both columns are filled from the
 * same entries in one pass, which keeps names and indices aligned.
 */
#include "ListUpdate.h"

#include "Listing.h"

namespace {

ListUpdate::Rows rowsOf(const QList<ListedEntry> &entries)
{
    ListUpdate::Rows rows;
    rows.names.reserve(entries.size());
    rows.indices.reserve(entries.size());
    for (const ListedEntry &entry : entries) {
        rows.names.append(entry.name);
        rows.indices.append(QString::number(entry.index));
    }
    return rows;
}

} // namespace

ListUpdate SearchUpdate(LookupCategory category, const QString &query)
{
    if (query.isEmpty())
        return {};
    const QList<ListedEntry> matches = MatchingEntries(category, query);
    // Without a match, rows is set but empty, which clears the lists; the bare {} above leaves
    // them alone.
    return {rowsOf(matches), !matches.isEmpty(), true};
}

ListUpdate ShowAllUpdate(LookupCategory category)
{
    return {rowsOf(AllEntries(category)), false, false};
}

ListUpdate CategorySwitchUpdate(LookupCategory category, const QString &query, bool showAllChecked)
{
    // Tested first, so show-all wins even over an empty query.
    if (showAllChecked)
        return ShowAllUpdate(category);
    if (query.isEmpty())
        return {ListUpdate::Rows {}, false, false};
    return {};
}
