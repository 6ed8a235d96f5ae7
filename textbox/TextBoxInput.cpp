// The text box's handling of what the user does: keys, input methods, the mouse, dragging
// and dropping text, and the edit menu.

#include "TextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyleHints>
#include <QTextCharFormat>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <span>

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

// With a selection, Left and Right end it at its edge, but in Windows' scheme, where they
// move on from the cursor.
bool toEdge(const LineEditing &editing)
{
    return editing.hasSelection() && !windowsKeyScheme();
}

} // namespace

// A key a line edit handles: the platform's standard key it is, or where that is
// QKeySequence::UnknownKey, a test of the event; whether it is kept from the window's
// shortcuts; and what it does, or nothing where it is only kept.
struct TextBox::KeyAction {
    QKeySequence::StandardKey standard;
    bool (*test)(const QKeyEvent *event);
    bool kept;
    void (*act)(TextBox &box, const QKeyEvent *event);

    bool matches(const QKeyEvent *event) const
    {
        return standard != QKeySequence::UnknownKey ? event->matches(standard) : test(event);
    }
};

// The keys of QWidgetLineControl::processKeyEvent, in the order it tries them, the platform's
// key scheme first; those its processShortcutOverrideEvent accepts are kept.
std::span<const TextBox::KeyAction> TextBox::keyActions()
{
    using Key = QKeySequence;
    constexpr bool kept = true;
    constexpr auto none = nullptr;
    // home(0), home(1), end(0) and end(1) of the line control.
    const auto home = [](TextBox &box, const QKeyEvent *) { box.moveTo(0, false); };
    const auto selectToHome = [](TextBox &box, const QKeyEvent *) { box.moveTo(0, true); };
    const auto end = [](TextBox &box, const QKeyEvent *) { box.moveTo(box.editing.text().size(), false); };
    const auto selectToEnd = [](TextBox &box, const QKeyEvent *) { box.moveTo(box.editing.text().size(), true); };
    const auto nextWord = [](TextBox &box, const QKeyEvent *event) {
        box.moveTo(box.editing.nextWord(box.editing.cursor()), event->matches(Key::SelectNextWord));
    };
    const auto previousWord = [](TextBox &box, const QKeyEvent *event) {
        box.moveTo(box.editing.previousWord(box.editing.cursor()), event->matches(Key::SelectPreviousWord));
    };
    // The cursor goes a word on or back, stretching a selection from where it stands, and
    // what is then selected goes.
    const auto deleteWord = [](TextBox &box, const QKeyEvent *event) {
        box.edit([&] {
            const qsizetype cursor = box.editing.cursor();
            box.editing.moveCursor(event->matches(Key::DeleteEndOfWord) ? box.editing.nextWord(cursor)
                                                                        : box.editing.previousWord(cursor),
                                   true);
            box.editing.insert(QString());
        });
    };
    static const KeyAction actions[] = {
        {Key::Undo, none, kept, [](TextBox &box, const QKeyEvent *) { box.undo(); }},
        {Key::Redo, none, kept, [](TextBox &box, const QKeyEvent *) { box.redo(); }},
        {Key::SelectAll, none, kept, [](TextBox &box, const QKeyEvent *) { box.selectAll(); }},
        {Key::Copy, none, kept, [](TextBox &box, const QKeyEvent *) { box.copy(); }},
        // Ctrl+Shift+Insert, which the schemes of X11, KDE and GNOME bind, pastes X11's
        // primary selection.
        {Key::Paste, none, kept,
         [](TextBox &box, const QKeyEvent *event) {
             box.pasteFrom(event->key() == Qt::Key_Insert
                                   && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
                               ? QClipboard::Selection
                               : QClipboard::Clipboard);
         }},
        {Key::Cut, none, kept, [](TextBox &box, const QKeyEvent *) { box.cut(); }},
        {Key::DeleteEndOfLine, none, !kept, [](TextBox &box, const QKeyEvent *) { box.cutFrom(box.editing.cursor()); }},
        {Key::MoveToStartOfLine, none, kept, home},
        {Key::MoveToStartOfBlock, none, !kept, home},
        {Key::MoveToEndOfLine, none, kept, end},
        {Key::MoveToEndOfBlock, none, !kept, end},
        {Key::SelectStartOfLine, none, kept, selectToHome},
        {Key::SelectStartOfBlock, none, kept, selectToHome},
        {Key::SelectEndOfLine, none, kept, selectToEnd},
        {Key::SelectEndOfBlock, none, kept, selectToEnd},
        {Key::MoveToNextChar, none, !kept,
         [](TextBox &box, const QKeyEvent *) {
             box.moveTo(toEdge(box.editing) ? box.editing.selectionEnd()
                                            : box.editing.nextCharacter(box.editing.cursor()),
                        false);
         }},
        {Key::SelectNextChar, none, !kept,
         [](TextBox &box, const QKeyEvent *) { box.moveTo(box.editing.nextCharacter(box.editing.cursor()), true); }},
        {Key::MoveToPreviousChar, none, !kept,
         [](TextBox &box, const QKeyEvent *) {
             box.moveTo(toEdge(box.editing) ? box.editing.selectionStart()
                                    : box.editing.previousCharacter(box.editing.cursor()),
                        false);
         }},
        {Key::SelectPreviousChar, none, !kept,
         [](TextBox &box, const QKeyEvent *) {
             box.moveTo(box.editing.previousCharacter(box.editing.cursor()), true);
         }},
        {Key::MoveToNextWord, none, kept, nextWord},
        {Key::MoveToPreviousWord, none, kept, previousWord},
        {Key::SelectNextWord, none, kept, nextWord},
        {Key::SelectPreviousWord, none, kept, previousWord},
        {Key::Delete, none, !kept,
         [](TextBox &box, const QKeyEvent *) { box.edit([&] { box.editing.deleteForward(); }); }},
        {Key::DeleteEndOfWord, none, !kept, deleteWord},
        {Key::DeleteStartOfWord, none, !kept, deleteWord},
        {Key::DeleteCompleteLine, none, kept, [](TextBox &box, const QKeyEvent *) { box.cutFrom(0); }},
        // Keys that are no standard key, as its last branch takes them.
        // Ctrl with Backspace where no scheme binds it (with Shift): the cursor goes a word back,
        // stretching a selection, then Delete, which at the start takes the character after it.
        {Key::UnknownKey,
         [](const QKeyEvent *event) {
             return event->key() == Qt::Key_Backspace && (event->modifiers() & Qt::ControlModifier);
         },
         !kept,
         [](TextBox &box, const QKeyEvent *) {
             box.edit([&] {
                 box.editing.moveCursor(box.editing.previousWord(box.editing.cursor()), true);
                 box.editing.deleteForward();
             });
         }},
        {Key::UnknownKey, [](const QKeyEvent *event) { return event->key() == Qt::Key_Backspace; }, !kept,
         [](TextBox &box, const QKeyEvent *) { box.edit([&] { box.editing.deleteBackward(); }); }},
        // Kept from the window's shortcuts, though a line edit does nothing with them.
        {Key::MoveToStartOfDocument, none, kept, none},
        {Key::MoveToEndOfDocument, none, kept, none},
        {Key::SelectStartOfDocument, none, kept, none},
        {Key::SelectEndOfDocument, none, kept, none},
        // Every key that types, and the keys that edit and move without Ctrl or Alt, kept as a
        // line edit keeps them; typing is keyPressEvent's once no key above matched.
        {Key::UnknownKey,
         [](const QKeyEvent *event) {
             const Qt::KeyboardModifiers modifiers = event->modifiers();
             const int key = event->key();
             return (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier || modifiers == Qt::KeypadModifier)
                    && (key < Qt::Key_Escape || key == Qt::Key_Delete || key == Qt::Key_Backspace
                        || key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Left || key == Qt::Key_Right);
         },
         kept, none},
    };
    return actions;
}

// QWidgetLineControl::processShortcutOverrideEvent: the keys the box handles itself go to
// it, not to the window's shortcuts.
void TextBox::processShortcutOverrideEvent(QKeyEvent *event)
{
    const auto keys = keyActions();
    if (std::any_of(keys.begin(), keys.end(), [&](const KeyAction &key) { return key.kept && key.matches(event); }))
        event->accept();
}

// QWidgetLineControl::processKeyEvent: the first key of the table that matches acts; else the
// key types its text, if it has one that types.
void TextBox::keyPressEvent(QKeyEvent *event)
{
    emit KeyDown(event->key(), event->modifiers());
    const auto keys = keyActions();
    const auto row = std::find_if(keys.begin(), keys.end(),
                                  [&](const KeyAction &key) { return key.act && key.matches(event); });
    if (row != keys.end()) {
        row->act(*this, event);
        offerSelection();
    } else if (typesText(event)) {
        edit([&] { editing.type(event->text()); });
    } else {
        event->ignore();
    }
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

// The cursor goes to the position, stretching the selection or not; a composition is
// finished first.
void TextBox::moveTo(qsizetype position, bool select)
{
    finishComposition();
    edit([&] { editing.moveCursor(position, select); });
}

// QWidgetLineControl::processInputMethodEvent, step by step, with the positions of the window
// of text the input method is shown (InputMethodWindow). A finished composition goes in as
// typing; an unfinished one is shown at the cursor. Either takes the place of the selection as
// soon as it begins. The input method may also select text, as Windows' reconversion selects a
// word before it composes over it.
void TextBox::inputMethodEvent(QInputMethodEvent *event)
{
    InputMethodInput input {event->preeditString(), event->commitString(), event->replacementStart(),
                            event->replacementLength(), {}};
    const QList<QInputMethodEvent::Attribute> &attributes = event->attributes();
    for (const QInputMethodEvent::Attribute &attribute : attributes) {
        if (attribute.type == QInputMethodEvent::Selection)
            input.selections.append({attribute.start, attribute.length});
    }
    const InputMethodEdit change = inputMethodWindow().edit(input, composition.text);
    // Where the input method places the cursor, after a commit or where it selects, a line edit
    // tells of the move before it reports the change.
    const bool placesCursor = !input.commit.isEmpty() || !input.selections.isEmpty();
    edit([&] {
        if (change.removesSelection)
            editing.removeSelectedText();
        if (change.replaced > 0) {
            editing.select(change.at + change.replaced, change.at); // the cursor stays at the start
            editing.removeSelectedText();
        }
        if (!input.commit.isEmpty()) {
            editing.select(change.at, change.at);
            editing.insert(input.commit);
        }
        editing.select(change.anchor, change.cursor);
    }, Told::Replacements, placesCursor ? CursorNews::BeforeChange : CursorNews::AfterChange);
    // setPreeditArea(m_cursor, event->preeditString()), with its cursor and formats.
    composition = {editing.cursor(), input.preedit, {}, int(input.preedit.size())};
    for (const QInputMethodEvent::Attribute &attribute : attributes) {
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

// The answers of a line edit, over the window of the text the input method is shown: its
// positions count from the window's start.
QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled: return isEnabled();
    case Qt::ImCursorRectangle: return cursorRect();
    case Qt::ImAnchorRectangle: return editing.hasSelection() ? rectAt(editing.anchor()) : cursorRect();
    case Qt::ImFont: return font();
    case Qt::ImAbsolutePosition: return int(editing.cursor());
    case Qt::ImCursorPosition: return int(inputMethodWindow().cursor());
    case Qt::ImAnchorPosition: return int(inputMethodWindow().anchor());
    case Qt::ImSurroundingText: return inputMethodWindow().text();
    case Qt::ImTextBeforeCursor: {
        const InputMethodWindow window = inputMethodWindow();
        return window.text().left(window.cursor());
    }
    case Qt::ImTextAfterCursor: {
        const InputMethodWindow window = inputMethodWindow();
        return window.text().mid(window.cursor());
    }
    case Qt::ImCurrentSelection: {
        const InputMethodWindow window = inputMethodWindow();
        const qsizetype cursor = window.cursor();
        const qsizetype anchor = window.anchor();
        return window.text().mid(std::min(cursor, anchor), std::abs(cursor - anchor));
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
