// What screen readers hear of the single-line box: for each action, by keys, mouse or code,
// the box sends the same accessibility events as QLineEdit, caught as Qt's own accessibility
// tests catch them (QTestAccessibility).

#include "BothBoxes.h"
#include "CaughtAccessibleEvents.h"
#include "textbox/AccessibleTextPieces.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Calls `reported` whenever the widget reports a change of its text to the window.
void onTextChange(TextBox &box, const std::function<void()> &reported)
{
    QObject::connect(&box, &TextBox::Change, reported);
}

void onTextChange(QLineEdit &lineEdit, const std::function<void()> &reported)
{
    QObject::connect(&lineEdit, &QLineEdit::textChanged, reported);
}

QString described(const QAccessibleEvent *event)
{
    switch (event->type()) {
    case QAccessible::TextCaretMoved:
        return u"caret %1"_s.arg(static_cast<const QAccessibleTextCursorEvent *>(event)->cursorPosition());
    case QAccessible::TextSelectionChanged: {
        const auto *selection = static_cast<const QAccessibleTextSelectionEvent *>(event);
        return u"selection %1 to %2, caret %3"_s.arg(selection->selectionStart())
            .arg(selection->selectionEnd())
            .arg(selection->cursorPosition());
    }
    case QAccessible::TextInserted: {
        const auto *insertion = static_cast<const QAccessibleTextInsertEvent *>(event);
        return u"inserted \"%1\" at %2, caret %3"_s.arg(insertion->textInserted())
            .arg(insertion->changePosition())
            .arg(insertion->cursorPosition());
    }
    case QAccessible::TextRemoved: {
        const auto *removal = static_cast<const QAccessibleTextRemoveEvent *>(event);
        return u"removed \"%1\" at %2, caret %3"_s.arg(removal->textRemoved())
            .arg(removal->changePosition())
            .arg(removal->cursorPosition());
    }
    case QAccessible::TextUpdated: {
        const auto *update = static_cast<const QAccessibleTextUpdateEvent *>(event);
        return u"\"%1\" became \"%2\" at %3, caret %4"_s.arg(update->textRemoved(), update->textInserted())
            .arg(update->changePosition())
            .arg(update->cursorPosition());
    }
    default:
        return u"event %1"_s.arg(int(event->type()), 0, 16);
    }
}

// The events about a widget holding DELAYUS, focused, with a selection from an anchor to the
// cursor, that an action makes it send, and when among them the widget reports the change of its
// text: the window's handlers run then, and what they make other controls send comes between.
template <typename Widget>
QStringList eventsOf(const Action &action, int anchor, int cursor)
{
    Widget widget;
    widget.resize(150, 18);
    widget.setText(u"DELAYUS"_s);
    select(widget, anchor, cursor);
    widget.show();
    widget.activateWindow();
    if (!QTest::qWaitForWindowActive(&widget))
        qFatal("the widget did not become active");
    widget.setFocus();
    discardEvents();
    QList<qsizetype> reports; // how many events had come by each report
    onTextChange(widget, [&reports] { reports << QTestAccessibility::events().size(); });
    action(&widget);
    QStringList events;
    const QList<QAccessibleEvent *> caught = QTestAccessibility::events();
    for (qsizetype i = 0; i <= caught.size(); ++i) {
        events << QStringList(reports.count(i), u"text change reported"_s);
        if (i < caught.size() && caught[i]->object() == &widget)
            events << described(caught[i]);
    }
    discardEvents();
    return events;
}

// The pieces a screen reader asks for around every offset of a widget's text, from before its
// start to past its end and the cursor's (-2): the character, the word and the line before, at
// and after each, with where each starts and ends.
QStringList piecesOf(QWidget *widget)
{
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(widget)->textInterface();
    using Asked = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int *, int *) const;
    const std::pair<const char *, Asked> sides[] {{"before", &QAccessibleTextInterface::textBeforeOffset},
                                                  {"at", &QAccessibleTextInterface::textAtOffset},
                                                  {"after", &QAccessibleTextInterface::textAfterOffset}};
    QStringList pieces;
    for (int offset = -2; offset <= text->characterCount() + 1; ++offset) {
        for (const QAccessible::TextBoundaryType boundary :
             {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::LineBoundary}) {
            // A line edit's lines end at each line feed, which it shows as a blank on its one
            // line; the box's line is the whole text (docs/text-box.md).
            if (boundary == QAccessible::LineBoundary && text->text(0, text->characterCount()).contains(u'\n'))
                continue;
            for (const auto &[side, asked] : sides) {
                // Qt 6.4's line edit never answers for the word at the end of its text (nor before
                // its first word, so the texts here start with one).
                const bool atTheEnd = offset == -1 || offset == text->characterCount();
                if (asked == &QAccessibleTextInterface::textAtOffset && boundary == QAccessible::WordBoundary && atTheEnd)
                    continue;
                int start = -3;
                int end = -3;
                const QString piece = (text->*asked)(offset, boundary, &start, &end);
                pieces << u"%1 %2 %3: \"%4\" from %5 to %6"_s.arg(side).arg(int(boundary)).arg(offset).arg(piece).arg(start).arg(end);
            }
        }
    }
    return pieces;
}

// An edit a screen reader makes through a widget's accessible interface.
using ScreenReaderEdit = std::function<void(QAccessibleEditableTextInterface *)>;

} // namespace

Q_DECLARE_METATYPE(ScreenReaderEdit)

class TextBoxAccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    // Events are sent once a screen reader listens; here QTestAccessibility does.
    void initTestCase()
    {
        catchAccessibleEvents();
        QVERIFY(QAccessible::isActive());
    }

    void cleanupTestCase()
    {
        discardEvents();
        QTestAccessibility::cleanup();
    }

    void sameEventsAsALineEdit_data()
    {
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<Action>("action");
        const QKeyCombination shiftLeft = Qt::ShiftModifier | Qt::Key_Left;
        const QKeyCombination shiftRight = Qt::ShiftModifier | Qt::Key_Right;
        QTest::newRow("typing") << 7 << 7 << keys({Qt::Key_X, Qt::Key_Y});
        QTest::newRow("Backspace") << 7 << 7 << keys({Qt::Key_Backspace});
        QTest::newRow("Delete") << 3 << 3 << keys({Qt::Key_Delete});
        QTest::newRow("Left, Home, End") << 7 << 7 << keys({Qt::Key_Left, Qt::Key_Home, Qt::Key_End});
        QTest::newRow("Shift+Left three times") << 7 << 7 << keys({shiftLeft, shiftLeft, shiftLeft});
        QTest::newRow("Shift+Right back to nothing") << 5 << 5 << keys({shiftRight, shiftLeft});
        QTest::newRow("Shift+Home, Shift+End")
            << 3 << 3 << keys({Qt::ShiftModifier | Qt::Key_Home, Qt::ShiftModifier | Qt::Key_End});
        QTest::newRow("Ctrl+A") << 7 << 7 << keys({Qt::ControlModifier | Qt::Key_A});
        QTest::newRow("typing over a selection") << 0 << 6 << keys({Qt::Key_X});
        QTest::newRow("typing over a selection what follows it") << 1 << 4 << Action([](QWidget *widget) {
            QTest::keyClicks(widget, u"A"_s);
        });
        QTest::newRow("Delete on a selection") << 2 << 5 << keys({Qt::Key_Delete});
        QTest::newRow("End after a selection") << 0 << 7 << keys({Qt::Key_End});
        QTest::newRow("click") << 7 << 7 << drag({30});
        QTest::newRow("drag") << 7 << 7 << drag({10, 40, 50});
        QTest::newRow("Shift+click") << 2 << 2 << Action([](QWidget *widget) {
            QTest::mouseClick(widget, Qt::LeftButton, Qt::ShiftModifier, QPoint(45, 9));
        });
        QTest::newRow("selection set") << 7 << 7 << byCode([](auto &widget) { select(widget, 1, 4); });
        QTest::newRow("selection turned round") << 1 << 4 << byCode([](auto &widget) { select(widget, 4, 1); });
        QTest::newRow("deselected") << 1 << 4 << byCode([](auto &widget) { widget.deselect(); });
        QTest::newRow("cursor placed") << 7 << 7 << byCode([](auto &widget) { widget.setCursorPosition(2); });
        QTest::newRow("all selected") << 7 << 7 << byCode([](auto &widget) { widget.selectAll(); });
        QTest::newRow("cut") << 0 << 7 << byCode([](auto &widget) { widget.cut(); });
        QTest::newRow("inserted") << 3 << 3 << byCode([](auto &widget) { widget.insert(u"AB"_s); });
        QTest::newRow("text set") << 7 << 7 << byCode([](auto &widget) { widget.setText(u"DELAYMS"_s); });
        QTest::newRow("text set empty") << 3 << 3 << byCode([](auto &widget) { widget.setText(QString()); });
        QTest::newRow("text set, emptied and set again") << 7 << 7 << byCode([](auto &widget) {
            widget.setText(QString());
            widget.setText(u"DELAYMS"_s);
        });
        // An input method's events, each a composition (perhaps none), a commit and attributes. A
        // line edit tells of the cursor moved by a commit or a selection before it reports the
        // change, and of a change of the selection after it.
        const auto fromInputMethod = [](QList<std::pair<QString, QString>> events,
                                        QList<QInputMethodEvent::Attribute> attributes = {}) {
            return Action([=](QWidget *widget) {
                for (const auto &[composition, commit] : events) {
                    QInputMethodEvent event(composition, attributes);
                    event.setCommitString(commit);
                    QApplication::sendEvent(widget, &event);
                }
            });
        };
        QTest::newRow("composed and committed") << 7 << 7 << fromInputMethod({{u"yan"_s, {}}, {{}, u"延"_s}});
        QTest::newRow("composed over a selection and committed")
            << 1 << 4 << fromInputMethod({{u"yan"_s, {}}, {{}, u"延"_s}});
        QTest::newRow("committed over a selection") << 1 << 4 << fromInputMethod({{{}, u"延"_s}});
        QTest::newRow("committed, then selected by the input method")
            << 7 << 7 << fromInputMethod({{{}, u"延时"_s}}, {{QInputMethodEvent::Selection, 1, 2, {}}});
    }

    void sameEventsAsALineEdit()
    {
        QFETCH(int, anchor);
        QFETCH(int, cursor);
        QFETCH(Action, action);
        const QStringList lineEdit = eventsOf<QLineEdit>(action, anchor, cursor);
        QVERIFY(!lineEdit.isEmpty());
        QCOMPARE(eventsOf<TextBox>(action, anchor, cursor).join(u"; "_s), lineEdit.join(u"; "_s));
    }

    // An undo or a redo tells what a line edit tells (the caret's moves), and besides the text
    // its own step takes away and puts back, and the selection it puts back, where a line
    // edit tells nothing of them.
    void undoAndRedoTellTheirStep_data()
    {
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QStringList>("events");
        const QKeyCombination undo = Qt::ControlModifier | Qt::Key_Z;
        const QKeyCombination redo = Qt::ControlModifier | Qt::Key_Y;
        const QString reported = u"text change reported"_s;
        QTest::newRow("typing undone after Home")
            << 5 << 5 << keys({Qt::Key_U, Qt::Key_S, Qt::Key_Home, undo})
            << QStringList {u"inserted \"u\" at 5, caret 6"_s, reported, u"caret 6"_s, u"inserted \"s\" at 6, caret 7"_s,
                            reported, u"caret 7"_s, u"caret 0"_s, u"removed \"us\" at 5, caret 5"_s, u"caret 5"_s,
                            reported};
        QTest::newRow("deletion undone and redone")
            << 5 << 5 << keys({Qt::Key_Backspace, Qt::Key_Backspace, undo, redo})
            << QStringList {u"removed \"Y\" at 4, caret 4"_s, reported, u"caret 4"_s, u"removed \"A\" at 3, caret 3"_s,
                            reported, u"caret 3"_s, u"inserted \"AY\" at 3, caret 5"_s, u"caret 5"_s, reported,
                            u"removed \"AY\" at 3, caret 3"_s, u"caret 3"_s, reported};
        QTest::newRow("typing over a selection undone")
            << 1 << 4 << keys({Qt::Key_X, undo})
            << QStringList {u"removed \"ELA\" at 1, caret 1"_s, u"inserted \"x\" at 1, caret 2"_s, reported,
                            u"selection -1 to -1, caret 2"_s, u"caret 2"_s, u"removed \"x\" at 1, caret 1"_s,
                            u"inserted \"ELA\" at 1, caret 4"_s, reported, u"selection 1 to 4, caret 4"_s};
        QTest::newRow("typing over a selection, selecting, undone")
            << 1 << 4 << keys({Qt::Key_X, Qt::ShiftModifier | Qt::Key_Left, undo})
            << QStringList {u"removed \"ELA\" at 1, caret 1"_s, u"inserted \"x\" at 1, caret 2"_s, reported,
                            u"selection -1 to -1, caret 2"_s, u"caret 2"_s, u"selection 1 to 2, caret 1"_s,
                            u"removed \"x\" at 1, caret 1"_s, u"inserted \"ELA\" at 1, caret 4"_s, reported,
                            u"selection 1 to 4, caret 4"_s};
        QTest::newRow("undone and redone by code") << 2 << 2 << byCode([](auto &widget) {
            widget.insert(u"AB"_s);
            widget.undo();
            widget.redo();
        }) << QStringList {u"inserted \"AB\" at 2, caret 4"_s, reported, u"caret 4"_s, u"removed \"AB\" at 2, caret 2"_s,
                           u"caret 2"_s, reported, u"inserted \"AB\" at 2, caret 4"_s, u"caret 4"_s, reported};
    }

    void undoAndRedoTellTheirStep()
    {
        QFETCH(int, anchor);
        QFETCH(int, cursor);
        QFETCH(Action, action);
        const QStringList box = eventsOf<TextBox>(action, anchor, cursor);
        QTEST(box, "events");
        // A line edit's events are among them, in the same order.
        QStringList unmatched = eventsOf<QLineEdit>(action, anchor, cursor);
        for (const QString &event : box) {
            if (!unmatched.isEmpty() && unmatched.first() == event)
                unmatched.removeFirst();
        }
        QCOMPARE(unmatched, QStringList());
    }

    // Screen readers read the character, the word or the line around the cursor or any offset
    // as in a line edit, over a line of any length.
    void piecesAsALineEdit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("an instruction") << u"MOV A,@R0"_s;
        QTest::newRow("blanks and punctuation between words") << u"DJNZ   R7,,LOOP ; x  "_s;
        QTest::newRow("Chinese") << u"DELAY 延时 函数，十毫秒"_s;
        QTest::newRow("pairs and marks") << u"a\U0001F600e\u0301 \U0001F1E8\U0001F1F3b"_s;
        QTest::newRow("line ends and controls") << u"MOV A,#0\r\nDJNZ \n\u0301R7\t\u0001\u0301,$"_s;
        QTest::newRow("one character") << u"x"_s;
        QTest::newRow("empty") << QString();
    }

    void piecesAsALineEdit()
    {
        QFETCH(QString, text);
        TextBox box;
        box.setText(text);
        box.setCursorPosition(text.size() / 2);
        QLineEdit lineEdit(text);
        lineEdit.setCursorPosition(text.size() / 2);
        QCOMPARE(piecesOf(&box), piecesOf(&lineEdit));
    }

    // On a long line the pieces near an offset are those of a line edit, but for a word longer
    // than the box looks for, which is cut where it stops looking.
    void piecesOfALongLine()
    {
        const QString text = u"DJNZ R7,LOOP "_s.repeated(2000) + u"x"_s.repeated(3 * WordReach);
        TextBox box;
        box.setText(text);
        QLineEdit lineEdit(text);
        QAccessibleTextInterface *boxText = QAccessible::queryAccessibleInterface(&box)->textInterface();
        QAccessibleTextInterface *lineEditText = QAccessible::queryAccessibleInterface(&lineEdit)->textInterface();
        for (const int offset : {0, 13 * 1000 + 5, 13 * 1999 + 2}) {
            for (const QAccessible::TextBoundaryType boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary}) {
                int boxStart = 0, boxEnd = 0, start = 0, end = 0;
                QCOMPARE(boxText->textAtOffset(offset, boundary, &boxStart, &boxEnd),
                         lineEditText->textAtOffset(offset, boundary, &start, &end));
                QCOMPARE(std::pair(boxStart, boxEnd), std::pair(start, end));
                QCOMPARE(boxText->textBeforeOffset(offset, boundary, &boxStart, &boxEnd),
                         lineEditText->textBeforeOffset(offset, boundary, &start, &end));
                QCOMPARE(std::pair(boxStart, boxEnd), std::pair(start, end));
                QCOMPARE(boxText->textAfterOffset(offset, boundary, &boxStart, &boxEnd),
                         lineEditText->textAfterOffset(offset, boundary, &start, &end));
                QCOMPARE(std::pair(boxStart, boxEnd), std::pair(start, end));
            }
        }
        const int inTheWord = 13 * 2000 + int(WordReach) + 10;
        int start = 0, end = 0;
        const QString word = boxText->textAtOffset(inTheWord, QAccessible::WordBoundary, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(inTheWord - int(WordReach), inTheWord + int(WordReach)));
        QCOMPARE(word, u"x"_s.repeated(2 * WordReach));
        QCOMPARE(boxText->textAtOffset(inTheWord, QAccessible::LineBoundary, &start, &end), text);
        QCOMPARE(std::pair(start, end), std::pair(0, int(text.size())));
        QCOMPARE(boxText->textAtOffset(-1, QAccessible::WordBoundary, &start, &end), QString());
        QCOMPARE(std::pair(start, end), std::pair(-1, -1));
    }

    // A screen reader's edit of DELAYUS with ELA selected. One whose range lies outside the text
    // or ends before it starts leaves the text, the selection and the undo history alone, as a
    // line edit leaves the text; one that runs past the end stops there. Where a line edit counts
    // a negative offset from the end, pads an insertion past the end with blanks or replaces up
    // to the end for a range ending before its start, the box changes nothing or puts the text at
    // the end.
    void screenReaderEditsOutsideTheText_data()
    {
        QTest::addColumn<ScreenReaderEdit>("edit");
        QTest::addColumn<QString>("textAfter");
        QTest::addColumn<bool>("asALineEdit");
        const auto deletion = [](int start, int end) {
            return ScreenReaderEdit([=](QAccessibleEditableTextInterface *edited) { edited->deleteText(start, end); });
        };
        const auto insertion = [](int at) {
            return ScreenReaderEdit([=](QAccessibleEditableTextInterface *edited) { edited->insertText(at, u"x"_s); });
        };
        const auto replacement = [](int start, int end) {
            return ScreenReaderEdit(
                [=](QAccessibleEditableTextInterface *edited) { edited->replaceText(start, end, u"x"_s); });
        };
        const QString unchanged = u"DELAYUS"_s;
        QTest::newRow("deletion past the end") << deletion(40, 45) << unchanged << true;
        QTest::newRow("deletion of nothing at the end") << deletion(7, 9) << unchanged << true;
        QTest::newRow("deletion ending before its start") << deletion(5, -1) << unchanged << true;
        QTest::newRow("deletion from before the start") << deletion(-3, 2) << unchanged << false;
        QTest::newRow("deletion running past the end") << deletion(5, 40) << u"DELAY"_s << true;
        QTest::newRow("insertion before the start") << insertion(-1) << unchanged << true;
        QTest::newRow("insertion past the end") << insertion(99) << u"DELAYUSx"_s << false;
        QTest::newRow("insertion at the end") << insertion(7) << u"DELAYUSx"_s << true;
        QTest::newRow("replacement past the end") << replacement(40, 45) << unchanged << true;
        QTest::newRow("replacement ending before its start") << replacement(5, -1) << unchanged << false;
        QTest::newRow("replacement running past the end") << replacement(5, 40) << u"DELAYx"_s << true;
        QTest::newRow("replacement inside") << replacement(0, 2) << u"xLAYUS"_s << true;
    }

    void screenReaderEditsOutsideTheText()
    {
        QFETCH(ScreenReaderEdit, edit);
        QFETCH(QString, textAfter);
        TextBox box;
        box.setText(u"DELAYUS"_s);
        box.setSelection(1, 3);
        int changes = 0;
        onTextChange(box, [&changes] { ++changes; });
        edit(QAccessible::queryAccessibleInterface(&box)->editableTextInterface());
        QCOMPARE(box.text(), textAfter);
        QCOMPARE(changes, textAfter == u"DELAYUS"_s ? 0 : 1);
        if (changes == 0) {
            QCOMPARE(box.selectedText(), u"ELA"_s);
            QCOMPARE(box.cursorPosition(), 4);
            box.undo();
            QCOMPARE(box.text(), u"DELAYUS"_s);
            QCOMPARE(box.selectedText(), u"ELA"_s);
        } else {
            box.undo();
            QCOMPARE(box.text(), u"DELAYUS"_s);
        }
        QLineEdit lineEdit(u"DELAYUS"_s);
        lineEdit.setSelection(1, 3);
        edit(QAccessible::queryAccessibleInterface(&lineEdit)->editableTextInterface());
        QFETCH(bool, asALineEdit);
        QCOMPARE(lineEdit.text() == textAfter, asALineEdit);
        discardEvents();
    }
};

QTEST_MAIN(TextBoxAccessibilityTest)
#include "tst_text_box_accessibility.moc"
