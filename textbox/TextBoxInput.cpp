// The text box's handling of what the user does: keys, input methods, the mouse, dragging
// and dropping text, and the edit menu.

#include "TextBox.h"

#include "Graphemes.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyleHints>
#include <QTextCharFormat>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

// Whether a key types its text, as a line edit decides: format characters (joiners, marks
// of direction) always; otherwise not with Ctrl or Ctrl+Shift, and then printed characters,
// private-use characters and any character beyond the 16-bit range.
bool typesText(const QKeyEvent *event)
{
    const QString typed = event->text();
    if (typed.isEmpty())
        return false;
    const QChar first = typed.front();
    if (first.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return first.isPrint() || first.category() == QChar::Other_PrivateUse
           || (first.isHighSurrogate() && typed.size() > 1 && typed[1].isLowSurrogate());
}

// Whether the platform theme follows Windows' key scheme, told by a key only that scheme
// binds: Alt+Backspace to undo.
bool windowsKeyScheme()
{
    return QKeySequence::keyBindings(QKeySequence::Undo).contains(QKeySequence(Qt::ALT | Qt::Key_Backspace));
}

} // namespace

// The keys a line edit keeps from the window's shortcuts: those it edits or moves with, and
// every key that types, as QLineEdit keeps them.
void TextBox::keepOwnKeys(QKeyEvent *event)
{
    static constexpr QKeySequence::StandardKey kept[] = {
        QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Redo, QKeySequence::Undo,
        QKeySequence::DeleteCompleteLine, QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord,
        QKeySequence::MoveToStartOfLine, QKeySequence::MoveToEndOfLine, QKeySequence::MoveToStartOfDocument,
        QKeySequence::MoveToEndOfDocument, QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord,
        QKeySequence::SelectStartOfLine, QKeySequence::SelectEndOfLine, QKeySequence::SelectStartOfBlock,
        QKeySequence::SelectEndOfBlock, QKeySequence::SelectStartOfDocument, QKeySequence::SelectAll,
        QKeySequence::SelectEndOfDocument};
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int key = event->key();
    if (std::any_of(std::begin(kept), std::end(kept), [&](QKeySequence::StandardKey standard) { return event == standard; })
        || ((modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier || modifiers == Qt::KeypadModifier)
            && (key < Qt::Key_Escape || key == Qt::Key_Delete || key == Qt::Key_Backspace || key == Qt::Key_Home
                || key == Qt::Key_End || key == Qt::Key_Left || key == Qt::Key_Right)))
        event->accept();
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    emit KeyDown(event->key(), event->modifiers());
    if (editKey(event) || moveKey(event))
        offerSelection();
    else if (typesText(event))
        edit([&] { editing.type(event->text()); });
    else
        event->ignore();
}

// The editing keys in the order a line edit tries them, the platform's key scheme first.
bool TextBox::editKey(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (event == QKeySequence::Undo)
        undo();
    else if (event == QKeySequence::Redo)
        redo();
    else if (event == QKeySequence::SelectAll)
        selectAll();
    else if (event == QKeySequence::Copy)
        copy();
    else if (event == QKeySequence::Paste)
        // Ctrl+Shift+Insert, which the schemes of X11, KDE and GNOME bind, pastes X11's
        // primary selection.
        pasteFrom(event->key() == Qt::Key_Insert && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)
                      ? QClipboard::Selection
                      : QClipboard::Clipboard);
    else if (event == QKeySequence::Cut)
        cut();
    else if (event == QKeySequence::DeleteEndOfLine)
        cutFrom(editing.cursor());
    else if (event == QKeySequence::Delete)
        edit([&] { editing.deleteForward(); });
    else if (event == QKeySequence::DeleteEndOfWord || event == QKeySequence::DeleteStartOfWord) {
        // The cursor goes a word on or back, stretching a selection from where it stands, and
        // what is then selected goes.
        edit([&] {
            const qsizetype cursor = editing.cursor();
            editing.moveCursor(event == QKeySequence::DeleteEndOfWord ? editing.nextWord(cursor)
                                                                      : editing.previousWord(cursor),
                               true);
            editing.insert(QString());
        });
    } else if (event == QKeySequence::DeleteCompleteLine)
        cutFrom(0);
    else if (event->key() == Qt::Key_Backspace && (modifiers & Qt::ControlModifier))
        // Ctrl with Backspace where no scheme binds it (with Shift): the cursor goes a word back,
        // stretching a selection, then Delete, which at the start takes the character after it.
        edit([&] {
            editing.moveCursor(editing.previousWord(editing.cursor()), true);
            editing.deleteForward();
        });
    else if (event->key() == Qt::Key_Backspace)
        edit([&] { editing.deleteBackward(); });
    else
        return false;
    return true;
}

// Cuts from the position to the end of the text, whatever was selected.
void TextBox::cutFrom(qsizetype position)
{
    edit([&] {
        editing.select(position, editing.text().size());
        copy();
        editing.insert(QString());
    });
}

bool TextBox::moveKey(QKeyEvent *event)
{
    const qsizetype cursor = editing.cursor();
    const auto moveTo = [&](qsizetype position, bool select) {
        finishComposition();
        edit([&] { editing.moveCursor(position, select); });
    };
    // With a selection, Left and Right end it at its edge, but in Windows' scheme, where they
    // move on from the cursor.
    const bool toEdge = editing.hasSelection() && !windowsKeyScheme();
    if (event == QKeySequence::MoveToStartOfLine || event == QKeySequence::MoveToStartOfBlock)
        moveTo(0, false);
    else if (event == QKeySequence::MoveToEndOfLine || event == QKeySequence::MoveToEndOfBlock)
        moveTo(editing.text().size(), false);
    else if (event == QKeySequence::SelectStartOfLine || event == QKeySequence::SelectStartOfBlock)
        moveTo(0, true);
    else if (event == QKeySequence::SelectEndOfLine || event == QKeySequence::SelectEndOfBlock)
        moveTo(editing.text().size(), true);
    else if (event == QKeySequence::MoveToNextChar)
        moveTo(toEdge ? editing.selectionEnd() : editing.nextCharacter(cursor), false);
    else if (event == QKeySequence::SelectNextChar)
        moveTo(editing.nextCharacter(cursor), true);
    else if (event == QKeySequence::MoveToPreviousChar)
        moveTo(toEdge ? editing.selectionStart() : editing.previousCharacter(cursor), false);
    else if (event == QKeySequence::SelectPreviousChar)
        moveTo(editing.previousCharacter(cursor), true);
    else if (event == QKeySequence::MoveToNextWord || event == QKeySequence::SelectNextWord)
        moveTo(editing.nextWord(cursor), event == QKeySequence::SelectNextWord);
    else if (event == QKeySequence::MoveToPreviousWord || event == QKeySequence::SelectPreviousWord)
        moveTo(editing.previousWord(cursor), event == QKeySequence::SelectPreviousWord);
    else
        return false;
    return true;
}

// QWidgetLineControl::processInputMethodEvent, step by step. A finished composition goes in
// as typing; an unfinished one is shown at the cursor. Either takes the place of the
// selection as soon as it begins. The input method may also select text, as Windows'
// reconversion selects a word before it composes over it. Its positions count from the start
// of the window of text it is shown (inputMethodQuery), and stay inside that window.
void TextBox::inputMethodEvent(QInputMethodEvent *event)
{
    const SurroundingWindow window = surroundingWindow();
    const QString &commit = event->commitString();
    const qsizetype replacementStart = event->replacementStart();
    const qsizetype replacementLength = event->replacementLength();
    const bool gettingInput = !commit.isEmpty() || event->preeditString() != composition.text || replacementLength > 0;
    edit([&] {
        if (gettingInput)
            editing.removeSelectedText();
        // Where the cursor goes when nothing is committed.
        qsizetype after = editing.cursor();
        if (replacementStart <= 0)
            after += commit.size() - std::min(-replacementStart, replacementLength);
        // A line edit puts a start past the end of the text there, padded with blanks; here it
        // stays at the end, and before the window's start at its start.
        const qsizetype size = editing.text().size();
        const qsizetype first = std::min(window.start, size);
        const qsizetype start = std::clamp(editing.cursor() + replacementStart, first, size);
        if (replacementLength != 0) // in a line edit the range takes the selection's place
            editing.select(start, start);
        // A range that runs past the end of the text removes nothing, as in a line edit.
        if (replacementLength > 0 && start + replacementLength <= size) {
            editing.select(start + replacementLength, start); // the cursor stays at the start
            editing.removeSelectedText();
        }
        if (!commit.isEmpty()) {
            editing.select(start, start);
            editing.insert(commit);
        } else {
            after = std::clamp(after, first, editing.text().size());
            if (after > 0 && after < editing.text().size() && editing.text()[after].isLowSurrogate()
                && editing.text()[after - 1].isHighSurrogate())
                --after; // not between the halves of a pair
            editing.select(editing.hasSelection() ? editing.anchor() : after, after);
        }
        for (const QInputMethodEvent::Attribute &attribute : event->attributes()) {
            if (attribute.type != QInputMethodEvent::Selection)
                continue;
            const qsizetype end = std::min(window.end, editing.text().size());
            const auto inWindow = [&](qsizetype position) {
                return std::clamp(window.start + position, std::min(window.start, end), end);
            };
            const qsizetype cursor = inWindow(qsizetype(attribute.start) + attribute.length);
            editing.select(attribute.length ? inWindow(attribute.start) : cursor, cursor);
        }
    }, Told::Replacements, CursorNews::BeforeChange);
    composition = {editing.cursor(), event->preeditString(), {}, int(event->preeditString().size())};
    for (const QInputMethodEvent::Attribute &attribute : event->attributes()) {
        const QTextCharFormat format = attribute.value.value<QTextFormat>().toCharFormat();
        if (attribute.type == QInputMethodEvent::Cursor) {
            composition.cursor = attribute.start;
            composition.cursorHidden = attribute.length == 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat && format.isValid()) {
            composition.formats << QTextLayout::FormatRange {attribute.start, attribute.length, format};
        }
    }
    if (composition.text.isEmpty())
        composition = {};
    keepCursorShown();
    update();
}

// The whole text while it is no longer than SurroundingWindow::Bound, as a line edit answers
// within its default length limit; beyond it, a window of that size around the cursor, on
// the boundaries of characters, so that an input method that reads the text around the
// cursor at every key does not copy a long line each time.
TextBox::SurroundingWindow TextBox::surroundingWindow() const
{
    const QString &text = editing.text();
    if (text.size() <= SurroundingWindow::Bound)
        return {0, text.size()};
    const qsizetype cursor = editing.cursor();
    const qsizetype half = SurroundingWindow::Bound / 2;
    qsizetype start = std::max<qsizetype>(cursor - half, 0);
    qsizetype end = std::min(cursor + half, text.size());
    if (start > 0)
        start = std::min(NextGraphemeBoundary(text, PreviousGraphemeBoundary(text, start)), cursor);
    if (end < text.size())
        end = std::max(PreviousGraphemeBoundary(text, NextGraphemeBoundary(text, end)), cursor);
    return {start, end};
}

// The answers of a line edit, over the window of the text the input method is shown: its
// positions count from the window's start.
QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const SurroundingWindow window = surroundingWindow();
    const QString &text = editing.text();
    const qsizetype cursor = editing.cursor();
    const auto inWindow = [&](qsizetype position) {
        return int(std::clamp(position, window.start, window.end) - window.start);
    };
    switch (query) {
    case Qt::ImEnabled: return isEnabled();
    case Qt::ImCursorRectangle: return cursorRect();
    case Qt::ImAnchorRectangle: return editing.hasSelection() ? rectAt(editing.anchor()) : cursorRect();
    case Qt::ImFont: return font();
    case Qt::ImAbsolutePosition: return int(cursor);
    case Qt::ImCursorPosition: return inWindow(cursor);
    case Qt::ImAnchorPosition: return inWindow(editing.anchor());
    case Qt::ImSurroundingText: return text.mid(window.start, window.end - window.start);
    case Qt::ImTextBeforeCursor: return text.mid(window.start, cursor - window.start);
    case Qt::ImTextAfterCursor: return text.mid(cursor, window.end - cursor);
    case Qt::ImCurrentSelection: {
        const qsizetype from = window.start + inWindow(editing.selectionStart());
        return text.mid(from, window.start + inWindow(editing.selectionEnd()) - from);
    }
    case Qt::ImMaximumTextLength: return std::numeric_limits<int>::max();
    case Qt::ImReadOnly: return false;
    default: return QWidget::inputMethodQuery(query);
    }
}

// Any button but the right places the cursor, as in a line edit; the middle one then pastes
// X11's primary selection there as it comes up.
void TextBox::mousePressEvent(QMouseEvent *event)
{
    finishComposition();
    if (event->button() == Qt::RightButton)
        return;
    const QPoint point = event->position().toPoint();
    pressedAt = point;
    const qsizetype at = positionAt(point);
    const bool shifted = event->modifiers() & Qt::ShiftModifier;
    if (tripleClick.isActive() && (point - doubleClickedAt).manhattanLength() < QApplication::startDragDistance())
        selectAll();
    else if (!shifted && event->button() == Qt::LeftButton && at > editing.selectionStart() && at < editing.selectionEnd())
        dragFrom = point;
    else
        edit([&] { editing.moveCursor(at, shifted); });
}

void TextBox::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint point = event->position().toPoint();
    if (!dragFrom) {
        // Pressed, then dragged down or up out of the line: quick selection to the end or the start.
        const int threshold = QGuiApplication::styleHints()->mouseQuickSelectionThreshold();
        const qsizetype to = threshold > 0 && point.y() > pressedAt.y() + threshold   ? editing.text().size()
                             : threshold > 0 && point.y() + threshold < pressedAt.y() ? 0
                                                                                      : positionAt(point);
        edit([&] { editing.moveCursor(to, true); });
    } else if ((point - *dragFrom).manhattanLength() >= QApplication::startDragDistance()) {
        dragFrom.reset();
        dragSelection();
    }
}

// A click inside the selection that dragged nothing places the cursor there.
void TextBox::mouseReleaseEvent(QMouseEvent *event)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
        deselect();
        pasteFrom(QClipboard::Selection);
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (dragFrom) {
        dragFrom.reset();
        const qsizetype at = positionAt(event->position().toPoint());
        edit([&] { editing.moveCursor(at); });
    }
    offerSelection();
}

// What the user selected, with the mouse or the keys, is offered to X11's primary selection,
// for a middle click elsewhere.
void TextBox::offerSelection() const
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (editing.hasSelection() && clipboard->supportsSelection())
        clipboard->setText(editing.selectedText(), QClipboard::Selection);
}

void TextBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    doubleClickedAt = event->position().toPoint();
    tripleClick.start(QApplication::doubleClickInterval(), this);
    const qsizetype at = positionAt(doubleClickedAt);
    edit([&] { editing.selectWordAt(at); });
}

// The selection leaves as text; moved into another program, it goes from here.
void TextBox::dragSelection()
{
    auto *data = new QMimeData;
    data->setText(editing.selectedText());
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    if (drag->exec(Qt::CopyAction | Qt::MoveAction) == Qt::MoveAction && drag->target() != this)
        removeSelectedText();
}

void TextBox::dragEnterEvent(QDragEnterEvent *event)
{
    dragMoveEvent(event);
}

// The cursor shows where dragged text would go.
void TextBox::dragMoveEvent(QDragMoveEvent *event)
{
    if (!event->mimeData()->hasText())
        return event->ignore();
    dropAt = positionAt(event->position().toPoint());
    event->acceptProposedAction();
    update();
}

void TextBox::dragLeaveEvent(QDragLeaveEvent *)
{
    dropAt = -1;
    update();
}

// Text dropped from elsewhere goes in selected; the box's own selection moved within it goes
// in one undo step, and dropped onto itself stays.
void TextBox::dropEvent(QDropEvent *event)
{
    dropAt = -1;
    const qsizetype at = positionAt(event->position().toPoint());
    const QString dropped = event->mimeData()->text();
    if (event->source() == this && event->dropAction() == Qt::MoveAction) {
        edit([&] { editing.moveSelectionTo(at); });
    } else {
        edit([&] {
            editing.moveCursor(at);
            editing.insert(dropped);
            editing.select(at, at + dropped.size());
        });
    }
    event->acceptProposedAction();
    update();
}

void TextBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = editMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// The edit menu of a line edit: QLineEdit's entries, captions, shortcut hints and icons, the
// captions through Qt's own translation of QLineEdit, so that it reads as every other edit
// menu of the application in its language.
QMenu *TextBox::editMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(u"qt_edit_menu"_s);
    const bool showShortcuts = !QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus);
    const auto add = [&](const char *caption, QKeySequence::StandardKey key, const QString &icon, auto slot,
                         bool enabled) {
        QString text = QCoreApplication::translate("QLineEdit", caption);
        const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
        if (showShortcuts && !shortcut.isEmpty())
            text += u'\t' + shortcut;
        QAction *action = menu->addAction(QIcon::fromTheme(icon), text);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, slot);
    };
    const bool selected = editing.hasSelection();
    add("&Undo", QKeySequence::Undo, u"edit-undo"_s, &TextBox::undo, editing.canUndo());
    add("&Redo", QKeySequence::Redo, u"edit-redo"_s, &TextBox::redo, editing.canRedo());
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, u"edit-cut"_s, &TextBox::cut, selected);
    add("&Copy", QKeySequence::Copy, u"edit-copy"_s, &TextBox::copy, selected);
    add("&Paste", QKeySequence::Paste, u"edit-paste"_s, &TextBox::paste,
        !QGuiApplication::clipboard()->text().isEmpty());
    add("Delete", QKeySequence::UnknownKey, u"edit-delete"_s, &TextBox::removeSelectedText, selected);
    menu->addSeparator();
    add("Select All", QKeySequence::SelectAll, u"edit-select-all"_s, &TextBox::selectAll,
        editing.selectionEnd() - editing.selectionStart() < editing.text().size());
    return menu;
}
