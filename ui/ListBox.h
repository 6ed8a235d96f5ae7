#pragma once

#include <QListWidget>

// A list box whose Click event is raised whenever its selected row changes, by the user
// or by code, and never when it is cleared. Taking the focus leaves it without a selected
// row when it has none, as a user who tabs into the list would expect to find it. A list the
// program hides tells screen readers nothing of its rows.
class ListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit ListBox(QWidget *parent = nullptr);

    void clearRows();

signals:
    void Click();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:
    bool hiddenByProgram() const;
};
