// The text box against QLineEdit: one TextBox and one QLineEdit of the same font, alignment
// and size get the same session of events: typed characters, the editing keys with and
// without Ctrl and Shift, undo and redo, cut, copy and paste, clicks, double clicks and drags,
// middle clicks, input-method compositions, commits with replacement ranges, selections with and
// without commits and deletions, on lines longer than the window an input method is shown too,
// text set, inserted, cleared and the cursor moved by code, and a screen reader's moves and edits.
// After every event the two hold the same text, cursor and selection, or differ only where
// the box differs on purpose (see the comments at `Difference`); then the box's own state is
// given to the line edit, and the session goes on from there. Beside that, after every event:
// - Change was emitted once when the text changed; where it did not, only when the line edit
//   also emitted textChanged (an edit that puts back the same text, such as a paste over the
//   same selected text, counts as a change in both);
// - the cursor and both ends of the selection never fall between the halves of a surrogate pair;
// - the cursor is in sight inside the box, and the characters on both sides of it are drawn;
// - the input method was last told of the cursor rectangle where it stands now, and where the
//   two show the same whole plain line, the cursor moved sideways in the box when it moved so in
//   the line edit.
//
// Input: byte 0 picks the width (54 to 300 pixels), byte 1 the alignment and height; then
// events, each an opcode byte and its arguments (see LLVMFuzzerTestOneInput).

#include "FuzzApplication.h"
#include "FuzzInput.h"
#include "Property.h"
#include "textbox/Graphemes.h"
#include "textbox/InputMethodWindow.h"
#include "textbox/ShownLine.h"
#include "textbox/TextBox.h"
#include "desktop/DefaultFont.h"
#include "ui/CompactStyle.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTextCharFormat>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <iterator>
#include <limits>
#include <memory>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// Pieces of text the bytes outside printable ASCII stand for: line ends, NUL and other
// controls, tabs, blanks of every width, Chinese, right-to-left letters, surrogate pairs,
// combining marks and clusters (one longer than a look around the cursor sees whole),
// joiners, format and private-use characters. No lone surrogate: no keyboard, paste or
// input method brings one.
const QString specialPieces[] = {
    u"\r"_s, u"\n"_s, QString(QChar(0)), u"\t"_s, u"\r\n"_s, u" "_s, u"   "_s, u"\u3000"_s, u"\u00A0"_s,
    u"中"_s, u"文"_s, u"延时"_s, u"指令说明"_s, u"，"_s, u"ＡＢ１２"_s,
    u"שלום"_s, u"\u05D0"_s, u"مرحبا"_s, u"\u0627\u064E"_s, u"\u200F"_s,
    u"\U0001F600"_s, u"\U0001D11E"_s, u"\U0001F44D\U0001F3FD"_s, u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s,
    u"\U0001F1E8\U0001F1F3"_s, u"\U00020000"_s,
    u"\u0301"_s, u"e\u0301"_s, u"a\u0308\u0301\u0323"_s, u"\u200C"_s, u"\u200D"_s, u"\u200B"_s, u"\uFEFF"_s,
    u"\u00AD"_s, u"\u2028"_s, u"\u2029"_s, u"\uFFFD"_s, u"\uE000"_s, u"\uFDD0"_s,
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
QString shortText(FuzzBytes &in)
{
    QString text;
    for (int pieces = in.next() % 17; pieces > 0; --pieces)
        text += pieceFor(in.next());
    return text;
}

QString someText(FuzzBytes &in)
{
    return (in.next() & 1) ? in.utf8(32) : shortText(in);
}

// A text, sometimes repeated up to two thousand code units and a piece, as a paste brings, or
// up to a line longer than the window an input method is shown of it.
QString pastedText(FuzzBytes &in)
{
    const QString text = someText(in);
    const std::uint8_t repeat = in.next();
    if (repeat < 224 || text.isEmpty())
        return text;
    if (repeat == 255)
        return text.repeated(InputMethodWindow::Bound / text.size() + 2);
    return text.repeated(std::min<qsizetype>(1 + (repeat - 223) * 64 / text.size(), 2000 / text.size() + 1));
}

// Where the box differs from a line edit on purpose; after such an event only what they must
// share is compared.
enum class Difference {
    None,
    // Word moves stop at the punctuation of code (MOV A,@R0 is four words): the cursor moves
    // the same way, not as far (on a line that a line edit runs right to left, the other way).
    WordMove,
    // So do word deletions: both delete a piece next to the cursor on the same side; over a
    // selection both first move the cursor a word from where it stands, keeping the anchor,
    // then delete what is selected.
    WordDeletion,
    // The box runs every line left to right, where a line edit runs a line whose first
    // letter is right-to-left from right to left, and Left and Right go the other way.
    CharacterMove,
    // Undo and redo are compared while the two keep the same steps: a line edit set to the
    // box's text forgets its own, and so it does after an input method's range that ran past
    // the end of its text. A redo puts the cursor where the next step began, in a line edit one
    // code unit into the text that step put in: where that is past the end of the text or
    // inside a surrogate pair, the box's cursor stands at the nearest end of the text or pair;
    // and where a line edit is left with a selection from -1, the box has none. An undo of a
    // clear() selects the whole text in both, with the box's cursor at its end and a line
    // edit's where it stood before the clear.
    Undo,
    Redo,
    // In or beside a grapheme cluster of GraphemeReach code units or more, which the box
    // crosses one code point at a time and a line edit whole, Left, Right and Delete go as far
    // as the next code point in the box and the end of the cluster in a line edit.
    LongCluster,
};

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Difference difference;
};

constexpr Qt::KeyboardModifiers none = Qt::NoModifier;
constexpr Qt::KeyboardModifiers shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;

const Key keys[] = {
    {Qt::Key_Left, none, Difference::CharacterMove},   {Qt::Key_Right, none, Difference::CharacterMove},
    {Qt::Key_Home, none, Difference::None},            {Qt::Key_End, none, Difference::None},
    {Qt::Key_Left, shift, Difference::CharacterMove},  {Qt::Key_Right, shift, Difference::CharacterMove},
    {Qt::Key_Home, shift, Difference::None},           {Qt::Key_End, shift, Difference::None},
    {Qt::Key_Left, ctrl, Difference::WordMove},        {Qt::Key_Right, ctrl, Difference::WordMove},
    {Qt::Key_Left, ctrlShift, Difference::WordMove},   {Qt::Key_Right, ctrlShift, Difference::WordMove},
    {Qt::Key_Backspace, none, Difference::None},       {Qt::Key_Backspace, shift, Difference::None},
    {Qt::Key_Backspace, ctrl, Difference::WordDeletion}, {Qt::Key_Delete, none, Difference::None},
    {Qt::Key_Delete, ctrl, Difference::WordDeletion},  {Qt::Key_Z, ctrl, Difference::Undo},
    {Qt::Key_Z, ctrlShift, Difference::Redo},          {Qt::Key_Y, ctrl, Difference::Redo},
    {Qt::Key_A, ctrl, Difference::None},               {Qt::Key_C, ctrl, Difference::None},
    {Qt::Key_Insert, ctrl, Difference::None},          {Qt::Key_X, ctrl, Difference::None},
    {Qt::Key_Delete, shift, Difference::None},         {Qt::Key_V, ctrl, Difference::None},
    {Qt::Key_Insert, shift, Difference::None},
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

// Events an input may give before it ends: a line edit lays out its whole text at each of
// them, and an input has to stay within the seconds libFuzzer allows it. An event on a long
// text counts as one more for every textPerEvent code units the line edit holds, so that the
// work of the line edit, not only the number of events, is bounded.
constexpr int eventsPerInput = 150;
constexpr qsizetype textPerEvent = 256;

struct State {
    QString text;
    qsizetype cursor;
    qsizetype start;
    qsizetype end;

    bool operator==(const State &) const = default;
};

// Where the cursor stands and what is selected, the selection as the cursor where there is none.
template <typename Box>
State stateOf(const Box *box)
{
    const bool selected = box->hasSelectedText();
    const qsizetype cursor = box->cursorPosition();
    return {box->text(), cursor, selected ? box->selectionStart() : cursor, selected ? box->selectionEnd() : cursor};
}

bool splitsPair(const QString &text, qsizetype position)
{
    return position > 0 && position < text.size() && text[position - 1].isHighSurrogate()
           && text[position].isLowSurrogate();
}

bool hasRightToLeft(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
    });
}

// A line of letters, digits, punctuation, symbols and blanks, none of them right-to-left:
// without the tabs, controls, marks and format characters (a soft hyphen, which a line edit
// shows at the end of its line) that the box draws otherwise, nor surrogate pairs.
bool isPlain(const QString &text)
{
    return !hasRightToLeft(text) && std::all_of(text.begin(), text.end(), [](QChar c) {
        const QChar::Category category = c.category();
        return (category >= QChar::Number_DecimalDigit && category <= QChar::Separator_Space)
               || category >= QChar::Letter_Uppercase;
    });
}

QRect cursorRectOf(const QWidget *widget)
{
    return widget->inputMethodQuery(Qt::ImCursorRectangle).toRect();
}

// Where the cursor stands sideways, which an input method places its window of candidates by.
// Its height is the line's, which in a line edit takes in the fallback fonts of what it holds.
int cursorXOf(const QWidget *widget)
{
    return cursorRectOf(widget).left();
}

// The window with both, on Qt's offscreen platform with the program's style and font; the
// box has the focus. The two are made anew for each input.
struct Session {
    QWidget window;
    TextBox *box = nullptr;
    QLineEdit *line = nullptr;
    int changes = 0; // emissions of Change since the last check
    int lineChanges = 0; // emissions of the line edit's textChanged in the last event
    int eventsLeft = 0;
    bool sameHistory = true; // the two would undo and redo alike
    QRect toldCursorRect; // where the input method was last told the box's cursor stands
    // Whether the cursor of each moved sideways in the last event, and whether the two then
    // showed the same whole line before and after it.
    bool boxCursorMoved = false;
    bool lineCursorMoved = false;
    bool cursorsCompared = false;
    bool composing = false; // a composition is shown

    void start(int width, int height, Qt::Alignment alignment)
    {
        delete box;
        delete line;
        box = new TextBox(&window);
        line = new QLineEdit(&window);
        box->setGeometry(10, 10, width, height);
        line->setGeometry(10, 20 + height, width, height);
        box->setAlignment(alignment);
        line->setAlignment(alignment);
        line->setFocusPolicy(Qt::NoFocus); // Tab stays in the box
        line->setMaxLength(std::numeric_limits<int>::max()); // not 32767: the box takes any length
        QObject::connect(box, &TextBox::Change, [this] { ++changes; });
        QObject::connect(line, &QLineEdit::textChanged, [this] { ++lineChanges; });
        box->show();
        line->show();
        line->repaint(); // where a line edit scrolls to its text
        box->setFocus(Qt::OtherFocusReason);
        toldCursorRect = cursorRectOf(box);
        changes = 0;
        eventsLeft = eventsPerInput;
        sameHistory = true;
        composing = false;
    }

    // Gives one event to both, and repaints both, which is where a line edit scrolls.
    template <typename Give>
    void give(Give &&event)
    {
        const int boxCursor = cursorXOf(box);
        const int lineCursor = cursorXOf(line);
        const bool shownWholeBefore = showsWhole() && stateOf(box) == stateOf(line);
        lineChanges = 0;
        event(static_cast<QWidget *>(box));
        event(static_cast<QWidget *>(line));
        box->repaint();
        line->repaint();
        eventsLeft -= 1 + int(line->text().size() / textPerEvent);
        boxCursorMoved = cursorXOf(box) != boxCursor;
        lineCursorMoved = cursorXOf(line) != lineCursor;
        cursorsCompared = shownWholeBefore && showsWhole();
    }

    // Whether the box shows the whole of a plain line, and no composition, with room to
    // spare: then neither it nor a line edit scrolls, and both lay out the line alike.
    bool showsWhole() const
    {
        const QString text = box->text();
        return !composing && isPlain(text) && ShownLine(text, 0, box->width(), box->font()).fitsWhole(box->width() - 12);
    }

    // From here on the line edit goes on from the box's state. Where its cursor or selection
    // stood elsewhere, it may have ended an undo step where the box did not (a line edit
    // ends one when its cursor moves), and so may moving it back.
    void follow()
    {
        // A redo that empties a line edit may leave it the selection from -1 it leaves (see
        // Difference::Redo), hidden by the empty text until text put in later shows it.
        if (line->text().isEmpty())
            line->deselect();
        const State state = stateOf(box);
        if (stateOf(line) == state)
            return; // untouched: setting its selection would end its composition
        sameHistory = false;
        if (line->text() != state.text)
            line->setText(state.text);
        const qsizetype anchor = state.cursor == state.start ? state.end : state.start;
        if (anchor != state.cursor)
            line->setSelection(int(anchor), int(state.cursor - anchor));
        else
            line->setCursorPosition(int(state.cursor));
        line->repaint();
    }
};

Session &TheSession()
{
    static Session *session = [] {
        StartFuzzApplication();
        QApplication::setStyle(new CompactStyle);
        QApplication::setFont(DefaultFont());
        auto *s = new Session;
        QObject::connect(QGuiApplication::inputMethod(), &QInputMethod::cursorRectangleChanged, [s] {
            if (QGuiApplication::focusObject() == s->box)
                s->toldCursorRect = cursorRectOf(s->box);
        });
        s->window.resize(320, 80);
        s->window.show();
        s->window.activateWindow();
        if (!QTest::qWaitForWindowActive(&s->window))
            qFatal("the window did not become active");
        return s;
    }();
    return *session;
}

// The state, with the text's first code points as numbers.
void print(const char *who, const State &state)
{
    std::fprintf(stderr, "%s: cursor %lld, selection %lld to %lld, text of %lld:", who, qlonglong(state.cursor),
                 qlonglong(state.start), qlonglong(state.end), qlonglong(state.text.size()));
    for (const char32_t c : state.text.left(80).toUcs4())
        std::fprintf(stderr, " %X", unsigned(c));
    std::fprintf(stderr, "\n");
}

// Where the window of the text that the box shows an input method starts.
qsizetype windowStart(const TextBox *box)
{
    return box->inputMethodQuery(Qt::ImAbsolutePosition).toInt() - box->inputMethodQuery(Qt::ImCursorPosition).toInt();
}

void checkSame(const Session &s)
{
    const State box = stateOf(s.box);
    const State line = stateOf(s.line);
    if (box != line) {
        print("TextBox", box);
        print("QLineEdit", line);
    }
    PROPERTY(box == line);
    PROPERTY(!s.cursorsCompared || s.boxCursorMoved == s.lineCursorMoved);
    // The input method hears the same from both while the box shows it the whole text; of a
    // longer text, the box shows a window around the cursor, and counts in it.
    const QString shown = s.box->inputMethodQuery(Qt::ImSurroundingText).toString();
    if (shown.size() == box.text.size()) {
        for (const Qt::InputMethodQuery query :
             {Qt::ImCursorPosition, Qt::ImAbsolutePosition, Qt::ImAnchorPosition, Qt::ImSurroundingText,
              Qt::ImTextBeforeCursor, Qt::ImTextAfterCursor, Qt::ImCurrentSelection, Qt::ImMaximumTextLength})
            PROPERTY(s.box->inputMethodQuery(query) == s.line->inputMethodQuery(query));
        return;
    }
    const qsizetype start = windowStart(s.box);
    PROPERTY(start >= 0 && start <= box.cursor && box.cursor <= start + shown.size());
    PROPERTY(shown == QStringView(box.text).mid(start, shown.size()));
    PROPERTY(s.box->inputMethodQuery(Qt::ImTextBeforeCursor).toString() + s.box->inputMethodQuery(Qt::ImTextAfterCursor).toString()
             == shown);
    PROPERTY(s.box->inputMethodQuery(Qt::ImAbsolutePosition) == s.line->inputMethodQuery(Qt::ImAbsolutePosition));
}

// After an undo: the same text, cursor and selection, but for the cursor in a whole text
// selected, which stands at the end in the box where the step undone was a clear().
void checkUndo(const Session &s)
{
    const State box = stateOf(s.box);
    const State line = stateOf(s.line);
    const bool wholeSelected = box.start == 0 && box.end == box.text.size() && box.cursor == box.end;
    if (wholeSelected && line.text == box.text && line.start == box.start && line.end == box.end)
        return;
    checkSame(s);
}

// After a redo: the same text, and the same cursor and selection but where a line edit's
// stand outside its text or inside a surrogate pair.
void checkRedo(const Session &s)
{
    const State box = stateOf(s.box);
    const State line = stateOf(s.line);
    PROPERTY(box.text == line.text);
    const qsizetype size = line.text.size();
    if (line.cursor > size)
        PROPERTY(box.cursor == size);
    else if (splitsPair(line.text, line.cursor))
        PROPERTY(std::abs(box.cursor - line.cursor) == 1);
    else if (line.start >= 0 && line.end <= size)
        checkSame(s);
    else
        PROPERTY(box.cursor == line.cursor && box.start == box.end);
}

// Whether the piece of the line the box lays out is the largest it lays out and runs from
// `from` to `end`: only a flood of zero-width characters takes it there without filling the
// width, and what lies past it is not drawn.
bool largestPiece(const TextBox *box, qsizetype from, qsizetype end)
{
    const auto drawn = [box](qsizetype position) { return !box->characterRect(position).isNull(); };
    return from >= 0 && end <= box->text().size() && drawn(from) && (from == 0 || !drawn(from - 1))
           && drawn(end - 1) && !drawn(end);
}

// ShownLine::LargestPiece code units from `from`, and the second half of a surrogate pair
// the bound falls inside, as the box rounds a piece.
bool largestPieceFrom(const TextBox *box, qsizetype from)
{
    const qsizetype end = from + ShownLine::LargestPiece;
    return largestPiece(box, from, splitsPair(box->text(), end) ? end + 1 : end);
}

// The largest piece ending at `end`, one code unit longer where it ends with a surrogate pair.
bool largestPieceTo(const TextBox *box, qsizetype end)
{
    const qsizetype from = end - ShownLine::LargestPiece;
    return largestPiece(box, from, end) || (splitsPair(box->text(), end - 1) && largestPiece(box, from - 1, end));
}

// Whether the characters from `from` to `to` take no room in the box's font (zero-width
// spaces, joiners): the view may start after them, and nothing visible is left out.
bool takesNoRoom(const TextBox *box, qsizetype from, qsizetype to)
{
    return QFontMetricsF(box->font()).horizontalAdvance(box->text().mid(from, to - from)) == 0;
}

// The cursor is in sight, and so are the characters before and after it (a surrogate pair
// counts as one) on a line of left-to-right letters, but where the largest piece the box lays
// out starts or ends at the cursor, or where the character before the cursor takes no room:
// the view starts at most ShownLine::LargestPiece code units before the text's end, and may
// start at the cursor after a flood of zero-width characters, though the piece from there to
// the end is shorter than the largest. Among right-to-left letters the character before the
// cursor may stand at the far end of their run, in a line edit too.
// During a composition the cursor stands inside the composed text, which is drawn between
// those characters: where it is wider than the box, keeping its cursor in sight pushes the
// text on one side or both out of view, as in a line edit.
void checkDrawing(const TextBox *box, bool composing)
{
    const QRect cursor = box->cursorRect();
    PROPERTY(cursor.left() >= 0 && cursor.left() + cursor.width() <= box->width());
    const QString text = box->text();
    const qsizetype at = box->cursorPosition();
    if (!composing && at > 0 && at < text.size() && !hasRightToLeft(text)) {
        const qsizetype before = splitsPair(text, at - 1) ? at - 2 : at - 1;
        PROPERTY(!box->characterRect(before).isNull() || largestPieceFrom(box, at) || takesNoRoom(box, before, at));
        PROPERTY(!box->characterRect(at).isNull() || largestPieceTo(box, at));
    }
}

// The checks of the box alone after every event, against its state before.
void checkBox(Session &s, const State &before, bool composing = false)
{
    const QString text = s.box->text();
    PROPERTY(text != before.text ? s.changes == 1 : s.changes == 0 || (s.changes == 1 && s.lineChanges > 0));
    s.changes = 0;
    for (const qsizetype position : {s.box->cursorPosition(), s.box->selectionStart(), s.box->selectionEnd()})
        PROPERTY(!splitsPair(text, position));
    checkDrawing(s.box, composing);
    PROPERTY(s.toldCursorRect == cursorRectOf(s.box));
}

// Only a piece next to where the cursor was went, on the side the key deletes towards.
void checkDeletedNext(const State &before, const State &after, bool backward)
{
    const qsizetype removed = before.text.size() - after.text.size();
    PROPERTY(removed >= 0 && after.start == after.end);
    const qsizetype start = backward ? before.cursor - removed : before.cursor;
    PROPERTY(start >= 0 && after.text == QString(before.text).remove(start, removed));
}

// A word deletion over a selection: the cursor went a word on or back, the selection
// stretching or shrinking from its anchor, and what was then selected went.
void checkDeletedFromAnchor(const State &before, const State &after)
{
    const qsizetype anchor = before.cursor == before.start ? before.end : before.start;
    const qsizetype removed = before.text.size() - after.text.size();
    PROPERTY(removed >= 0 && after.start == after.end);
    PROPERTY(after.cursor == anchor || after.cursor + removed == anchor);
    PROPERTY(after.text == QString(before.text).remove(after.cursor, removed));
}

// The grapheme clusters a line edit sees beside a position, found over the whole text: from
// the start of the one before it to the end of the one after it, or the one around it.
struct Clusters {
    qsizetype start;
    qsizetype end;
    bool inside;
};

Clusters clustersAround(const QString &text, qsizetype position)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(position);
    const bool inside = !finder.isAtBoundary();
    const qsizetype end = finder.toNextBoundary();
    finder.setPosition(position);
    const qsizetype start = finder.toPreviousBoundary();
    return {std::max<qsizetype>(start, 0), end < 0 ? text.size() : end, inside};
}

// Whether a position stands in or beside a cluster the box crosses one code point at a time.
bool besideLongCluster(const QString &text, qsizetype position)
{
    const Clusters around = clustersAround(text, position);
    if (around.inside)
        return around.end - around.start >= GraphemeReach;
    return position - around.start >= GraphemeReach || around.end - position >= GraphemeReach;
}

// Beside such a cluster, Left, Right and Delete take the box one code point on and a line
// edit over the whole cluster.
bool stepsInLongCluster(const Key &key, const State &before)
{
    // Offscreen, in Windows' scheme, Left and Right move on from the cursor over a selection too.
    const bool deletes = key.key == Qt::Key_Delete && key.modifiers == none && before.start == before.end;
    return (key.difference == Difference::CharacterMove || deletes) && besideLongCluster(before.text, before.cursor);
}

// Then both go the same way, and the box no further.
void checkStepWithin(const Session &s, const State &before)
{
    const State box = stateOf(s.box);
    const State line = stateOf(s.line);
    if (box.text != before.text || line.text != before.text) {
        checkDeletedNext(before, box, false);
        checkDeletedNext(before, line, false);
        PROPERTY(box.text.size() >= line.text.size());
    } else if (!before.text.isRightToLeft()) {
        const qsizetype boxMoved = box.cursor - before.cursor;
        const qsizetype lineMoved = line.cursor - before.cursor;
        PROPERTY(boxMoved * lineMoved >= 0 && std::abs(boxMoved) <= std::abs(lineMoved));
    }
}

void pressKey(Session &s, const Key &key)
{
    const State before = stateOf(s.box);
    QString clipboardAfterBox;
    s.give([&](QWidget *w) {
        QTest::keyClick(w, key.key, key.modifiers);
        if (w == s.box)
            clipboardAfterBox = QGuiApplication::clipboard()->text();
    });
    checkBox(s, before);
    PROPERTY(QGuiApplication::clipboard()->text() == clipboardAfterBox);
    switch (stepsInLongCluster(key, before) ? Difference::LongCluster : key.difference) {
    case Difference::LongCluster:
        checkStepWithin(s, before);
        break;
    case Difference::None:
        checkSame(s);
        break;
    case Difference::CharacterMove:
        PROPERTY(s.box->text() == before.text);
        if (!before.text.isRightToLeft())
            checkSame(s);
        break;
    case Difference::WordMove:
        PROPERTY(s.box->text() == before.text && s.line->text() == before.text);
        if (!before.text.isRightToLeft())
            PROPERTY((s.box->cursorPosition() - before.cursor) * (s.line->cursorPosition() - before.cursor) >= 0);
        break;
    case Difference::WordDeletion:
        if (before.start == before.end) {
            checkDeletedNext(before, stateOf(s.box), key.key == Qt::Key_Backspace);
            checkDeletedNext(before, stateOf(s.line), key.key == Qt::Key_Backspace);
        } else {
            checkDeletedFromAnchor(before, stateOf(s.box));
            checkDeletedFromAnchor(before, stateOf(s.line));
        }
        break;
    case Difference::Undo:
        if (s.sameHistory)
            checkUndo(s);
        break;
    case Difference::Redo:
        if (s.sameHistory)
            checkRedo(s);
        break;
    }
    s.follow();
}

// Each code point goes as one key press, as a keyboard sends it.
void type(Session &s, const QString &text)
{
    for (qsizetype i = 0; i < text.size() && s.eventsLeft > 0;) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString typed = text.mid(i, length);
        i += length;
        const State before = stateOf(s.box);
        s.give([&](QWidget *w) {
            QTest::sendKeyEvent(QTest::Click, w, keyFor(typed.toUcs4().first()), typed, Qt::NoModifier);
        });
        checkBox(s, before);
        checkSame(s);
    }
}

void paste(Session &s, FuzzBytes &in, bool shiftInsert)
{
    QGuiApplication::clipboard()->setText(pastedText(in));
    pressKey(s, shiftInsert ? Key {Qt::Key_Insert, shift, Difference::None} : Key {Qt::Key_V, ctrl, Difference::None});
}

void setText(Session &s, const QString &text)
{
    const State before = stateOf(s.box);
    s.give([&](QWidget *w) {
        if (w == s.box)
            s.box->setText(text);
        else
            s.line->setText(text);
    });
    checkBox(s, before);
    checkSame(s);
    s.sameHistory = true;
}

void sendMouse(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
               Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent event(type, at, w->mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(w, &event);
}

int xFor(std::uint8_t byte, int width)
{
    return -12 + byte * (width + 24) / 255;
}

// A click (perhaps with Shift), a double click, or a drag that starts outside the selection:
// one pressed inside it drags the text out of the box, which a line edit does only when
// told to. A double click selects a word, which the box finds as its word moves do. Where
// the mouse lands is compared on lines that the box shows whole, within a character: the box
// lays out only the piece of a line it shows, whose glyphs may stand a fraction of a pixel
// from where the whole line has them, so that a click near the edge of a character may land
// on its other side; and on a line that does not fit, the box and a line edit scroll to
// views a few pixels apart. It is not compared on a line with a tab, which the box draws as
// one blank and a line edit as wide as to the next tab stop; among right-to-left letters,
// which a line edit may run from right to left; nor during a composition, where a line edit
// gives a click on the composition to the input method, and the box ends the composition
// and places the cursor.
bool mouseCompared(const TextBox *box, bool composing)
{
    const QString text = box->text();
    const QRect first = box->characterRect(0);
    const QRect last = box->characterRect(text.size() - 1);
    return !composing && !hasRightToLeft(text) && !text.contains(u'\t')
           && (text.isEmpty()
               || (!first.isNull() && first.left() >= 0 && !last.isNull() && last.right() < box->width()));
}

void checkNear(const Session &s)
{
    const QString text = s.box->text();
    const Clusters around = clustersAround(text, s.box->cursorPosition());
    const qsizetype line = s.line->cursorPosition();
    PROPERTY(s.line->text() == text);
    PROPERTY(line >= around.start && line <= around.end);
}

void useMouse(Session &s, FuzzBytes &in, bool composing = false)
{
    const std::uint8_t how = in.next();
    const int y = s.box->height() / 2;
    const QPoint at(xFor(in.next(), s.box->width()), y);
    const Qt::KeyboardModifiers modifiers = (how & 4) ? shift : none;
    const qsizetype pressedAt = s.box->positionAt(at);
    const bool inSelection = pressedAt > s.box->selectionStart() && pressedAt < s.box->selectionEnd();
    const State before = stateOf(s.box);
    s.give([&](QWidget *w) { sendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, modifiers); });
    QPoint released = at;
    const bool compared = mouseCompared(s.box, composing);
    if (how % 3 == 2 && !inSelection) {
        for (int moves = 1 + (how >> 3) % 3; moves > 0; --moves) {
            released = QPoint(xFor(in.next(), s.box->width()), y);
            s.give([&](QWidget *w) { sendMouse(w, QEvent::MouseMove, released, Qt::LeftButton, modifiers); });
            checkBox(s, before);
            if (compared)
                checkNear(s);
        }
    }
    s.give([&](QWidget *w) { sendMouse(w, QEvent::MouseButtonRelease, released, Qt::NoButton, modifiers); });
    if (how % 3 == 1) {
        s.give([&](QWidget *w) {
            sendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, {});
            sendMouse(w, QEvent::MouseButtonDblClick, at, Qt::LeftButton, {});
            sendMouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton, {});
        });
    }
    checkBox(s, before);
    PROPERTY(s.box->text() == before.text);
    if (how % 3 != 1 && compared)
        checkNear(s);
    s.follow();
}

// A middle click, perhaps with Shift, at a place taken from the bytes. Qt's offscreen platform
// has no primary selection of X11 (QClipboard::supportsSelection() is false there), so that it
// pastes nothing in either: it places the cursor as a left click does and leaves the text as
// it was, and the undo and redo keys after it are compared as after any other event. Its paste
// is tested under X11 (tst_text_box_x11 and the X11 runs of tst_text_box_as_line_edit).
void middleClick(Session &s, FuzzBytes &in)
{
    const std::uint8_t how = in.next();
    const QPoint at(xFor(in.next(), s.box->width()), s.box->height() / 2);
    const Qt::KeyboardModifiers modifiers = (how & 1) ? shift : none;
    const State before = stateOf(s.box);
    const bool compared = mouseCompared(s.box, false);
    s.give([&](QWidget *w) {
        sendMouse(w, QEvent::MouseButtonPress, at, Qt::MiddleButton, modifiers, Qt::MiddleButton);
        sendMouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton, modifiers, Qt::MiddleButton);
    });
    checkBox(s, before);
    PROPERTY(!QGuiApplication::clipboard()->supportsSelection());
    PROPERTY(s.box->text() == before.text);
    if (compared)
        checkNear(s);
    s.follow();
}

// The code units of the `count` code points before the cursor, or fewer at the text's start or
// at `first`.
qsizetype unitsBefore(const QString &text, qsizetype cursor, int count, qsizetype first = 0)
{
    qsizetype position = cursor;
    for (; count > 0 && position > first; --count)
        position -= splitsPair(text, position - 1) && position >= 2 ? 2 : 1;
    return cursor - position;
}

// A composition shown at the cursor, perhaps a click while it is on, then what the input
// method commits, perhaps from a few code points before the cursor and over some of them.
void compose(Session &s, FuzzBytes &in)
{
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
    State before = stateOf(s.box);
    s.composing = true;
    s.give([&](QWidget *w) {
        QInputMethodEvent composing(preedit, attributes);
        QApplication::sendEvent(w, &composing);
    });
    checkBox(s, before, true);
    checkSame(s);

    if (how & 1)
        useMouse(s, in, true);

    const QString commit = (how & 2) ? in.utf8(32) : shortText(in);
    before = stateOf(s.box);
    // An input method replaces only text it has seen before the cursor, never around a
    // selection made while it composed (a line edit takes the range after the selection has
    // gone, and may then keep a selection past the end of its text).
    const int back = before.start == before.end ? (how >> 2) % 4 : 0;
    const qsizetype from = unitsBefore(before.text, before.cursor, back);
    const qsizetype kept = (how & 0x40) ? unitsBefore(before.text, before.cursor, (how >> 4) % 4) : 0;
    const qsizetype replaced = std::max<qsizetype>(from - kept, 0);
    s.give([&](QWidget *w) {
        QInputMethodEvent committing;
        committing.setCommitString(commit, -int(from), int(replaced));
        QApplication::sendEvent(w, &committing);
    });
    s.composing = false;
    checkBox(s, before);
    checkSame(s);
}

// The code units of the `count` code points after a position, or fewer at the text's end or
// at `last`.
qsizetype unitsAfter(const QString &text, qsizetype position, int count, qsizetype last = -1)
{
    qsizetype end = position;
    for (; count > 0 && end < (last < 0 ? text.size() : last); --count)
        end += splitsPair(text, end + 1) ? 2 : 1;
    return end - position;
}

// The position, or the one before it where it falls inside a surrogate pair.
qsizetype whole(const QString &text, qsizetype position)
{
    return splitsPair(text, position) ? position - 1 : position;
}

// Sends an input method's event to both and checks them after it; where its range ran past
// the end of the text (`pastTheEnd`), a line edit keeps a selection past the end, and its
// history differs: only the text and cursor are compared.
void sendInputMethod(Session &s, const QInputMethodEvent &event, bool pastTheEnd = false,
                     const QInputMethodEvent *toLine = nullptr)
{
    const State before = stateOf(s.box);
    s.give([&](QWidget *w) {
        const std::unique_ptr<QInputMethodEvent> copy((w == s.line && toLine ? toLine : &event)->clone());
        QApplication::sendEvent(w, copy.get());
        s.composing = !event.preeditString().isEmpty();
    });
    checkBox(s, before, s.composing);
    if (pastTheEnd) {
        PROPERTY(s.box->text() == s.line->text() && s.box->cursorPosition() == s.line->cursorPosition());
        s.sameHistory = false;
    } else {
        checkSame(s);
    }
    s.follow();
}

// A move of the cursor by code or by a screen reader, to places taken from the bytes.
void moveByCode(Session &s, FuzzBytes &in)
{
    const QString text = s.box->text();
    const auto place = [&] { return whole(text, in.next() % (text.size() + 1)); };
    const std::uint8_t how = in.next();
    const qsizetype anchor = place();
    const qsizetype cursor = place();
    const State before = stateOf(s.box);
    s.give([&](QWidget *w) {
        auto *box = qobject_cast<TextBox *>(w);
        switch (how % 4) {
        case 0:
            box ? box->setCursorPosition(cursor) : s.line->setCursorPosition(int(cursor));
            break;
        case 1:
            box ? box->setSelection(anchor, cursor - anchor) : s.line->setSelection(int(anchor), int(cursor - anchor));
            break;
        case 2:
            box ? box->selectAll() : s.line->selectAll();
            break;
        default:
            QAccessible::queryAccessibleInterface(w)->textInterface()->setSelection(0, int(anchor), int(cursor));
            break;
        }
        s.composing = false;
    });
    checkBox(s, before);
    checkSame(s);
    s.follow();
}

// A screen reader's deletion, insertion or replacement through each one's accessible interface,
// at offsets taken from the bytes: inside the text on whole characters, before its start, past
// its end, or an end before the start. Inside the text the two agree. Outside it the box changes
// nothing, the selection included, but for an insertion past the end, which goes at the end
// (a line edit counts a negative start from the end, pads an insertion past the end with blanks,
// and replaces up to the end for an end before the start). A line edit sets its whole text and
// forgets its history; in the box the edit joins the undo step before it where the cursor did
// not move, as an insertion after a selection set by code does in a line edit: undo takes it
// back, and redo puts it again.
void editAsScreenReader(Session &s, FuzzBytes &in)
{
    const QString text = s.box->text();
    const int size = int(text.size());
    const auto offset = [&] {
        const std::uint8_t byte = in.next();
        switch (byte % 4) {
        case 0:
            return -1 - byte / 4 % 8;
        case 1:
            return size + 1 + byte / 4 % 8;
        default:
            return int(whole(text, byte / 4 % (size + 1)));
        }
    };
    const std::uint8_t how = in.next() % 3;
    const int start = offset();
    const int end = how == 1 ? start : offset();
    const QString inserted = how == 0 ? QString() : shortText(in);
    const State before = stateOf(s.box);
    s.give([&](QWidget *w) {
        QAccessibleEditableTextInterface *edited = QAccessible::queryAccessibleInterface(w)->editableTextInterface();
        if (how == 0)
            edited->deleteText(start, end);
        else if (how == 1)
            edited->insertText(start, inserted);
        else
            edited->replaceText(start, end, inserted);
    });
    checkBox(s, before);
    const State after = stateOf(s.box);
    if (start >= 0 && start <= size && end >= start)
        PROPERTY(after.text == s.line->text());
    else if (how == 1 && start > size)
        PROPERTY(after.text == text + inserted);
    else
        PROPERTY(after == before);
    if (after.text != before.text) {
        s.box->undo();
        PROPERTY(s.box->text() != after.text);
        s.box->redo();
        PROPERTY(s.box->text() == after.text);
        s.changes = 0;
    }
    s.sameHistory = false;
    s.follow();
}

// Text inserted at the cursor over the selection, or the box emptied, by code; then perhaps
// an undo and a redo, which both take as the same steps: the undo puts back what was there
// before (checkUndo), and the redo puts the edit back.
void editByCode(Session &s, FuzzBytes &in)
{
    const std::uint8_t how = in.next();
    const bool clearing = how & 1;
    const QString inserted = clearing ? QString() : pastedText(in);
    State before = stateOf(s.box);
    s.give([&](QWidget *w) {
        if (w == s.box)
            clearing ? s.box->clear() : s.box->insert(inserted);
        else
            clearing ? s.line->clear() : s.line->insert(inserted);
    });
    checkBox(s, before);
    checkSame(s);
    if (!(how & 2))
        return s.follow();
    const State edited = stateOf(s.box);
    before = edited;
    s.give([](QWidget *w) { QTest::keyClick(w, Qt::Key_Z, ctrl); });
    checkBox(s, before);
    if (s.sameHistory)
        checkUndo(s);
    s.follow();
    before = stateOf(s.box);
    s.give([](QWidget *w) { QTest::keyClick(w, Qt::Key_Y, ctrl); });
    checkBox(s, before);
    // Where the undo took a step back, the redo puts it again; where the edit changed nothing
    // and there was no step to undo, the redo may put one undone earlier.
    if (before.text != edited.text)
        PROPERTY(s.box->text() == edited.text);
    if (s.sameHistory)
        checkRedo(s);
    s.follow();
}

// The text and cursor an input method's ranges count in, and the part of that text it was
// shown, from `first` to `last`: what brings input (a commit, a composition) takes the selection
// away first, and the ranges count from there. The window the box shows of a long line stops at
// the selection's start where the selection reaches out of it.
struct Counted {
    QString text;
    qsizetype at;
    qsizetype first;
    qsizetype last;
};

Counted whereInputCounts(const TextBox *box, bool bringsInput)
{
    QString text = box->text();
    qsizetype at = box->cursorPosition();
    qsizetype first = windowStart(box);
    qsizetype last = first + box->inputMethodQuery(Qt::ImSurroundingText).toString().size();
    if (bringsInput && box->hasSelectedText()) {
        at = box->selectionStart();
        const qsizetype removed = box->selectionEnd() - at;
        text.remove(at, removed);
        const auto afterRemoval = [&](qsizetype position) {
            return position <= at ? position : std::max(position - removed, at);
        };
        first = afterRemoval(first);
        last = afterRemoval(last);
    }
    return {text, at, first, last};
}

// An input method's selection (as Windows' reconversion selects a word before it composes over
// it), perhaps with a composition, or after a commit that may replace up to three code points
// before the cursor, as an input method corrects what it committed. Its positions count in the
// text after the commit, near the cursor, inside what the input method was shown; the line edit
// is sent them counted from the start of its text.
void selectWithInputMethod(Session &s, FuzzBytes &in, std::uint8_t how)
{
    const std::int8_t startStep = std::int8_t(in.next());
    const std::int8_t endStep = std::int8_t(in.next());
    const QString preedit = (how & 4) ? shortText(in) : QString();
    const QString commit = (how & 8) ? shortText(in) : QString();
    Counted counted = whereInputCounts(s.box, !preedit.isEmpty() || !commit.isEmpty());
    const bool corrects = (how & 16) && !commit.isEmpty();
    const qsizetype replaced = corrects ? unitsBefore(counted.text, counted.at, (how >> 5) % 4, counted.first) : 0;
    counted.text.replace(counted.at - replaced, replaced, commit);
    counted.at += commit.size() - replaced;
    counted.last += commit.size() - replaced;
    const auto inShown = [&](qsizetype position) {
        return whole(counted.text, std::clamp(position, counted.first, counted.last));
    };
    const qsizetype start = inShown(counted.at + startStep % 16);
    const qsizetype end = inShown(start + endStep % 9);
    const auto selecting = [&](qsizetype from) {
        auto event = std::make_unique<QInputMethodEvent>(
            preedit, QList<QInputMethodEvent::Attribute>{{QInputMethodEvent::Selection, int(start - from), int(end - start), {}}});
        event->setCommitString(commit, -int(replaced), int(replaced));
        return event;
    };
    sendInputMethod(s, *selecting(counted.first), false, selecting(0).get());
    if (!preedit.isEmpty())
        sendInputMethod(s, QInputMethodEvent());
}

// What an input method does besides composing and committing before the cursor: it selects
// text, with or without a commit, deletes on either side of the cursor without a commit, gives a
// negative length (which moves the cursor on) or a range past the end of the text, commits over
// a range after the cursor, and has its composition ended by a move of the cursor by code or a
// screen reader. Every range starts and ends between whole characters inside what the input
// method was shown, as an input method counts them; a commit starts inside the text (a line edit
// pads the text with blanks up to a start past its end, the box puts it at the end).
void useInputMethod(Session &s, FuzzBytes &in)
{
    const std::uint8_t how = in.next();
    if (how % 4 == 0)
        return selectWithInputMethod(s, in, how);
    if (how % 4 == 3) {
        QString preedit = shortText(in);
        if (preedit.isEmpty())
            preedit = u"yan"_s;
        sendInputMethod(s, QInputMethodEvent(preedit, {}));
        moveByCode(s, in);
        sendInputMethod(s, QInputMethodEvent(preedit, {}));
        sendInputMethod(s, QInputMethodEvent());
        return;
    }
    const int count = in.next() % 4;
    const QString commit = how % 4 == 2 ? shortText(in) : QString();
    const auto [rest, at, first, last] = whereInputCounts(s.box, !commit.isEmpty() || !(how & 16));
    const qsizetype left = rest.size();
    qsizetype from = (how & 4) ? unitsAfter(rest, at, count, last) : -unitsBefore(rest, at, count, first);
    if ((how & 8) && commit.isEmpty())
        from = left - at + 1 + count; // past the end
    const qsizetype start = std::clamp<qsizetype>(at + from, 0, left);
    const qsizetype length = (how & 16) ? -unitsAfter(rest, at, in.next() % 4, last)
                                        : unitsAfter(rest, start, in.next() % 5, last);
    QInputMethodEvent event;
    event.setCommitString(commit, int(from), int(length));
    sendInputMethod(s, event, length > 0 && at + from + length > left);
}

} // namespace

// Opcodes, by the low three bits of their byte:
// 0  type a short text; 7 type a text of UTF-8 bytes
// 1  paste a text through the clipboard with Ctrl+V or Shift+Insert (bit 3)
// 2, 3  press a key of the table
// 4  a click, double click or drag at places taken from the bytes, or with bit 7 a middle click
// 5  set the text by code, or with bit 3 move the cursor by code or a screen reader, with bit 4
//    insert text or clear the box by code, and with bits 3 and 4 a screen reader's edit
// 6  a composition and its commit, or with bit 3 what else an input method does
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Session &s = TheSession();
    FuzzBytes in(data, size);
    const int width = 54 + in.next() * 246 / 255;
    const std::uint8_t look = in.next();
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignCenter, Qt::AlignRight, Qt::AlignCenter};
    s.start(width, 16 + (look >> 2) % 5, alignments[look % 4] | Qt::AlignVCenter);
    QGuiApplication::clipboard()->clear(); // nothing an earlier input left there

    while (!in.done() && s.eventsLeft > 0) {
        const std::uint8_t op = in.next();
        switch (op % 8) {
        case 0:
            type(s, shortText(in));
            break;
        case 7:
            type(s, in.utf8(32));
            break;
        case 1:
            paste(s, in, op & 8);
            break;
        case 2:
        case 3:
            pressKey(s, keys[in.next() % std::size(keys)]);
            break;
        case 4:
            if (op & 128)
                middleClick(s, in);
            else
                useMouse(s, in);
            break;
        case 5:
            if ((op & 24) == 24)
                editAsScreenReader(s, in);
            else if (op & 8)
                moveByCode(s, in);
            else if (op & 16)
                editByCode(s, in);
            else
                setText(s, pastedText(in));
            break;
        case 6:
            if (op & 8)
                useInputMethod(s, in);
            else
                compose(s, in);
            break;
        }
    }
    return 0;
}
