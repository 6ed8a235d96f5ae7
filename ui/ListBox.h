#pragma once

#include <QListWidget>

// A list box whose Click event is raised whenever its selected row changes, by the user
// or by code, and never when it is cleared. Taking the focus leaves it without a selected
// row when it has none, as a user who tabs into the list would expect to find it.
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
};
