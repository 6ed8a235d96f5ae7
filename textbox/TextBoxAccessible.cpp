/*
 * Shows a text box to screen readers through Qt's accessibility interfaces. The interface object
 * holds no text of its own: questions about text, cursor and selection are answered from the box
 * as it stands, and changes go through the box's own selection, cursor and insert calls. Qt
 * creates the object through a factory, which has to be installed before a box's interface is
 * first asked for. News travels the other way, through free functions that send Qt accessibility
 * events; those that read the box expect the change to be already made.
 */
#include "TextBoxAccessible.h"

#include "AccessibleTextPieces.h"
#include "TextBox.h"

#include <algorithm>

TextBoxAccessible::TextBoxAccessible(TextBox *box)
    : QAccessibleWidget(box, QAccessible::EditableText)
{
}

TextBox *TextBoxAccessible::box() const
{
    // The cast holds because the constructor takes nothing but a TextBox.
    return static_cast<TextBox *>(widget());
}

QString TextBoxAccessible::text(QAccessible::Text t) const
{
    // Only the value is the box's text; the name, description and the rest are the plain widget's.
    return t == QAccessible::Value ? box()->text() : QAccessibleWidget::text(t);
}

void TextBoxAccessible::setText(QAccessible::Text t, const QString &text)
{
    if (t != QAccessible::Value)
        return QAccessibleWidget::setText(t, text);
    // The new value replaces the old as typed or pasted text would: everything is selected, then
    // the insertion goes over the selection.
    box()->selectAll();
    box()->insert(text);
}

QAccessible::State TextBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.selectableText = true;
    return state;
}

// The caller gets a void pointer and casts it to the interface it asked for, so each answer must
// point at that very base within the object. A bare `this` would give the address of the whole
// object, which need not be the same.
void *TextBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

void TextBoxAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    // The box has one selection, number 0. Any other number, or no selection, gives 0 to 0, not
    // the -1 the box itself answers with.
    const bool selected = selectionIndex == 0 && box()->hasSelectedText();
    *startOffset = selected ? int(box()->selectionStart()) : 0;
    *endOffset = selected ? int(box()->selectionEnd()) : 0;
}

int TextBoxAccessible::selectionCount() const
{
    return box()->hasSelectedText() ? 1 : 0;
}

void TextBoxAccessible::addSelection(int startOffset, int endOffset)
{
    // There is room for one selection only, so an added one takes the place of the present one.
    setSelection(0, startOffset, endOffset);
}

void TextBoxAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        box()->deselect();
}

void TextBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // The start is the anchor and the cursor goes to the end, so a range may run backwards: 5 to 2
    // becomes a length of -3, with the cursor at 2.
    if (selectionIndex == 0)
        box()->setSelection(startOffset, endOffset - startOffset);
}

int TextBoxAccessible::cursorPosition() const
{
    return int(box()->cursorPosition());
}

void TextBoxAccessible::setCursorPosition(int position)
{
    box()->setCursorPosition(position);
}

QString TextBoxAccessible::text(int startOffset, int endOffset) const
{
    // An empty or reversed range gives an empty string; one that runs past the end is cut short by
    // mid(): 3 to 99 of a five-character text gives its last two.
    return startOffset < endOffset ? box()->text().mid(startOffset, endOffset - startOffset) : QString();
}

// Offset -2 stands for the cursor, as in a line edit.
QString TextBoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                            int *endOffset) const
{
    return AccessibleTextPiece(box()->text(), offset == -2 ? cursorPosition() : offset, boundaryType,
                               PieceSide::Before, startOffset, endOffset);
}

QString TextBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                        int *endOffset) const
{
    return AccessibleTextPiece(box()->text(), offset == -2 ? cursorPosition() : offset, boundaryType, PieceSide::At,
                               startOffset, endOffset);
}

QString TextBoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                           int *endOffset) const
{
    return AccessibleTextPiece(box()->text(), offset == -2 ? cursorPosition() : offset, boundaryType,
                               PieceSide::After, startOffset, endOffset);
}

int TextBoxAccessible::characterCount() const
{
    return int(box()->text().size());
}

QRect TextBoxAccessible::characterRect(int offset) const
{
    const QRect shown = box()->characterRect(offset);
    // Screen readers count in screen coordinates, the box in its own. A null rectangle is passed
    // on unmapped, or it would take on a place on the screen.
    return shown.isNull() ? QRect() : QRect(box()->mapToGlobal(shown.topLeft()), shown.size());
}

int TextBoxAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = box()->mapFromGlobal(point);
    // A point outside the box has no offset, told as -1, so it is tested before the box is asked
    // for the nearest position.
    return box()->rect().contains(local) ? int(box()->positionAt(local)) : -1;
}

void TextBoxAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // Works by moving the cursor, which stays at startIndex. The end is visited first so that the
    // start has the last say in what is shown.
    box()->setCursorPosition(endIndex);
    box()->setCursorPosition(startIndex);
}

// The whole text has the one look of the box.
QString TextBoxAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

void TextBoxAccessible::deleteText(int startOffset, int endOffset)
{
    // Replacing with an empty string removes the range, under the same limits as any replacement.
    replaceText(startOffset, endOffset, QString());
}

// Past the end of the text, the text goes at its end, where a line edit pads the text with
// blanks up to the offset.
void TextBoxAccessible::insertText(int offset, const QString &text)
{
    // Start and end come out equal once replaceText has cut the end, so nothing is replaced: at
    // offset 9 in a text of 5, both are 5.
    if (offset >= 0)
        replaceText(std::min(offset, characterCount()), offset, text);
}

// A range that starts outside the text or ends before it starts changes nothing, as in a line
// edit; one that runs past the end stops there. The user's selection goes only where the text
// changes.
void TextBoxAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    const int end = std::min(endOffset, characterCount());
    // As the end is already cut to the text, a start beyond the text is also beyond the end: in a
    // text of 5, a range from 7 to 9 has its end at 5 and is turned away. An empty range with
    // nothing to insert stops here too, before the user's selection is touched.
    if (startOffset < 0 || startOffset > end || (startOffset == end && text.isEmpty()))
        return;
    box()->setSelection(startOffset, end - startOffset);
    box()->insert(text);
}

namespace {

QAccessibleInterface *accessibleFor(const QString &, QObject *object)
{
    // Qt offers the factory objects of other kinds too; null leaves them to other factories. Qt
    // takes ownership of the interface returned.
    auto *box = qobject_cast<TextBox *>(object);
    return box ? new TextBoxAccessible(box) : nullptr;
}

} // namespace

void InstallTextBoxAccessible()
{
    // A static local is initialized once, so further calls install nothing more. The comma gives
    // it a value, as installFactory returns none.
    static const bool installed = (QAccessible::installFactory(accessibleFor), true);
    Q_UNUSED(installed);
}

// Both events carry the same position, since the new text starts where the old was taken out: "ab"
// replaced by "xyz" at 3 is a removal at 3, then an insertion at 3. An empty side sends no event.
void AnnounceTextBoxText(TextBox *box, qsizetype position, const QString &removed, const QString &inserted)
{
    if (!removed.isEmpty()) {
        QAccessibleTextRemoveEvent removal(box, int(position), removed);
        QAccessible::updateAccessibility(&removal);
    }
    if (!inserted.isEmpty()) {
        QAccessibleTextInsertEvent insertion(box, int(position), inserted);
        QAccessible::updateAccessibility(&insertion);
    }
}

// Call it after the change, with the text from before it: the new text and the cursor are read
// from the box.
void AnnounceTextBoxWholeText(TextBox *box, const QString &textBefore)
{
    const QString textAfter = box->text();
    const int cursor = int(box->cursorPosition());
    if (textBefore.isEmpty()) {
        QAccessibleTextInsertEvent insertion(box, 0, textAfter);
        // Left alone, the event would put the cursor at the end of the inserted text, which need
        // not be where the box has it.
        insertion.setCursorPosition(cursor);
        QAccessible::updateAccessibility(&insertion);
    } else if (textAfter.isEmpty()) {
        QAccessibleTextRemoveEvent removal(box, 0, textBefore);
        removal.setCursorPosition(cursor);
        QAccessible::updateAccessibility(&removal);
    } else {
        QAccessibleTextUpdateEvent update(box, 0, textBefore, textAfter);
        update.setCursorPosition(cursor);
        QAccessible::updateAccessibility(&update);
    }
}

void AnnounceTextBoxCursor(TextBox *box, bool selectionChanged, bool cursorMoved)
{
    const bool hasSelection = box->hasSelectedText();
    if (selectionChanged) {
        // No selection is told as one from -1 to -1.
        QAccessibleTextSelectionEvent selection(box, hasSelection ? int(box->selectionStart()) : -1,
                                                hasSelection ? int(box->selectionEnd()) : -1);
        // The event by itself takes the selection's end for the cursor. One made backwards from 5
        // to 2 is told as 2 to 5, so the cursor at 2 has to be given.
        selection.setCursorPosition(int(box->cursorPosition()));
        QAccessible::updateAccessibility(&selection);
    }
    // When a move of the cursor ends a selection, both events go out: the selection's end first,
    // then the cursor's new place.
    if (cursorMoved && !hasSelection) {
        QAccessibleTextCursorEvent cursor(box, int(box->cursorPosition()));
        QAccessible::updateAccessibility(&cursor);
    }
}
