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
