/*
 * Keeps a button group's Tab stops in step with its selection.
 */
#include "OptionGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace {

void updateTabStops(const QButtonGroup *group)
{
    // With no button checked, all get ClickFocus and Tab skips the group.
    for (QAbstractButton *button : group->buttons())
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace

void MakeSelectedButtonTheTabStop(QButtonGroup *group)
{
    updateTabStops(group);
    QObject::connect(group, &QButtonGroup::buttonToggled, group, [group] { updateTabStops(group); });
}
