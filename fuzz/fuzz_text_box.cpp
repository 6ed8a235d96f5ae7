// One text box driven as a user drives it: typing, pasting, editing and moving keys, the
// mouse, an input method's composition, and text set by the program. After every step:
// - the cursor and both ends of the selection lie within the text and never between the two
//   halves of a surrogate pair;
// - Change was emitted once when the text changed, and not at all when it did not;
// - the cursor is in sight inside the box, however the text changed and wherever it went;
// - inside the text, the characters on both sides of the cursor are shown (characterRect);
// - the accessible text interface tells the same text, length, cursor and selection;
// - each edit changed only what it should: typing, a paste or a commit replaced the selection
//   (or nothing) with their text, deleting backwards kept everything from the cursor on,
//   deleting forwards everything before it, a cut took the selection to the clipboard.
// At the end, with the history since the last text set by the program: undoing every step
// comes back to that text, when at most as many steps were made as the history keeps; redoing
// them all then comes back to the final text, cursor and selection, unless the sequence
// ended on undone steps that are still there to redo.
//
// Input: byte 0 picks the box's width (54 to 300 pixels), byte 1 its alignment and height;
// then operations, each an opcode byte and its arguments (see LLVMFuzzerTestOneInput).

#include "Property.h"
#include "ui/CompactStyle.h"
#include "ui/DefaultFont.h"
#include "textbox/TextBox.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <QTextCharFormat>

#include <cstdint>
#include <iterator>

using namespace Qt::Literals::StringLiterals;

namespace {

// The bytes of the input, read from the front; past its end every byte reads as 0.
class Bytes
{
public:
    Bytes(const std::uint8_t *data, std::size_t size)
        : at(data)
        , end(data + size)
    {
    }

    bool done() const { return at == end; }
    std::uint8_t next() { return at < end ? *at++ : 0; }

private:
    const std::uint8_t *at;
    const std::uint8_t *end;
};

// Pieces of text the bytes outside printable ASCII stand for: line ends, NUL and other
// controls, blanks of every width, Chinese, surrogate pairs, combining marks and clusters
// (one longer than any cluster a look around the cursor sees whole), joiners and format
// characters. No lone surrogate: no keyboard, paste or input method brings one.
const QString specialPieces[] = {
    u"\r"_s, u"\n"_s, QString(QChar(0)), u"\t"_s, u"\r\n"_s, u" "_s, u"   "_s, u"\u3000"_s, u"\u00A0"_s,
    u"中"_s, u"文"_s, u"延时"_s, u"指令说明"_s, u"，"_s, u"ＡＢ１２"_s,
    u"\U0001F600"_s, u"\U0001D11E"_s, u"\U0001F44D\U0001F3FD"_s, u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s,
    u"\U0001F1E8\U0001F1F3"_s, u"\U00020000"_s,
    u"\u0301"_s, u"e\u0301"_s, u"a\u0308\u0301\u0323"_s, u"\u200D"_s, u"\u200B"_s, u"\uFEFF"_s, u"\u00AD"_s,
    u"\u2028"_s, u"\u2029"_s, u"\uFFFD"_s, u"\uE000"_s, u"\uFDD0"_s,
    u"x"_s + QString(80, QChar(0x0301)),
    u"MOV A,#0FFH"_s, u"DELAYUS"_s, u"100"_s,
};

QString pieceFor(std::uint8_t byte)
{
    if (byte >= 0x20 && byte < 0x7F)
        return QString(QChar(byte));
    return specialPieces[byte % std::size(specialPieces)];
}

// Up to 16 pieces.
QString shortText(Bytes &in)
{
    QString text;
    for (int pieces = in.next() % 17; pieces > 0; --pieces)
        text += pieceFor(in.next());
    return text;
}

// Up to 32 bytes taken as UTF-8, as a fuzzer mutates them.
QString utf8Text(Bytes &in)
{
    QByteArray bytes;
    for (int count = in.next() % 33; count > 0; --count)
        bytes += char(in.next());
    return QString::fromUtf8(bytes);
}

// A short text, sometimes repeated up to some thousands of code units, as a paste brings.
QString pastedText(Bytes &in)
{
    const QString text = (in.next() & 1) ? utf8Text(in) : shortText(in);
    const std::uint8_t repeat = in.next();
    if (repeat < 224 || text.isEmpty())
        return text;
    const qsizetype times = 1 + (repeat - 223) * 200 / std::max<qsizetype>(text.size(), 1);
    return text.repeated(std::min<qsizetype>(times, 8000 / text.size() + 1));
}

enum class KeyKind { Move, Backward, Forward, Undo, Redo, SelectAll, Copy, Cut, Paste };

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    KeyKind kind;
};

constexpr Qt::KeyboardModifiers none = Qt::NoModifier;
constexpr Qt::KeyboardModifiers shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;

const Key keys[] = {
    {Qt::Key_Left, none, KeyKind::Move},           {Qt::Key_Right, none, KeyKind::Move},
    {Qt::Key_Home, none, KeyKind::Move},           {Qt::Key_End, none, KeyKind::Move},
    {Qt::Key_Left, shift, KeyKind::Move},          {Qt::Key_Right, shift, KeyKind::Move},
    {Qt::Key_Home, shift, KeyKind::Move},          {Qt::Key_End, shift, KeyKind::Move},
    {Qt::Key_Left, ctrl, KeyKind::Move},           {Qt::Key_Right, ctrl, KeyKind::Move},
    {Qt::Key_Left, ctrlShift, KeyKind::Move},      {Qt::Key_Right, ctrlShift, KeyKind::Move},
    {Qt::Key_Backspace, none, KeyKind::Backward},  {Qt::Key_Backspace, shift, KeyKind::Backward},
    {Qt::Key_Backspace, ctrl, KeyKind::Backward},  {Qt::Key_Delete, none, KeyKind::Forward},
    {Qt::Key_Delete, ctrl, KeyKind::Forward},      {Qt::Key_Z, ctrl, KeyKind::Undo},
    {Qt::Key_Z, ctrlShift, KeyKind::Redo},         {Qt::Key_Y, ctrl, KeyKind::Redo},
    {Qt::Key_A, ctrl, KeyKind::SelectAll},         {Qt::Key_C, ctrl, KeyKind::Copy},
    {Qt::Key_Insert, ctrl, KeyKind::Copy},         {Qt::Key_X, ctrl, KeyKind::Cut},
    {Qt::Key_Delete, shift, KeyKind::Cut},         {Qt::Key_V, ctrl, KeyKind::Paste},
    {Qt::Key_Insert, shift, KeyKind::Paste},       {Qt::Key_Tab, none, KeyKind::Move},
    {Qt::Key_Backtab, shift, KeyKind::Move},
};

// The key a keyboard sends with a typed character.
Qt::Key keyFor(char32_t c)
{
    if (c >= u'a' && c <= u'z')
        return Qt::Key(Qt::Key_A + int(c - u'a'));
    if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u' ')
        return Qt::Key(c);
    if (c == u'\r' || c == u'\n')
        return Qt::Key_Return;
    if (c == u'\t')
        return Qt::Key_Tab;
    return Qt::Key_unknown;
}

// Steps an input may take before the undo and redo at its end: a step over a line of
// thousands of combining marks lays out a thousand of them several times, and an input has
// to stay within the seconds libFuzzer allows it.
constexpr int stepsPerInput = 250;

struct Fixture {
    QWidget window;
    TextBox *box = nullptr;
    int changes = 0; // emissions of Change
    int stepsLeft = 0;
};

// The application with the program's style and font, and one window, shown and active, on
// Qt's offscreen platform; they live until the process ends.
Fixture &TheWindow()
{
    static Fixture *fixture = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz";
        static char *argv[] = {name, nullptr};
        new QApplication(argc, argv);
        QApplication::setStyle(new CompactStyle);
        QApplication::setFont(DefaultFont());
        auto *f = new Fixture;
        f->window.resize(320, 40);
        f->window.show();
        f->window.activateWindow();
        if (!QTest::qWaitForWindowActive(&f->window))
            qFatal("the window did not become active");
        return f;
    }();
    return *fixture;
}

// A new box for each input, with the focus: nothing an earlier input did to the last one
// (its view, a double click's wait for a third, drags it made) carries over. No event loop
// runs between inputs, so its timers never fire on their own.
TextBox *freshBox(Fixture &f, int width, int height, Qt::Alignment alignment)
{
    delete f.box;
    f.box = new TextBox(&f.window);
    f.box->setGeometry(10, 10, width, height);
    f.box->setAlignment(alignment);
    QObject::connect(f.box, &TextBox::Change, [&f] { ++f.changes; });
    f.box->show();
    f.box->setFocus(Qt::OtherFocusReason);
    f.changes = 0;
    f.stepsLeft = stepsPerInput;
    return f.box;
}

bool splitsPair(const QString &text, qsizetype position)
{
    return position > 0 && position < text.size() && text[position - 1].isHighSurrogate()
           && text[position].isLowSurrogate();
}

// What an operation starts from.
struct State {
    QString text;
    qsizetype cursor;
    qsizetype start;
    qsizetype end;

    bool operator==(const State &) const = default;
};

State stateOf(const TextBox *box)
{
    return {box->text(), box->cursorPosition(), box->selectionStart(), box->selectionEnd()};
}

QString replaced(const QString &text, qsizetype start, qsizetype end, const QString &with)
{
    return text.left(start) + with + text.mid(end);
}

void checkPositions(const TextBox *box)
{
    const QString text = box->text();
    for (const qsizetype position : {box->cursorPosition(), box->selectionStart(), box->selectionEnd()}) {
        PROPERTY(position >= 0 && position <= text.size());
        PROPERTY(!splitsPair(text, position));
    }
    PROPERTY(box->selectionStart() <= box->selectionEnd());
    PROPERTY(box->cursorPosition() == box->selectionStart() || box->cursorPosition() == box->selectionEnd());
}

void checkCursorShown(const TextBox *box)
{
    const QRect cursor = box->cursorRect();
    PROPERTY(cursor.left() >= 0 && cursor.left() + cursor.width() <= box->width());

    const QString text = box->text();
    const qsizetype at = box->cursorPosition();
    if (at > 0 && at < text.size()) {
        const qsizetype before = at >= 2 && splitsPair(text, at - 1) ? at - 2 : at - 1;
        PROPERTY(!box->characterRect(before).isNull());
        PROPERTY(!box->characterRect(at).isNull());
    }
}

void checkAccessible(TextBox *box)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
    PROPERTY(accessible);
    QAccessibleTextInterface *text = accessible->textInterface();
    PROPERTY(text);
    PROPERTY(text->characterCount() == box->text().size());
    PROPERTY(text->cursorPosition() == box->cursorPosition());
    PROPERTY(text->text(0, text->characterCount()) == box->text());
    PROPERTY(accessible->text(QAccessible::Value) == box->text());
    PROPERTY(text->selectionCount() == (box->hasSelectedText() ? 1 : 0));
    if (box->hasSelectedText()) {
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        PROPERTY(start == box->selectionStart() && end == box->selectionEnd());
    }
}

// The checks of every step, against the state it started from and the emissions of Change
// counted since then.
void checkStep(Fixture &f, const State &before)
{
    TextBox *box = f.box;
    PROPERTY(f.changes == (box->text() != before.text ? 1 : 0));
    f.changes = 0;
    checkPositions(box);
    checkCursorShown(box);
    checkAccessible(box);
    --f.stepsLeft;
}

// How an input method puts in what it composed: over the selection, or over the code points
// just before the cursor that it asks to replace. Committing nothing over nothing takes
// nothing away, not even a selection made while the composition was on.
void checkCommitted(const TextBox *box, const State &before, const QString &commit, qsizetype replacedBefore)
{
    if (commit.isEmpty() && replacedBefore == 0) {
        PROPERTY(box->text() == before.text);
        return;
    }
    const qsizetype start = replacedBefore > 0 ? before.cursor - replacedBefore : before.start;
    const qsizetype end = replacedBefore > 0 ? before.cursor : before.end;
    PROPERTY(box->text() == replaced(before.text, start, end, commit));
    PROPERTY(box->cursorPosition() == start + commit.size() && !box->hasSelectedText());
}

void checkKey(const TextBox *box, const Key &key, const State &before, const QString &clipboardBefore)
{
    const QString text = box->text();
    const bool selected = before.start != before.end;
    const QString clipboard = QGuiApplication::clipboard()->text();
    switch (key.kind) {
    case KeyKind::Move:
    case KeyKind::SelectAll:
        PROPERTY(text == before.text);
        if (key.kind == KeyKind::SelectAll)
            PROPERTY(box->selectionStart() == 0 && box->selectionEnd() == text.size());
        break;
    case KeyKind::Copy:
        PROPERTY(text == before.text);
        PROPERTY(clipboard == (selected ? before.text.mid(before.start, before.end - before.start) : clipboardBefore));
        break;
    case KeyKind::Cut:
        PROPERTY(text == replaced(before.text, before.start, before.end, QString()));
        PROPERTY(clipboard == (selected ? before.text.mid(before.start, before.end - before.start) : clipboardBefore));
        break;
    case KeyKind::Paste:
        PROPERTY(text == replaced(before.text, before.start, before.end, clipboard));
        if (selected || !clipboard.isEmpty())
            PROPERTY(box->cursorPosition() == before.start + clipboard.size() && !box->hasSelectedText());
        break;
    case KeyKind::Backward:
    case KeyKind::Forward: {
        PROPERTY(!box->hasSelectedText());
        if (selected) {
            PROPERTY(text == replaced(before.text, before.start, before.end, QString()));
            PROPERTY(box->cursorPosition() == before.start);
            break;
        }
        // Only a piece next to the cursor goes, on the side the key deletes towards.
        const qsizetype removed = before.text.size() - text.size();
        PROPERTY(removed >= 0);
        const qsizetype start = key.kind == KeyKind::Backward ? before.cursor - removed : before.cursor;
        PROPERTY(start >= 0 && start + removed <= before.text.size());
        PROPERTY(text == replaced(before.text, start, start + removed, QString()));
        PROPERTY(box->cursorPosition() == start);
        break;
    }
    case KeyKind::Undo:
    case KeyKind::Redo:
        break;
    }
}

// What the sequence did to the history since the text was last set by the program (or since
// its start, which sets it).
struct History {
    QString start;        // the text it starts from
    int editingSteps = 0; // operations that may each have added a step to undo
    bool undone = false;  // Ctrl+Z was pressed since the text last changed otherwise
};

void pressKey(Fixture &f, const Key &key, History &history)
{
    TextBox *box = f.box;
    const State before = stateOf(box);
    const QString clipboardBefore = QGuiApplication::clipboard()->text();
    QTest::keyClick(box, key.key, key.modifiers);
    checkStep(f, before);
    checkKey(box, key, before, clipboardBefore);
    if (key.kind == KeyKind::Undo) {
        history.undone = true;
    } else if (key.kind != KeyKind::Redo) {
        ++history.editingSteps;
        if (box->text() != before.text)
            history.undone = false;
    }
}

// Each code point goes as one key press, as a keyboard sends it, up to the input's steps.
// Those that are not printed (controls, format characters) leave the text as it was.
void type(Fixture &f, const QString &text, History &history)
{
    TextBox *box = f.box;
    for (qsizetype i = 0; i < text.size() && f.stepsLeft > 0;) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString typed = text.mid(i, length);
        i += length;
        const State before = stateOf(box);
        QTest::sendKeyEvent(QTest::Click, box, keyFor(typed.toUcs4().first()), typed, Qt::NoModifier);
        checkStep(f, before);
        const QString after = box->text();
        PROPERTY(after == before.text || after == replaced(before.text, before.start, before.end, typed));
        if (after != before.text)
            PROPERTY(box->cursorPosition() == before.start + typed.size() && !box->hasSelectedText());
        ++history.editingSteps;
        if (after != before.text)
            history.undone = false;
    }
}

int xFor(std::uint8_t byte, int width)
{
    return -12 + byte * (width + 24) / 255;
}

// A click, a double click or a drag, none of which changes the text.
void useMouse(Fixture &f, Bytes &in)
{
    TextBox *box = f.box;
    const std::uint8_t how = in.next();
    const int y = box->height() / 2;
    const QPoint at(xFor(in.next(), box->width()), y);
    const Qt::KeyboardModifiers modifiers = (how & 4) ? shift : none;
    const State before = stateOf(box);
    switch (how % 3) {
    case 0:
        QTest::mouseClick(box, Qt::LeftButton, modifiers, at);
        break;
    case 1:
        QTest::mouseClick(box, Qt::LeftButton, {}, at);
        QTest::mouseDClick(box, Qt::LeftButton, {}, at);
        QTest::mouseRelease(box, Qt::LeftButton, {}, at);
        break;
    default:
        QTest::mousePress(box, Qt::LeftButton, modifiers, at);
        for (int moves = 1 + (how >> 3) % 3; moves > 0; --moves) {
            QTest::mouseMove(box, QPoint(xFor(in.next(), box->width()), y));
            checkPositions(box);
            checkCursorShown(box);
        }
        QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(xFor(in.next(), box->width()), y));
        break;
    }
    checkStep(f, before);
    PROPERTY(box->text() == before.text);
}

// The code units of the `count` code points before the cursor, or fewer at the text's start.
qsizetype unitsBefore(const QString &text, qsizetype cursor, int count)
{
    qsizetype position = cursor;
    for (; count > 0 && position > 0; --count)
        position -= splitsPair(text, position - 1) && position >= 2 ? 2 : 1;
    return cursor - position;
}

// A composition shown at the cursor, perhaps a click into the box while it is on, then what
// the input method commits, perhaps over a few code points before the cursor.
void compose(Fixture &f, Bytes &in, History &history)
{
    TextBox *box = f.box;
    const std::uint8_t how = in.next();
    QString preedit = shortText(in);
    if (preedit.isEmpty())
        preedit = u"zhong"_s; // an input method shows what it composes, never an empty composition
    const int preeditCursor = int(in.next() % (preedit.size() + 1));
    QTextCharFormat underlined;
    underlined.setFontUnderline(true);
    const QList<QInputMethodEvent::Attribute> attributes {
        {QInputMethodEvent::Cursor, preeditCursor, 1, QVariant()},
        {QInputMethodEvent::TextFormat, 0, int(preedit.size()), QVariant::fromValue(QTextFormat(underlined))},
    };
    State before = stateOf(box);
    QInputMethodEvent composing(preedit, attributes);
    QCoreApplication::sendEvent(box, &composing);
    checkStep(f, before);
    box->repaint(); // the composition drawn inside the line
    PROPERTY(box->text() == replaced(before.text, before.start, before.end, QString()));
    if (box->text() != before.text) {
        ++history.editingSteps;
        history.undone = false;
    }

    if (how & 1)
        useMouse(f, in);

    const QString commit = (how & 2) ? utf8Text(in) : shortText(in);
    before = stateOf(box);
    const qsizetype replacedBefore = unitsBefore(before.text, before.cursor, (how >> 2) % 4);
    QInputMethodEvent committing;
    committing.setCommitString(commit, -int(replacedBefore), int(replacedBefore));
    QCoreApplication::sendEvent(box, &committing);
    checkStep(f, before);
    checkCommitted(box, before, commit, replacedBefore);
    ++history.editingSteps;
    if (box->text() != before.text)
        history.undone = false;
}

void setText(Fixture &f, const QString &text, History &history)
{
    const State before = stateOf(f.box);
    f.box->setText(text);
    checkStep(f, before);
    PROPERTY(f.box->text() == text);
    history = {text};
}

void pressTimes(Fixture &f, const QKeySequence &keys, int times)
{
    for (; times > 0; --times) {
        const State before = stateOf(f.box);
        QTest::keySequence(f.box, keys);
        checkStep(f, before);
    }
}

// Pressing Ctrl+Z until the state stops changing may stop early: a step may restore a state
// identical to the one it is undone from (select "a", type "a", select it again). So each way
// is pressed a counted number of times. N presses of Ctrl+Z and then N of Redo come back to
// where they started for any N, as long as nothing was left to redo before them; N greater
// than the steps made takes Ctrl+Z back to the start, when no step fell out of the history's
// 100. Redo is pressed as the platform binds it: Ctrl+Y offscreen, Ctrl+Shift+Z on X11.
void checkUndoRedo(Fixture &f, const History &history)
{
    const State last = stateOf(f.box);
    const int presses = std::min(history.editingSteps, 100) + 1;
    pressTimes(f, QKeySequence(QKeySequence::Undo), presses);
    if (history.editingSteps <= 100)
        PROPERTY(f.box->text() == history.start);
    pressTimes(f, QKeySequence(QKeySequence::Redo), presses);
    if (!history.undone)
        PROPERTY(stateOf(f.box) == last);
}

} // namespace

// Opcodes, by the low three bits of their byte:
// 0  type a short text; 7 type a text of UTF-8 bytes
// 1  paste a text through the clipboard with Ctrl+V or Shift+Insert (bit 3)
// 2, 3  press a key of the table
// 4  a click, double click or drag at places taken from the bytes
// 5  set the text by code
// 6  a composition and its commit
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Fixture &f = TheWindow();
    Bytes in(data, size);
    const int width = 54 + in.next() * 246 / 255;
    const std::uint8_t look = in.next();
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignCenter, Qt::AlignRight, Qt::AlignCenter};
    freshBox(f, width, 16 + (look >> 2) % 5, alignments[look % 4] | Qt::AlignVCenter);
    QGuiApplication::clipboard()->clear(); // nothing an earlier input left there
    History history;

    while (!in.done() && f.stepsLeft > 0) {
        const std::uint8_t op = in.next();
        switch (op % 8) {
        case 0:
            type(f, shortText(in), history);
            break;
        case 7:
            type(f, utf8Text(in), history);
            break;
        case 1:
            QGuiApplication::clipboard()->setText(pastedText(in));
            pressKey(f, (op & 8) ? Key {Qt::Key_Insert, shift, KeyKind::Paste} : Key {Qt::Key_V, ctrl, KeyKind::Paste},
                     history);
            break;
        case 2:
        case 3:
            pressKey(f, keys[in.next() % std::size(keys)], history);
            break;
        case 4:
            useMouse(f, in);
            break;
        case 5:
            setText(f, pastedText(in), history);
            break;
        case 6:
            compose(f, in, history);
            break;
        }
        f.box->repaint(); // draws the text, selection and cursor where the checks found them
    }
    checkUndoRedo(f, history);
    return 0;
}
