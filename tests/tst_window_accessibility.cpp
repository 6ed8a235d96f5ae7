// What screen readers see and hear of the window, caught as Qt's own accessibility tests catch
// it (QTestAccessibility): the hidden list of table indices stays out of sight and silent, the
// result list tells its instruction names, and the search box keeps the screen reader with it
// through the changes its typing makes elsewhere.

#include "CaughtAccessibleEvents.h"
#include "WindowFixture.h"

#include <QApplication>

using namespace Qt::Literals::StringLiterals;

namespace {

// Whether an object is the widget or lies inside it.
bool within(const QObject *object, const QWidget *widget)
{
    for (; object; object = object->parent()) {
        if (object == widget)
            return true;
    }
    return false;
}

// Every object of the accessibility tree under an interface, the interface's own first.
void collectTree(QAccessibleInterface *node, QList<QObject *> &objects)
{
    objects << node->object();
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        QVERIFY(child);
        QCOMPARE(node->indexOfChild(child), i);
        collectTree(child, objects);
    }
}

// What a screen reader moving with a focus event lands on: the name of the item or control.
QString focusedName(QAccessibleEvent *event)
{
    QAccessibleInterface *focused = event->accessibleInterface();
    return focused ? focused->text(QAccessible::Name) : QString();
}

} // namespace

class WindowAccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        catchAccessibleEvents();
        QVERIFY(QAccessible::isActive());
    }

    void cleanup() { discardEvents(); }

    void cleanupTestCase() { QTestAccessibility::cleanup(); }

    // The window offers its controls as a plain window of Qt's would, but the hidden list.
    void hiddenListOutOfTheTree()
    {
        const WindowFixture w;
        w.typeInto("Text1", u"mov"_s);
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(w.form.get());
        QWidget plain;
        QCOMPARE(window->role(), QAccessible::queryAccessibleInterface(&plain)->role());
        QList<QObject *> objects;
        collectTree(window, objects);
        QVERIFY(objects.contains(w.list("List1")));
        QVERIFY(objects.contains(w.textBox("Text1")));
        for (const QObject *object : objects) // an item of a list has no object of its own
            QVERIFY(!within(object, w.list("List2")));
        QCOMPARE(window->childCount(), int(w.form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size()) - 1);
    }

    // Typing, deleting, moving through the result list and the show-all box: the hidden list
    // sends nothing, and every focus event lands on the result list's current instruction.
    void resultListTellsNames()
    {
        const WindowFixture w;
        ListBox *list = w.list("List1");
        const auto check = [&](const char *step) {
            QStringList focused;
            for (QAccessibleEvent *event : QTestAccessibility::events()) {
                // A change of its rows only updates what Qt keeps of the list for screen
                // readers, and is not passed on to them.
                if (event->type() != QAccessible::TableModelChanged)
                    QVERIFY2(!within(event->object(), w.list("List2")), step);
                if (event->type() == QAccessible::Focus && event->object() == list)
                    focused << focusedName(event);
            }
            if (list->currentItem())
                QVERIFY2(!focused.isEmpty() && focused.last() == list->currentItem()->text(), step);
            discardEvents();
        };
        discardEvents();
        w.typeInto("Text1", u"djnz"_s);
        check("typing");
        QCOMPARE(list->currentItem()->text(), u"DJNZ Rn,rel"_s);
        QTest::keyClick(w.textBox("Text1"), Qt::Key_Backspace);
        check("Backspace");
        QTest::keyClick(w.textBox("Text1"), Qt::Key_Down);
        QVERIFY(list->hasFocus());
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home}) {
            QTest::keyClick(list, key);
            check(qPrintable(QKeySequence(key).toString()));
        }
        w.click(w.checkBox("Check2"));
        check("show all");
        w.click(w.checkBox("Check2"));
        check("show all unchecked");
        QCOMPARE(list->currentItem()->text(), u"DJNZ Rn,rel"_s);
    }

    // Each character typed or deleted is told by the box before the window refreshes the result
    // list, which moves the screen reader to its first row; the box's cursor is told last, and
    // brings the screen reader back to the box for the next character.
    void searchBoxTellsLast()
    {
        const WindowFixture w;
        TextBox *box = w.textBox("Text1");
        box->setFocus();
        discardEvents();
        const QList<Qt::Key> keys {Qt::Key_D, Qt::Key_J, Qt::Key_N, Qt::Key_Z, Qt::Key_Backspace, Qt::Key_Backspace,
                                   Qt::Key_Backspace, Qt::Key_Backspace};
        for (const Qt::Key key : keys) {
            QTest::keyClick(box, key);
            QStringList order;
            for (QAccessibleEvent *event : QTestAccessibility::events()) {
                if (event->object() == box && event->type() != QAccessible::TextCaretMoved)
                    order << u"text"_s;
                else if (event->object() == box)
                    order << u"caret"_s;
                else if (event->type() == QAccessible::Focus)
                    order << u"focus"_s;
            }
            const QString step = QKeySequence(key).toString();
            QVERIFY2(order.size() >= 2 && order.first() == u"text"_s && order.last() == u"caret"_s,
                     qPrintable(step + u": "_s + order.join(u' ')));
            discardEvents();
        }
        QVERIFY(box->text().isEmpty());
    }
};

QTEST_MAIN(WindowAccessibilityTest)
#include "tst_window_accessibility.moc"
