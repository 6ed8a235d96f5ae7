// The look-up driven through the window: each input is a sequence of queries typed into
// Text1, run against each of the three tables in turn. After every query:
// - an empty query leaves both lists, their selected rows and the show-all box as they were;
// - otherwise the hidden list holds table indices as plain decimal text in increasing order,
//   the visible list the names of those rows exactly as stored, and a row is listed exactly
//   when its name's search key holds the query's key; the first row is selected and shown,
//   and the show-all box is unchecked.
//
// Input: the queries, cut at every byte 0xFF.

#include "FuzzInput.h"
#include "FuzzedWindow.h"
#include "Property.h"
#include "lookup/CategoryTables.h"
#include "lookup/SearchKey.h"

#include <cstdint>

namespace {

struct ListState {
    QStringList names;
    QStringList indices;
    int currentRow = -1;
    bool showAll = false;

    bool operator==(const ListState &) const = default;
};

ListState listState(const WindowFixture &w)
{
    return {w.rows("List1"), w.rows("List2"), w.list("List1")->currentRow(), w.checkBox("Check2")->isChecked()};
}

void checkMatches(const WindowFixture &w, LookupCategory category, const QString &query)
{
    const ListState state = listState(w);
    const QString queryKey = SearchKey(query);
    PROPERTY(state.names.size() == state.indices.size());
    PROPERTY(!state.showAll);

    int expectedIndex = 0; // every row below this one has been accounted for
    for (qsizetype row = 0; row < state.indices.size(); ++row) {
        bool isNumber = false;
        const int index = state.indices[row].toInt(&isNumber);
        PROPERTY(isNumber && QString::number(index) == state.indices[row]);
        PROPERTY(index >= expectedIndex && index < EntryCount(category));
        for (; expectedIndex < index; ++expectedIndex)
            PROPERTY(!SearchKey(EntryName(category, expectedIndex)).contains(queryKey));
        PROPERTY(state.names[row] == EntryName(category, index));
        PROPERTY(SearchKey(state.names[row]).contains(queryKey));
        ++expectedIndex;
    }
    for (; expectedIndex < EntryCount(category); ++expectedIndex)
        PROPERTY(!SearchKey(EntryName(category, expectedIndex)).contains(queryKey));

    PROPERTY(state.currentRow == (state.names.isEmpty() ? -1 : 0));
    if (!state.names.isEmpty())
        PROPERTY(w.textBox("Text3")->text() == state.names.first());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QStringList queries = TextsOf(data, size);
    WindowFixture &w = FuzzedWindow();
    TextBox *queryBox = w.textBox("Text1");

    for (const auto category : {LookupCategory::Instructions, LookupCategory::Keywords, LookupCategory::Registers}) {
        queryBox->setText(QString());
        w.option(category == LookupCategory::Instructions ? "Option2_0"
                 : category == LookupCategory::Keywords   ? "Option2_1"
                                                          : "Option2_2")
            ->setChecked(true);
        for (const QString &query : queries) {
            const ListState before = listState(w);
            queryBox->setText(query);
            if (query.isEmpty())
                PROPERTY(listState(w) == before);
            else
                checkMatches(w, category, query);
        }
    }
    return 0;
}
