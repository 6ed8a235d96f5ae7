#pragma once

#include <QAccessibleWidget>

// What screen readers see of the window: its controls, leaving out those the program hides,
// which a user can never see or reach (the list of table indices beside the result list).
class FormAccessible : public QAccessibleWidget
{
public:
    explicit FormAccessible(QWidget *form);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    QList<QWidget *> shownControls() const;
};

// Makes the window appear to screen readers through FormAccessible.
void InstallFormAccessible();
