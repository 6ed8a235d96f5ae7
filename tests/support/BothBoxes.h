#pragma once
// Steps a test takes on a TextBox and on a QLineEdit alike, written once for both, to compare
// what the two make of them.

#include "textbox/TextBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QMetaType>
#include <QTest>

#include <functional>

using Action = std::function<void(QWidget *)>;
Q_DECLARE_METATYPE(Action)

// Selects from an anchor to where the cursor goes, through the start and length that both
// widgets' setSelection take.
template <typename Box>
void select(Box &box, int anchor, int cursor)
{
    box.setSelection(anchor, cursor - anchor);
}

// An action done through the widget's own functions, written once for both.
template <typename Call>
Action byCode(Call call)
{
    return [call](QWidget *widget) {
        if (auto *box = qobject_cast<TextBox *>(widget))
            call(*box);
        else
            call(*static_cast<QLineEdit *>(widget));
    };
}

inline Action keys(QList<QKeyCombination> pressed)
{
    return [pressed](QWidget *widget) {
        for (const QKeyCombination key : pressed)
            QTest::keyClick(widget, key.key(), key.keyboardModifiers());
    };
}

// Presses the left button at one point, moves to the others and releases it at the last.
inline void dragThrough(QWidget *widget, const QList<QPoint> &points)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, points.first());
    for (const QPoint point : points.mid(1)) {
        QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(widget, &move);
    }
    QTest::mouseRelease(widget, Qt::LeftButton, {}, points.last());
}

// The same along the middle of an 18-pixel-high box, at these distances from its left edge.
inline Action drag(QList<int> xs)
{
    return [xs](QWidget *widget) {
        QList<QPoint> points;
        for (const int x : xs)
            points << QPoint(x, 9);
        dragThrough(widget, points);
    };
}
