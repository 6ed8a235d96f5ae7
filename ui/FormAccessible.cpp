/*
 * Answers a screen reader's questions about the form's children from one filtered list, rebuilt on
 * each call, so count, index and child agree as long as no control is shown or hidden in between.
 */
#include "FormAccessible.h"

#include "Form1.h"

FormAccessible::FormAccessible(QWidget *form)
    : QAccessibleWidget(form)
{
}

// The child widgets that would be seen with the window, in the order Qt lists them.
QList<QWidget *> FormAccessible::shownControls() const
{
    QList<QWidget *> controls;
    for (QObject *child : widget()->children()) {
        auto *control = qobject_cast<QWidget *>(child);
        if (control && !control->isWindow() && control->isVisibleTo(widget()))
            controls << control;
    }
    return controls;
}

int FormAccessible::childCount() const
{
    return int(shownControls().size());
}

QAccessibleInterface *FormAccessible::child(int index) const
{
    const QList<QWidget *> controls = shownControls();
    // An index past the end, perhaps kept from before a control was hidden, gives null.
    return index >= 0 && index < controls.size() ? QAccessible::queryAccessibleInterface(controls[index]) : nullptr;
}

int FormAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // A control left out of the list gives -1, as null does.
    return int(shownControls().indexOf(qobject_cast<QWidget *>(child->object())));
}

namespace {

QAccessibleInterface *accessibleFor(const QString &, QObject *object)
{
    auto *form = qobject_cast<Form1 *>(object);
    // Null for other classes lets Qt go on to its other factories.
    return form ? new FormAccessible(form) : nullptr;
}

} // namespace

void InstallFormAccessible()
{
    static const bool installed = (QAccessible::installFactory(accessibleFor), true);
    Q_UNUSED(installed);
}
