// The single-line box against QLineEdit on the cases Qt's own QLineEdit test checks, where
// they apply to what the box offers: each row takes the same steps on a TextBox and on a
// QLineEdit, each in a window of its own with the focus, and compares what comes of them:
// the text, the cursor, the selection, the clipboard and X11's primary selection, how often
// the text changed, and how often a window shortcut fired.
//
// Which keys do what is the platform theme's key scheme: offscreen it is Windows', under
// xcb without a desktop X11's, with XDG_CURRENT_DESKTOP=GNOME GNOME's. The suite runs under
// each (tests/CMakeLists.txt), and TESSOVAR_TEST_KEY_SCHEME names the scheme a run expects.
//
// The box differs on purpose where its words stop at the punctuation of code, and where it
// runs a line left to right that a line edit runs right to left: no row here takes either.

#include "BothBoxes.h"

#include <QAccessible>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <QVBoxLayout>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformtheme.h>

#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each row is a list of Actions, functions that take the widget under test, which outcome() runs
// in order on a fresh TextBox and on a fresh QLineEdit, turning what is left into one string for
// the test to compare. The line edit sets the expected result, so rows name only steps and no
// expected text. An Action returns nothing and sees only the widget, so steps leave records in
// properties of its window: "fired" counts shortcuts, and "noted" holds states taken between
// steps. The clipboards belong to the whole process, so outcome() refills them before it builds
// its window.
constexpr Qt::KeyboardModifiers none = Qt::NoModifier;
constexpr Qt::KeyboardModifier shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifier ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifier alt = Qt::AltModifier;

// Shared by the boxes outcome() builds and the probe in pointIn(), so that the left edge the probe
// measures is that of a box as wide as the tested one.
constexpr int boxWidth = 200;

QClipboard *clipboard()
{
    return QGuiApplication::clipboard();
}

// The text is captured by value, since the step runs long after the data function that built the
// row has returned. The same holds for the other functions here that make an Action. `auto` lets
// one lambda serve both widget types.
Action setText(const QString &text)
{
    return byCode([text](auto &widget) { widget.setText(text); });
}

// keyClicks presses and releases a key for each character, so a widget gets "US" as two inputs.
// The undo rows depend on that: they show which inputs a widget joins into one step.
Action typed(const QString &text)
{
    return [text](QWidget *widget) { QTest::keyClicks(widget, text); };
}

// A key with the text it types, as a keyboard sends it.
Action typedKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    // Building the event by hand lets a row pair a key and modifiers with a text of its choice,
    // such as Ctrl with "+", or a key with no text. sendEvent hands it straight to the widget, so
    // the window's shortcuts are not tried first.
    return [=](QWidget *widget) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(widget, &release);
    };
}

Action clipboardHolds(const QString &text, QClipboard::Mode mode = QClipboard::Clipboard)
{
    return [=](QWidget *) {
        // Without a primary selection on the platform, a step for that mode does nothing. The row
        // still runs there, and both widgets then meet the same clipboards.
        if (mode == QClipboard::Clipboard || clipboard()->supportsSelection())
            clipboard()->setText(text, mode);
    };
}

// Where a point fraction of the way across the character at position stands in the box's
// text, on a short text drawn from the left edge: both widgets draw it alike.
QPoint pointIn(QWidget *widget, qsizetype position, double fraction)
{
    widget->repaint(); // where a line edit scrolls
    const auto *box = qobject_cast<const TextBox *>(widget);
    const QString text = box ? box->text() : static_cast<const QLineEdit *>(widget)->text();
    const QFontMetricsF metrics(widget->font());
    // Measured once, on the first call, from a box that is never shown, and then used for line
    // edits as well. This holds only while both widgets start their text at the same place and a
    // row's text is short enough not to scroll.
    static const int textLeft = [] {
        TextBox probe;
        probe.resize(boxWidth, 18);
        probe.setText(u"x"_s);
        return probe.characterRect(0).left();
    }();
    // The width of the text before the character is added to part of the character's own width.
    // For position 6 and fraction 0.3 in "quick brown fox" that is the width of "quick " plus
    // three tenths of the b.
    const qreal before = metrics.horizontalAdvance(text.left(position));
    // A position equal to the length has no character to go across, so the fraction is ignored and
    // the point lies right at the end of the text.
    const qreal across = position < text.size() ? metrics.horizontalAdvance(text.mid(position, 1)) * fraction : 0;
    return QPoint(qRound(textLeft + before + across), widget->height() / 2);
}

Action click(qsizetype position, double fraction = 0.5, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = {})
{
    // The point is worked out when the step runs, not when the row is built, because the text it
    // is measured on is set by an earlier step. The fraction chooses the side of a character: 0.3
    // is nearer the position before it, 0.8 nearer the one after.
    return [=](QWidget *widget) { QTest::mouseClick(widget, button, modifiers, pointIn(widget, position, fraction)); };
}

Action doubleClick(qsizetype position, double fraction)
{
    return [=](QWidget *widget) {
        // Taken once for both clicks, so that they land on the same pixel whatever the first one
        // does to the cursor or the selection.
        const QPoint point = pointIn(widget, position, fraction);
        QTest::mouseClick(widget, Qt::LeftButton, {}, point);
        QTest::mouseDClick(widget, Qt::LeftButton, {}, point);
    };
}

// Presses at a character and drags to another, then down or up by `down` pixels.
Action dragFrom(qsizetype from, qsizetype to, int down)
{
    return [=](QWidget *widget) {
        const QPoint start = pointIn(widget, from, 0.5);
        const QPoint end = pointIn(widget, to, 0.5);
        // The vertical part comes as a move of its own after the horizontal one, so the selection
        // first reaches `to`. With `down` 0 the last two points are the same.
        dragThrough(widget, {start, end, end + QPoint(0, down)});
    };
}

QWidget *neighbourOf(QWidget *widget)
{
    // Looked up by name and not by type alone: when the widget under test is itself a QLineEdit,
    // the window holds two of them. The name is set in outcome(), so this works only in a window
    // built there.
    return widget->window()->findChild<QLineEdit *>(u"neighbour"_s);
}

Action focusTo(bool neighbour, Qt::FocusReason reason)
{
    // The reason is passed on because the rows compare what differs by it: arriving with Tab, with
    // Backtab or by a mouse click, and leaving with Tab.
    return [=](QWidget *widget) { (neighbour ? neighbourOf(widget) : widget)->setFocus(reason); };
}

void activate(QWidget *window)
{
    // Keyboard focus needs an active window. This helper runs inside steps, where QVERIFY would
    // return from the helper alone and let the row go on, so a window that does not become active
    // ends the whole run.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qFatal("a window did not become active");
}

// Another window comes to the front, then the box's window again; what is put off until the
// activation is done runs.
Action leaveWindowAndComeBack()
{
    return [](QWidget *widget) {
        QWidget other;
        other.resize(100, 40);
        other.show();
        activate(&other);
        activate(widget->window());
        // Runs while `other` still exists, since that window is destroyed only when the lambda
        // returns. The work put off is thus done with the box's window active and before the next
        // step.
        QCoreApplication::processEvents();
    };
}

// A shortcut of the window on a key, which counts how often it fires.
Action windowShortcut(const QKeySequence &key)
{
    return [key](QWidget *widget) {
        QWidget *window = widget->window();
        // The window owns the shortcut, so it goes when outcome() ends and cannot fire in the next
        // run. The step must come before the key it is to catch.
        auto *shortcut = new QShortcut(key, window);
        // A property that was never set reads as 0, so the first firing stores 1, and a window
        // without a shortcut is described as fired 0 times.
        QObject::connect(shortcut, &QShortcut::activated, window,
                         [window] { window->setProperty("fired", window->property("fired").toInt() + 1); });
    };
}

// An input method's event: a composition (perhaps none), a commit with its range, and
// attributes such as a selection.
Action fromInputMethod(const QString &preedit, const QString &commit = {}, int start = 0, int length = 0,
                       const QList<QInputMethodEvent::Attribute> &attributes = {})
{
    // The commit's start counts from the cursor, and its length is what it replaces. With the
    // cursor at 7 in "DELAYus", -3 and 0 insert before "Yus", while -2 and 2 replace "us". The
    // defaults replace nothing, and an empty commit with a length only deletes.
    return [=](QWidget *widget) {
        QInputMethodEvent event(preedit, attributes);
        event.setCommitString(commit, start, length);
        QApplication::sendEvent(widget, &event);
    };
}

QInputMethodEvent::Attribute selecting(int start, int length)
{
    // The start counts from the beginning of the text, unlike a commit's, which counts from the
    // cursor: selecting(6, 5) on "hello world" covers "world". A negative length runs back from
    // the start.
    return {QInputMethodEvent::Selection, start, length, {}};
}

// These call the widget's own undo() and redo(), so rows built on them do not depend on which keys
// the scheme binds to undo and redo.
const Action undone = byCode([](auto &widget) { widget.undo(); });
const Action redone = byCode([](auto &widget) { widget.redo(); });

// Declared ahead of its definition because the lambda in `noted` is no template: the name must be
// known where the lambda is written.
template <typename Box>
QString describe(const Box &box, int changes);

// Notes what the widget holds now, and what it tells an input method of it, for the outcome.
const Action noted = [](QWidget *widget) {
    const auto *box = qobject_cast<const TextBox *>(widget);
    // The counter of changes is a local of outcome() that a step cannot reach, so a noted line
    // says 0 changes for both widgets. The true count stands only in the last line of an outcome.
    QString now = box ? describe(*box, 0) : describe(*static_cast<const QLineEdit *>(widget), 0);
    for (const Qt::InputMethodQuery query : {Qt::ImCursorPosition, Qt::ImAbsolutePosition, Qt::ImAnchorPosition,
                                             Qt::ImSurroundingText, Qt::ImTextBeforeCursor, Qt::ImTextAfterCursor,
                                             Qt::ImCurrentSelection})
        now += u" | "_s + widget->inputMethodQuery(query).toString();
    QWidget *window = widget->window();
    // Reads the list, adds one entry and stores it again, as a property holds a value and not a
    // reference. Entries therefore stand in the order of the steps.
    window->setProperty("noted", window->property("noted").toStringList() << now);
};

// Steps from a text with a selection, the state noted after each.
QList<Action> noting(const QString &text, int anchor, int cursor, const QList<Action> &actions)
{
    // The two steps that set the scene are not noted, and each action after them is, so five
    // actions give twelve steps and five noted lines. An action made of several keys is noted
    // once, after its last key; a row that needs the state in between must split it.
    QList<Action> steps {setText(text), byCode([=](auto &widget) { select(widget, anchor, cursor); })};
    for (const Action &action : actions)
        steps << action << noted;
    return steps;
}

// One string holds all that is compared, so a failure prints the whole state of both widgets. The
// direction of a selection shows only in the cursor: "quick" selected backwards in the fox text
// reads selection 4 to 9 with cursor 4, and forwards the same with cursor 9.
template <typename Box>
QString describe(const Box &box, int changes)
{
    // A platform without a primary selection gets a dash, which cannot be mistaken for an empty
    // selection.
    const QString primary = clipboard()->supportsSelection() ? clipboard()->text(QClipboard::Selection) : u"-"_s;
    return u"text \"%1\", cursor %2, selection %3 to %4 \"%5\", clipboard \"%6\", primary \"%7\", %8 changes, "
           "shortcut fired %9 times"_s.arg(box.text())
        .arg(box.cursorPosition())
        .arg(box.selectionStart())
        .arg(box.selectionEnd())
        .arg(box.selectedText(), clipboard()->text(), primary)
        .arg(changes)
        .arg(box.window()->property("fired").toInt());
}

// The two overloads let outcome() count changes with one call, though the signals of the two
// classes have different names.
void connectChanges(TextBox *box, int &changes)
{
    QObject::connect(box, &TextBox::Change, [&changes] { ++changes; });
}

void connectChanges(QLineEdit *lineEdit, int &changes)
{
    QObject::connect(lineEdit, &QLineEdit::textChanged, [&changes] { ++changes; });
}

// What the steps make of a widget of this kind, empty and with the focus in a window of its
// own beside another line edit, the clipboards holding texts of their own.
template <typename Box>
QString outcome(const QList<Action> &steps)
{
    // Without this the second widget would start with whatever the first had cut or copied. The
    // two known texts also show when a step that should leave a clipboard alone has written to it.
    clipboard()->setText(u"clipboard"_s);
    if (clipboard()->supportsSelection())
        clipboard()->setText(u"primary"_s, QClipboard::Selection);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new Box;
    box->setFixedWidth(boxWidth);
    auto *neighbour = new QLineEdit;
    neighbour->setObjectName(u"neighbour"_s);
    // Adding the widgets to the layout makes them children of the window, which deletes them when
    // it goes out of scope. The box comes before its neighbour, so Tab leads from one to the
    // other.
    layout->addWidget(box);
    layout->addWidget(neighbour);
    int changes = 0;
    // Connected before any step, so the text a row starts with counts as a change too.
    connectChanges(box, changes);
    window.show();
    activate(&window);
    // The window must be active by now, or the focus would not take effect. The reason is a
    // neutral one, because arriving with Tab is what some rows test by themselves.
    box->setFocus(Qt::OtherFocusReason);
    for (const Action &step : steps)
        step(box);
    // Lets work that a widget has put off, or posted to itself, finish before the last description
    // is taken.
    QCoreApplication::processEvents();
    // A row without noted steps gives a single line, the state at the end. Otherwise the noted
    // lines come first and the end state is the last line.
    return (window.property("noted").toStringList() << describe(*box, changes)).join(u'\n');
}

// The parameter's type turns a braced list into the QList<Action> that the "steps" column expects,
// which the data stream's operator could not do by itself. The column must exist before the first
// call.
void row(const char *name, const QList<Action> &steps)
{
    QTest::newRow(name) << steps;
}

} // namespace

// Qt Test runs the slots in the order they are declared, so the key scheme is checked ahead of the
// rows. A mismatch there fails its own test, and the rows still run.
class TextBoxAsLineEditTest : public QObject
{
    Q_OBJECT

private slots:
    // The run has the key scheme it was started for, or its rows compare nothing new.
    void keyScheme()
    {
        const QByteArray expected = qgetenv("TESSOVAR_TEST_KEY_SCHEME");
        // An unset variable and an empty one both skip the check, so the test can also be started
        // by hand without naming a scheme.
        if (expected.isEmpty())
            QSKIP("TESSOVAR_TEST_KEY_SCHEME names no scheme");
        const int scheme = QGuiApplicationPrivate::platformTheme()->themeHint(QPlatformTheme::KeyboardScheme).toInt();
        const QMap<QByteArray, int> schemes {{"windows", QPlatformTheme::WindowsKeyboardScheme},
                                             {"x11", QPlatformTheme::X11KeyboardScheme},
                                             {"gnome", QPlatformTheme::GnomeKeyboardScheme}};
        // A name not in the map gives -1, which no scheme has, so a misspelt variable fails. The
        // usual default of 0 would not do: it is the value of Windows' scheme.
        QCOMPARE(scheme, schemes.value(expected, -1));
    }

    void sameAsALineEdit_data()
    {
        QTest::addColumn<QList<Action>>("steps");
        const QString fox = u"The quick brown fox jumps over the lazy dog"_s;

        // Typing, and the keys that type or do not (upperAndLowercase, charWithAltOrCtrlModifier).
        row("typing letters, digits and punctuation", {typed(u"aAzZ`1234567890-=~!@#$%^&*()_+[]{}\\|;:'\",.<>/?"_s)});
        row("plus", {typedKey(Qt::Key_Plus, none, u"+"_s)});
        row("plus from the keypad", {typedKey(Qt::Key_Plus, Qt::KeypadModifier, u"+"_s)});
        row("Ctrl and plus", {typedKey(Qt::Key_Plus, ctrl, u"+"_s)});
        row("Ctrl and plus from the keypad", {typedKey(Qt::Key_Plus, ctrl | Qt::KeypadModifier, u"+"_s)});
        row("Alt and plus", {typedKey(Qt::Key_Plus, alt, u"+"_s)});
        // Windows reports AltGr as Ctrl and Alt together, so a key that carries a text with both
        // held is ordinary typing, whereas Ctrl without Alt is commonly a command.
        row("AltGr and at", {typedKey(Qt::Key_At, ctrl | alt, u"@"_s)});
        row("Return and Escape type nothing", {setText(u"DJNZ"_s), keys({Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})});

        // Text and cursor set by code (text, setText, clear, cursorPosition, insert).
        row("text set", {setText(u"MOV A,#0FFH"_s)});
        // Text and cursor are the same after one call or two, so only the count of changes can
        // tell that the second call reported nothing.
        row("the same text again changes nothing", {setText(u"DELAY"_s), setText(u"DELAY"_s)});
        // Clearing is an edit that undo can take back, whereas setting a text starts the history
        // afresh.
        row("cleared, then undone", {setText(u"DELAY"_s), byCode([](auto &w) { w.clear(); }), keys({ctrl | Qt::Key_Z})});
        row("cursor placed", {setText(fox), byCode([](auto &w) { w.setCursorPosition(9); })});
        row("cursor placed before the start", {setText(fox), byCode([](auto &w) { w.setCursorPosition(-3); })});
        // The cursor goes to 2 first because setting the text leaves it at the end, 5. From there
        // a jump to 99 that stops at the end could not be told from one that does nothing.
        row("cursor placed past the end", {setText(u"DELAY"_s), byCode([](auto &w) { w.setCursorPosition(2); }),
                                           byCode([](auto &w) { w.setCursorPosition(99); })});
        row("inserted at the cursor", {setText(u"DELAY"_s), byCode([](auto &w) { w.setCursorPosition(3); }),
                                       byCode([](auto &w) { w.insert(u"US"_s); })});
        row("inserted over a selection", {setText(u"DELAYUS"_s), byCode([](auto &w) { select(w, 5, 7); }),
                                          byCode([](auto &w) { w.insert(u"MS"_s); })});

        // Selections set by code (setSelection, selectAndCursorPosition, QTBUG16850_setSelection,
        // selectedText, deleteSelectedText).
        row("selected from a start, a length on", {setText(fox), byCode([](auto &w) { w.setSelection(5, 3); })});
        // The length runs back from the start: 5 and -3 cover 2 to 5 and leave the cursor at 2,
        // while 5 and 3 in the row above cover 5 to 8 and leave it at 8.
        row("selected from a start, a length back", {setText(fox), byCode([](auto &w) { w.setSelection(5, -3); })});
        row("selected forwards", {setText(fox), byCode([](auto &w) { select(w, 4, 9); })});
        row("selected backwards", {setText(fox), byCode([](auto &w) { select(w, 9, 4); })});
        row("selected past the end", {setText(u"12345"_s), byCode([](auto &w) { select(w, 2, 99); })});
        row("selected back past the start", {setText(u"12345"_s), byCode([](auto &w) { select(w, 3, -4); })});
        // The earlier selection from 1 to 3 makes the two possible answers to a bad start differ:
        // leaving things as they were keeps it, and clearing the selection loses it.
        row("selected from before the start", {setText(u"12345"_s), byCode([](auto &w) { select(w, 1, 3); }),
                                               byCode([](auto &w) { select(w, -1, 2); })});
        row("selected from past the end", {setText(u"12345"_s), byCode([](auto &w) { select(w, 6, 2); })});
        row("selected, then nothing selected", {setText(u"12345"_s), byCode([](auto &w) { select(w, 1, 3); }),
                                                byCode([](auto &w) { select(w, 4, 4); })});
        row("nothing selected", {setText(u"12345"_s), byCode([](auto &w) { w.setCursorPosition(2); })});
        row("all selected", {setText(fox), byCode([](auto &w) { w.selectAll(); })});
        row("deselected", {setText(fox), byCode([](auto &w) { w.selectAll(); }), byCode([](auto &w) { w.deselect(); })});
        // Inserting an empty text still replaces the selection. Here 4 to 10 is "quick " with its
        // blank, which leaves "The brown fox" and the rest.
        row("selection removed by inserting nothing", {setText(fox), byCode([](auto &w) { select(w, 4, 10); }),
                                  byCode([](auto &w) { w.insert(QString()); })});
        row("selection deleted with Delete", {setText(fox), byCode([](auto &w) { select(w, 10, 4); }), keys({Qt::Key_Delete})});
        row("selection deleted with Backspace", {setText(fox), byCode([](auto &w) { select(w, 4, 10); }),
                                                 keys({Qt::Key_Backspace})});
        row("typing over a selection", {setText(fox), byCode([](auto &w) { select(w, 4, 9); }), typed(u"slow"_s)});

        // The cursor keys (cursorPosition, cursorPositionChanged, leftKeyOnSelectedText).
        row("Left, Right, Home, End", {setText(fox), keys({Qt::Key_Left, Qt::Key_Left, Qt::Key_Home, Qt::Key_Right,
                                                           Qt::Key_Right, Qt::Key_End, Qt::Key_Left})});
        row("Ctrl+Left and Ctrl+Right over words", {setText(fox), keys({ctrl | Qt::Key_Left, ctrl | Qt::Key_Left,
                                                                        ctrl | Qt::Key_Left, ctrl | Qt::Key_Right})});
        row("Ctrl+Shift+Left selects words", {setText(fox), keys({ctrl | shift | Qt::Key_Left, ctrl | shift | Qt::Key_Left})});
        row("Shift+Home, Shift+End", {setText(fox), keys({Qt::Key_Left, shift | Qt::Key_Home, shift | Qt::Key_End})});
        // In this row and the three after it the cursor stands at one end of the selection or the
        // other, which tells two behaviours apart. Here 2 to 4 is selected with the cursor at 2: a
        // step from the cursor leads to 1, while going to the start of the selection leads to 2.
        row("Left on a selection made backwards", {setText(u"0123"_s), keys({shift | Qt::Key_Left, shift | Qt::Key_Left,
                                                                              Qt::Key_Left})});
        row("Left on a selection made forwards", {setText(u"0123"_s), keys({Qt::Key_Home, shift | Qt::Key_Right,
                                                                             shift | Qt::Key_Right, Qt::Key_Left})});
        row("Right on a selection made backwards", {setText(u"0123"_s), keys({shift | Qt::Key_Left, shift | Qt::Key_Left,
                                                                               Qt::Key_Right})});
        row("Right on a selection made forwards", {setText(u"0123"_s), keys({Qt::Key_Home, shift | Qt::Key_Right,
                                                                              Qt::Key_Right})});
        row("Left on all selected", {setText(u"0123"_s), keys({ctrl | Qt::Key_A, Qt::Key_Left})});
        // The cursor is already at 4, the end of the text, so it has nowhere to go and the key can
        // only affect the selection.
        row("Right at the end of a selection that ends the text",
            {setText(u"0123"_s), byCode([](auto &w) { select(w, 1, 4); }), keys({Qt::Key_Right})});
        row("Ctrl+Home and Ctrl+End", {setText(fox), keys({ctrl | Qt::Key_Home, Qt::Key_Left, ctrl | Qt::Key_End})});
        row("the keypad's Home, End and Left", {setText(fox), keys({Qt::KeypadModifier | Qt::Key_Home,
                                                                     Qt::KeypadModifier | Qt::ShiftModifier | Qt::Key_End,
                                                                     Qt::KeypadModifier | Qt::Key_Left})});
        row("Tab leaves the box", {setText(fox), byCode([](auto &w) { select(w, 2, 5); }), keys({Qt::Key_Tab})});
        row("Up and Down", {setText(fox), keys({Qt::Key_Left, Qt::Key_Up, Qt::Key_Down})});
        // Each flag is two regional indicators of two UTF-16 units each, so the text is 161 units
        // long with the mark. Nothing in an indicator says whether it opens or closes a flag; the
        // pairs follow only from where the run starts, far back from the cursor.
        row("Left from after 40 flags and a combining mark",
            {setText(u"\U0001F1E8\U0001F1F3"_s.repeated(40) + u"\u0301"_s), keys({Qt::Key_Left, Qt::Key_Left})});

        // Deleting, with the keys of the platform's scheme.
        row("Backspace and Delete", {setText(u"DELAYUS"_s), keys({Qt::Key_Backspace, Qt::Key_Home, Qt::Key_Delete})});
        row("Shift+Backspace", {setText(u"DELAYUS"_s), keys({shift | Qt::Key_Backspace})});
        // Windows' scheme has Alt+Backspace as a second key for undo. This row has no typed step
        // to take back, and the next one does.
        row("Alt+Backspace", {setText(u"DELAYUS"_s), keys({Qt::Key_Left, alt | Qt::Key_Backspace})});
        row("Alt+Backspace after typing", {setText(u"DELAY"_s), typed(u"US"_s), keys({alt | Qt::Key_Backspace})});
        row("Ctrl+Backspace", {setText(fox), keys({ctrl | Qt::Key_Backspace})});
        row("Ctrl+Delete", {setText(fox), keys({Qt::Key_Home, ctrl | Qt::Key_Delete})});
        row("Ctrl+Backspace at the start", {setText(fox), keys({Qt::Key_Home, ctrl | Qt::Key_Backspace})});
        row("Ctrl+Shift+Backspace at the start", {setText(fox), keys({Qt::Key_Home, ctrl | shift | Qt::Key_Backspace})});
        row("Ctrl+Delete at the end", {setText(fox), keys({ctrl | Qt::Key_Delete})});
        row("Ctrl+Backspace on a selection", {setText(fox), byCode([](auto &w) { select(w, 4, 15); }),
                                              keys({ctrl | Qt::Key_Backspace})});
        row("Ctrl+Delete on a selection", {setText(fox), byCode([](auto &w) { select(w, 4, 15); }),
                                           keys({ctrl | Qt::Key_Delete})});
        row("Ctrl+Delete on a selection made backwards", {setText(fox), byCode([](auto &w) { select(w, 15, 4); }),
                                                          keys({ctrl | Qt::Key_Delete})});
        row("Ctrl+Shift+Backspace", {setText(fox), keys({ctrl | shift | Qt::Key_Backspace})});
        row("Ctrl+Shift+Backspace on a selection", {setText(fox), byCode([](auto &w) { select(w, 4, 15); }),
                                                    keys({ctrl | shift | Qt::Key_Backspace})});
        // For the keys that cut off part of the line, the clipboard in the outcome matters as much
        // as the text: it shows whether the removed part was copied as well.
        row("Ctrl+K", {setText(fox), byCode([](auto &w) { w.setCursorPosition(10); }), keys({ctrl | Qt::Key_K})});
        row("Ctrl+K over a selection", {setText(fox), byCode([](auto &w) { select(w, 4, 15); }), keys({ctrl | Qt::Key_K})});
        row("Ctrl+K, then undone", {setText(fox), byCode([](auto &w) { w.setCursorPosition(10); }),
                                    keys({ctrl | Qt::Key_K, ctrl | Qt::Key_Z})});
        row("Ctrl+U", {setText(fox), byCode([](auto &w) { w.setCursorPosition(10); }), keys({ctrl | Qt::Key_U})});
        row("Ctrl+D", {setText(fox), keys({Qt::Key_Home, ctrl | Qt::Key_D})});
        row("Ctrl+E", {setText(fox), keys({Qt::Key_Home, ctrl | Qt::Key_E})});
        // All is selected first, so that a scheme in which this key drops the selection has one to
        // drop.
        row("Ctrl+Shift+A", {setText(fox), keys({ctrl | Qt::Key_A, ctrl | shift | Qt::Key_A})});

        // The clipboard (cut, cutWithoutSelection, QTBUG5786_undoPaste) and the primary selection.
        row("cut with Ctrl+X, pasted with Ctrl+V", {setText(fox), byCode([](auto &w) { select(w, 0, 4); }),
                                                    keys({ctrl | Qt::Key_X, Qt::Key_End, ctrl | Qt::Key_V})});
        row("cut with Shift+Delete, pasted with Shift+Insert",
            {setText(fox), byCode([](auto &w) { select(w, 4, 10); }), keys({shift | Qt::Key_Delete, Qt::Key_Home,
                                                                            shift | Qt::Key_Insert})});
        row("copied with Ctrl+Insert", {setText(fox), byCode([](auto &w) { select(w, 4, 9); }), keys({ctrl | Qt::Key_Insert})});
        row("copied with Ctrl+C", {setText(fox), byCode([](auto &w) { select(w, 9, 4); }), keys({ctrl | Qt::Key_C})});
        // The clipboard holds the word outcome() put there. If a cut of nothing overwrote it with
        // an empty text, the description would show it.
        row("cut with nothing selected", {setText(fox), keys({ctrl | Qt::Key_X})});
        row("copied with nothing selected", {setText(fox), keys({ctrl | Qt::Key_C})});
        row("cut by code", {setText(fox), byCode([](auto &w) { select(w, 4, 9); }), byCode([](auto &w) { w.cut(); })});
        // Each paste is a step of its own: "R7R7R7" undone twice is "R7". If pastes were joined as
        // typed characters are, the first undo would remove them all.
        row("pasted three times, undone twice",
            {clipboardHolds(u"R7"_s), keys({ctrl | Qt::Key_V, ctrl | Qt::Key_V, ctrl | Qt::Key_V, ctrl | Qt::Key_Z,
                                             ctrl | Qt::Key_Z})});
        row("pasting nothing over a selection", {setText(fox), clipboardHolds(QString()), byCode([](auto &w) { select(w, 0, 4); }),
                                                 keys({ctrl | Qt::Key_V})});
        // The two clipboards hold different texts, so the outcome tells which one the key pasted,
        // if it pasted at all: "DJNZR7" or "DJNZ@R0".
        row("Ctrl+Shift+Insert", {setText(u"DJNZ"_s), clipboardHolds(u"R7"_s), clipboardHolds(u"@R0"_s, QClipboard::Selection),
                                  keys({ctrl | shift | Qt::Key_Insert})});
        const Action selectAll = keys({ctrl | Qt::Key_A});
        const Action end = keys({Qt::Key_End});
        row("the Copy, Paste and Cut keys", {setText(u"DJNZ"_s), selectAll, typedKey(Qt::Key_Copy, none, {}), end,
                                             typedKey(Qt::Key_Paste, none, {}), selectAll, typedKey(Qt::Key_Cut, none, {})});
        // X11's scheme has F16 as copy, F18 as paste and F20 as cut, and F14, in the next row, as
        // undo. That row types something first, so that there is a step to take back.
        row("F16, F18 and F20", {setText(u"DJNZ"_s), selectAll, typedKey(Qt::Key_F16, none, {}), end,
                                 typedKey(Qt::Key_F18, none, {}), selectAll, typedKey(Qt::Key_F20, none, {})});
        row("F14", {setText(u"DJNZ"_s), typed(u" R7"_s), typedKey(Qt::Key_F14, none, {})});
        row("selected with keys, offered as the primary selection", {setText(fox), keys({shift | Qt::Key_Home})});
        // The click is at a tenth of the comma, nearest to position 5, so a paste gives "DJNZ
        // R7,$". It shows that the text goes in where the click lands and not at the cursor, which
        // stood at the end.
        row("middle click pastes the primary selection",
            {setText(u"DJNZ ,$"_s), clipboardHolds(u"R7"_s, QClipboard::Selection), click(5, 0.1, Qt::MiddleButton)});

        // Undo and redo of single steps (undo, redo, task248948_redoRemovedSelection).
        row("typing undone and redone", {setText(u"DELAY"_s), typed(u"US"_s), keys({ctrl | Qt::Key_Z, ctrl | shift | Qt::Key_Z})});
        row("typing undone, redone with Ctrl+Y", {setText(u"DELAY"_s), typed(u"US"_s), keys({ctrl | Qt::Key_Z, ctrl | Qt::Key_Y})});
        row("a removed selection redone", {setText(u"a"_s), byCode([](auto &w) { w.selectAll(); }),
                                           keys({Qt::Key_Delete, ctrl | Qt::Key_Z, ctrl | shift | Qt::Key_Z})});
        row("typing after a move undone", {setText(u"DELAY"_s), typed(u"US"_s), keys({Qt::Key_Home}), typed(u"L"_s),
                                           keys({ctrl | Qt::Key_Z})});
        row("undo and redo by code", {setText(u"DELAY"_s), typed(u"MS"_s), byCode([](auto &w) { w.undo(); }),
                                      byCode([](auto &w) { w.redo(); }), byCode([](auto &w) { w.undo(); })});

        // The mouse, on a text that fits (the double click, the quick selection, the triple click).
        const QString fits = u"quick brown fox"_s;
        row("click", {setText(fits), click(6, 0.3)});
        // The text has 15 characters, so the second point is its very end and the fraction 0.6
        // plays no part there.
        row("Shift+click", {setText(fits), click(4, 0.2), click(15, 0.6, Qt::LeftButton, shift)});
        row("drag", {setText(fits), dragFrom(4, 9, 0)});
        row("double click on a word", {setText(fits), doubleClick(5, 0.5)});
        // At 0.8 of the last letter, the nearest cursor position is 5, where the blank begins. The
        // row tells whether the word is sought from the character under the mouse or from the
        // nearest cursor position.
        row("double click on a word's last letter, near its end", {setText(u"hello world"_s), doubleClick(4, 0.8)});
        row("double click on a word's first letter", {setText(u"hello world"_s), doubleClick(6, 0.2)});
        row("double click on a blank", {setText(u"hello world"_s), doubleClick(5, 0.5)});
        row("double click among blanks", {setText(u"DJNZ   R7"_s), doubleClick(5, 0.6)});
        row("double click among blanks at the start", {setText(u"   R7"_s), doubleClick(1, 0.5)});
        row("double click past the end", {setText(u"hello world"_s), click(11, 0), doubleClick(11, 0)});
        row("double click on punctuation", {setText(u"MOV A,@R0"_s), doubleClick(6, 0.3)});
        row("double click on Chinese, near a word's end", {setText(u"延时 程序"_s), doubleClick(1, 0.8)});
        row("triple click", {setText(fits), Action([](QWidget *w) {
                                 // One point for both calls: a click counts as the third only if
                                 // it follows the double click quickly and close to the same spot.
                                 const QPoint point = pointIn(w, 5, 0.5);
                                 QTest::mouseDClick(w, Qt::LeftButton, {}, point);
                                 QTest::mouseClick(w, Qt::LeftButton, {}, point);
                             })});
        row("dragged down, selects to the end", {setText(fits), dragFrom(10, 12, 30)});
        row("dragged up, selects to the start", {setText(fits), dragFrom(10, 12, -30)});
        // The counterpart of the two rows above: after only 5 pixels down, the horizontal position
        // still decides. Without it, a box that jumped to the end at the slightest vertical move
        // would pass.
        row("dragged down a little, selects as dragged", {setText(fits), dragFrom(10, 14, 5)});


        // Focus and activation (keepSelectionOnTabFocusIn, task180999_focus).
        row("Tab into the box selects all", {setText(fox), focusTo(true, Qt::TabFocusReason), focusTo(false, Qt::TabFocusReason)});
        // The selection is made while the neighbour has the focus, so the box meets its return
        // with a selection already there. The row before returns with none.
        row("Tab into the box keeps a selection", {setText(fox), focusTo(true, Qt::TabFocusReason),
                                                   byCode([](auto &w) { select(w, 2, 5); }),
                                                   focusTo(false, Qt::BacktabFocusReason)});
        row("a click into the box keeps the cursor", {setText(fox), focusTo(true, Qt::TabFocusReason),
                                                      byCode([](auto &w) { w.setCursorPosition(3); }),
                                                      focusTo(false, Qt::MouseFocusReason)});
        row("leaving with Tab drops the selection", {setText(fox), byCode([](auto &w) { select(w, 2, 5); }),
                                                     focusTo(true, Qt::TabFocusReason)});
        row("leaving the window keeps the selection", {setText(fox), byCode([](auto &w) { select(w, 2, 5); }),
                                                       leaveWindowAndComeBack()});
        // The neighbour has the focus when the window is left, so the box's selection belongs to a
        // widget that will not get the focus back. In the row above the box has it.
        row("coming back to the window drops the selection of a box without the focus",
            {setText(fox), focusTo(true, Qt::TabFocusReason), byCode([](auto &w) { select(w, 2, 5); }),
             leaveWindowAndComeBack()});

        // The window's shortcuts: the box keeps the keys it edits with (shortcutOverride).
        for (const QKeyCombination key : {ctrl | Qt::Key_C, ctrl | Qt::Key_V, ctrl | Qt::Key_X, ctrl | Qt::Key_Z,
                                          ctrl | Qt::Key_Y, ctrl | Qt::Key_A, ctrl | Qt::Key_Left, ctrl | Qt::Key_Home,
                                          ctrl | shift | Qt::Key_Z, ctrl | Qt::Key_U, ctrl | Qt::Key_K,
                                          ctrl | Qt::Key_Backspace, ctrl | Qt::Key_Delete, QKeyCombination(Qt::Key_Left),
                                          QKeyCombination(Qt::Key_Right), QKeyCombination(Qt::Key_Home), shift | Qt::Key_End,
                                          QKeyCombination(Qt::Key_Delete), QKeyCombination(Qt::Key_Backspace), QKeyCombination(Qt::Key_Up),
                                          QKeyCombination(Qt::Key_F5), QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::Key_Return),
                                          QKeyCombination(Qt::Key_A), shift | Qt::Key_A, QKeyCombination(Qt::Key_Space), alt | Qt::Key_A,
                                          ctrl | Qt::Key_Q, shift | Qt::Key_Insert}) {
            // With "NZ " selected in "DJNZ R7", most keys the box keeps leave a trace in the text,
            // the cursor or the clipboard, and a key it gives up shows in the shortcut's count.
            // The shortcut is made last before the key, so the steps that set the scene cannot
            // fire it.
            const QByteArray name = "window shortcut on " + QKeySequence(key).toString().toUtf8();
            QTest::newRow(name.constData()) << QList<Action> {setText(u"DJNZ R7"_s),
                                                              byCode([](auto &w) { select(w, 2, 5); }),
                                                              windowShortcut(QKeySequence(key)), keys({key})};
        }

        // Undo and redo as a line edit makes its steps and undoes them.
        const QString delay = u"DELAY"_s;
        // Typing, Home and typing give "DELAYUS" and then "_DELAYUS". The move parts the two runs,
        // so the first undo removes only the underscore and the second "US"; the redos put them
        // back in turn.
        row("undo: typing after a move",
            noting(delay, 5, 5, {typed(u"US"_s), keys({Qt::Key_Home}), typed(u"_"_s), undone, undone, redone, redone}));
        row("undo: typing over the selection",
            noting(delay, 0, 5, {typed(u"wait"_s), undone, redone, undone, undone, redone}));
        row("undo: typing, Backspace, typing",
            noting(delay, 5, 5, {typed(u"US"_s), keys({Qt::Key_Backspace}), typed(u"X"_s), undone, undone, undone,
                                 redone, redone, redone}));
        // 150 of the 180 characters go in one action, leaving 30. The undo then shows how much of
        // a long run of single deletions a widget takes back at once.
        row("undo: Backspace held",
            noting(QString(180, u'x'), 180, 180,
                   {keys(QList<QKeyCombination>(150, QKeyCombination(Qt::Key_Backspace))), undone, redone, undone}));
        row("undo: Delete, then Backspace",
            noting(delay, 2, 2, {keys({Qt::Key_Delete, Qt::Key_Delete, Qt::Key_Backspace}), undone, undone, redone,
                                 redone}));
        // The selection from 3 back to 0 is "MOV", so Backspace removes the word and each Delete
        // then takes one character after it. The row shows whether these deletions join into one
        // step or stay apart.
        row("undo: selection removed, then Delete",
            noting(u"MOV A,#0FFH"_s, 3, 0, {keys({Qt::Key_Backspace, Qt::Key_Delete}), keys({Qt::Key_Delete}), undone,
                                             redone}));
        row("undo: insertions", noting(delay, 5, 5, {byCode([](auto &widget) { widget.insert(u"U"_s); }),
                                                      byCode([](auto &widget) { widget.insert(u"S"_s); }),
                                                      typed(u"!"_s), undone, redone}));
        row("undo: paste between typing",
            noting(delay, 5, 5, {clipboardHolds(u"(100)"_s), typed(u"US"_s), keys({Qt::Key_Home, ctrl | Qt::Key_V}),
                                 typed(u";"_s), undone, undone, undone, redone, redone, redone}));
        // The cursor is already at 6, so the call moves nothing. The undo shows whether it still
        // parts the typing: "DELAYU" if it does, "DELAY" if not.
        row("undo: cursor placed where it is",
            noting(delay, 5, 5, {typed(u"U"_s), byCode([](auto &widget) { widget.setCursorPosition(6); }),
                                 typed(u"S"_s), undone}));
        // The pair is sent as the text of a single key, since keyClicks would go through its two
        // UTF-16 units one at a time.
        row("undo: a pair typed after a move, redone to before it",
            noting(delay, 5, 5, {typed(u"US"_s), keys({Qt::Key_Home}),
                                 typedKey(Qt::Key_unknown, Qt::NoModifier, u"\U0001F600"_s), undone, undone, redone}));
        row("undo: typing after a redo",
            noting(delay, 5, 5, {typed(u"US"_s), keys({Qt::Key_Backspace}), undone, undone, redone, typed(u"!"_s),
                                 undone}));
        row("undo: commits and a correction",
            noting(delay, 5, 5, {typed(u"u"_s), fromInputMethod({}, u"s"_s), fromInputMethod({}, u"X"_s, -3, 0),
                                 fromInputMethod({}, u"US"_s, -2, 2), typed(u"1"_s), undone, undone, redone, redone}));
        row("undo during a composition", noting(delay, 3, 5, {fromInputMethod(u"yan"_s), undone, redone}));
        row("undo: cleared, then typing", noting(delay, 5, 5, {byCode([](auto &widget) { widget.clear(); }),
                                                               typed(u"NOP"_s), undone, undone}));
        row("undo: middle click, then typing",
            noting(delay, 5, 5, {clipboardHolds(u"US"_s, QClipboard::Selection), click(5, 0.1, Qt::MiddleButton),
                                 typed(u"!"_s), undone, undone}));
        const QKeyCombination shiftRight = shift | Qt::Key_Right;
        // The keys are split into three actions so that the state right after the undo is noted.
        // Where the undo leaves the cursor and the selection decides where Right goes, and so
        // which two characters the last Delete removes.
        row("undo: a removed selection put back, then Right and Delete",
            noting({}, 0, 0, {typed(u"AB12"_s), keys({Qt::Key_Home, shiftRight, shiftRight, Qt::Key_Delete}),
                              keys({ctrl | Qt::Key_Z}), keys({Qt::Key_Right, shiftRight, shiftRight, Qt::Key_Delete})}));
        row("undo: all selected and cut",
            noting(delay, 2, 2, {keys({ctrl | Qt::Key_A}), byCode([](auto &widget) { widget.cut(); }), typed(u"x"_s),
                                 undone, undone, redone}));

        // What an input method does, and what it is told: selections it makes (Windows'
        // reconversion selects a word, then composes over it), deletions without a commit on
        // either side of the cursor, a negative length, and a composition ended by a move of
        // the cursor from code, a shortcut or a screen reader.
        const QString digits = u"0123456789"_s;
        // The first event only selects "world", the second composes in its place, and the third
        // commits, giving "hello WORLD". Noting each state shows when the selected word leaves the
        // text.
        row("input method: reconversion",
            noting(u"hello world"_s, 11, 11, {fromInputMethod({}, {}, 0, 0, {selecting(6, 5)}),
                                              fromInputMethod(u"wor"_s), fromInputMethod({}, u"WORLD"_s)}));
        // In turn: a plain selection from 2 to 5, one running back from 8 to 5, a bare move of the
        // cursor to 4, a start past the 10 characters, and one that lies wholly before the text.
        for (const auto &[start, length] : {std::pair(2, 3), std::pair(8, -3), std::pair(4, 0), std::pair(12, 3),
                                            std::pair(-4, 3)}) {
            const QByteArray name = "input method: selection " + QByteArray::number(start) + ", "
                                    + QByteArray::number(length);
            row(name.constData(), noting(digits, 5, 5, {fromInputMethod({}, {}, 0, 0, {selecting(start, length)})}));
        }
        // The commit comes first and the selection counts in the new text, "01234AB56789". The
        // undo after it shows whether the selection changes what is taken back.
        row("input method: selection after a commit",
            noting(digits, 5, 5, {fromInputMethod({}, u"AB"_s, 0, 0, {selecting(1, 2)}), undone}));
        row("input method: selection with a composition",
            noting(digits, 5, 5, {fromInputMethod(u"pre"_s, {}, 0, 0, {selecting(2, 3)})}));
        // With the cursor at 5, start 1 skips the "5" and length 2 deletes "67". In the next row,
        // -2 and 1 delete only the "3", so neither range touches the cursor.
        row("input method: deleted after the cursor", noting(digits, 5, 5, {fromInputMethod({}, {}, 1, 2)}));
        row("input method: deleted before the cursor", noting(digits, 5, 5, {fromInputMethod({}, {}, -2, 1)}));
        // Seven back from 5 is -2, so the range starts outside the text and its length reaches
        // only to 1.
        row("input method: deleted from before the start", noting(digits, 5, 5, {fromInputMethod({}, u"XY"_s, -7, 3)}));
        row("input method: negative length",
            noting(digits, 5, 5, {fromInputMethod({}, {}, 0, -1), fromInputMethod({}, u"X"_s, 0, -2)}));
        // The text has 600 characters with 40 selected near the end, so what `noted` asks for
        // around the cursor is compared on a text far longer than the box is wide.
        row("input method: long text", noting(u"延时"_s.repeated(300), 540, 500, {fromInputMethod(u"yan"_s)}));
        const QList<std::pair<const char *, Action>> moves {
            {"cursor placed", byCode([](auto &widget) { widget.setCursorPosition(1); })},
            {"selection set", byCode([](auto &widget) { select(widget, 1, 3); })},
            {"all selected", byCode([](auto &widget) { widget.selectAll(); })},
            {"Ctrl+A", keys({ctrl | Qt::Key_A})},
            {"Home", keys({Qt::Key_Home})},
            {"selected by a screen reader", [](QWidget *widget) {
                 // The first argument is the index of the selection, of which a single-line text
                 // has one, and the others are its start and end. The interface is made on
                 // request, so no screen reader need be running.
                 QAccessible::queryAccessibleInterface(widget)->textInterface()->setSelection(0, 1, 3);
             }},
        };
        for (const auto &[name, move] : moves) {
            // The same composition again is input only where the first one has ended.
            const QByteArray rowName = QByteArray("input method: composition ended by ") + name;
            row(rowName.constData(), noting(digits, 5, 5, {fromInputMethod(u"yan"_s), move, fromInputMethod(u"yan"_s)}));
        }
    }

    void sameAsALineEdit()
    {
        QFETCH(QList<Action>, steps);
        // Each call builds its window and destroys it before returning, and sets the clipboards
        // itself, so neither widget sees anything of the other's run.
        QCOMPARE(outcome<TextBox>(steps), outcome<QLineEdit>(steps));
    }
};

// Widgets need a QApplication, which this macro creates before it runs the test. The moc file is
// included below because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TextBoxAsLineEditTest)
#include "tst_text_box_as_line_edit.moc"
