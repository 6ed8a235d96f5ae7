#include "ListBox.h"

#include <QSignalBlocker>

ListBox::ListBox(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            emit Click();
    });
}

void ListBox::clearRows()
{
    const QSignalBlocker silent(this);
    clear();
}

void ListBox::focusInEvent(QFocusEvent *event)
{
    // QAbstractItemView makes the first row current when the focus arrives without one;
    // skip that and only repaint as any widget does.
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

// A list view tells screen readers of every row that becomes current or selected, as the
// focused row, whether the view has the focus or not; a screen reader then moves there. A
// hidden list passes that by and only keeps its rows.
bool ListBox::hiddenByProgram() const
{
    return parentWidget() && !isVisibleTo(parentWidget());
}

void ListBox::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (hiddenByProgram())
        QAbstractItemView::currentChanged(current, previous);
    else
        QListWidget::currentChanged(current, previous);
}

void ListBox::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    if (hiddenByProgram())
        QAbstractItemView::selectionChanged(selected, deselected);
    else
        QListWidget::selectionChanged(selected, deselected);
}
