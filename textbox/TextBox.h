#pragma once

#include "LineEditing.h"
#include "ShownLine.h"

#include <QBasicTimer>
#include <QClipboard>
#include <QWidget>

#include <optional>

class QMenu;
class QStyleOptionFrame;

// A single-line text box that reports the events the window handles: every change of its
// text (typed, pasted, deleted or set by code), receiving the focus, and each key pressed.
//
// Why not QLineEdit: the window's boxes take text of any length, and a line edit lays out
// its whole text at every change and renders every glyph of it at every repaint, so that a
// pasted megabyte takes seconds. This box lays out and draws only the piece of the line it
// shows, and every edit looks only near the cursor, so its cost does not grow with its text.
// It scrolls, aligns, draws and edits as QLineEdit does, with the keys of the platform's key
// scheme (fuzz/fuzz_text_box.cpp and tests/tst_text_box_as_line_edit.cpp compare the two),
// with these differences on purpose:
// - word moves, word deletions and double clicks stop at the punctuation of code (MOV A,@R0
//   is four words), where a line edit follows Unicode's word boundaries;
// - a tab is drawn as one blank, since its width would depend on where the shown piece starts;
// - every line runs left to right, where a line edit runs a line whose first letter is
//   right-to-left from right to left; a right-to-left run longer than the piece laid out is
//   ordered within the piece;
// - undo keeps the last steps that together removed and inserted up to 16 Mi code units, and
//   always the last one; a line edit keeps them all, at 16 bytes a code unit;
// - an input method's replacement that starts past the end of the text is put at its end,
//   where a line edit pads the text with blanks up to it, and none leaves a selection past the
//   end of the text; a redo leaves no selection where a line edit may leave one from -1, and
//   no cursor past the end of the text (a line edit puts it one code unit into where the next
//   step put text in); an undo or a redo drops a composition, where a line edit resets its
//   input method but goes on showing the composition;
// - a grapheme cluster of GraphemeReach (64) code units or more is crossed one code point at
//   a time;
// - it lays out at most ShownLine::LargestPiece code units from where its view starts: where
//   zero-width characters leave so many short of the width, what follows is not drawn until
//   the view moves on to it; and the view may start after zero-width characters that a line
//   edit counts as in sight, so that characters before the view's start may be left undrawn.
class TextBox : public QWidget
{
    Q_OBJECT

public:
    explicit TextBox(QWidget *parent = nullptr);

    QString text() const { return editing.text(); }
    void setText(const QString &text);
    Qt::Alignment alignment() const { return textAlignment; }
    void setAlignment(Qt::Alignment alignment);

    qsizetype cursorPosition() const { return editing.cursor(); }
    void setCursorPosition(qsizetype position);
    bool hasSelectedText() const { return editing.hasSelection(); }
    QString selectedText() const { return editing.selectedText(); }
    // Where the selection starts and ends, or -1 with nothing selected.
    qsizetype selectionStart() const { return editing.hasSelection() ? editing.selectionStart() : -1; }
    qsizetype selectionEnd() const { return editing.hasSelection() ? editing.selectionEnd() : -1; }
    // Selects from start, the anchor, to end, where the cursor goes (before start for a
    // selection backwards); with start outside the text it does nothing, as a line edit.
    void setSelection(qsizetype start, qsizetype end);
    // Where a position of the text is drawn, or an empty rectangle when it is scrolled away.
    QRect characterRect(qsizetype position) const;
    qsizetype positionAt(QPoint point) const;
    QRect cursorRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

public slots:
    void selectAll();
    void deselect();
    void cut();
    void copy() const;
    void paste();
    void undo();
    void redo();
    // Types or pastes text at the cursor over the selection; removes the selection.
    void insert(const QString &text);
    void removeSelectedText();
    // Empties the box, as a step the user can undo.
    void clear();

signals:
    void Change();
    void GotFocus();
    void KeyDown(int key, Qt::KeyboardModifiers shift);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    bool event(QEvent *event) override;

private:
    void keepOwnKeys(QKeyEvent *event);
    bool editKey(QKeyEvent *event);
    void cutFrom(qsizetype position);
    void pasteFrom(QClipboard::Mode mode);
    bool moveKey(QKeyEvent *event);
    // When screen readers hear of the cursor: after the window's handlers of a change of the
    // text have run, or, for an input method's text, before them, as in a line edit.
    enum class CursorNews { AfterChange, BeforeChange };
    // How a change of the text is told to screen readers: as the replacements the editing
    // made, or as the whole text set by a program.
    enum class Told { Replacements, WholeText };
    // Runs a change of the text, cursor or selection, then tells everybody what changed.
    template <typename Edit>
    void edit(Edit &&change, Told told = Told::Replacements, CursorNews cursorNews = CursorNews::AfterChange)
    {
        const qsizetype cursorBefore = editing.cursor();
        const qsizetype anchorBefore = editing.anchor();
        change();
        announce(cursorBefore, anchorBefore, told, cursorNews);
    }
    void announce(qsizetype cursorBefore, qsizetype anchorBefore, Told told, CursorNews cursorNews);
    // The stretch of the text an input method is shown and counts its positions in.
    struct SurroundingWindow {
        static constexpr qsizetype Bound = 4096;
        qsizetype start = 0;
        qsizetype end = 0;
    };
    SurroundingWindow surroundingWindow() const;
    void keepCursorShown(Qt::InputMethodQueries changed = {});
    void scrollToCursor();
    void finishComposition(bool commit = true);
    void restartBlinking();
    void initStyleOption(QStyleOptionFrame *option) const;
    QRect textArea() const;
    QRect lineRect(const ShownLine &line) const;
    ShownLine shownLine() const;
    QPointF lineOrigin(const ShownLine &line) const;
    int cursorInLayout(const ShownLine &line) const;
    // Where the cursor is drawn, from the text area's left edge.
    int cursorInArea(const ShownLine &line) const;
    // A cursor's rectangle at a position (scrolled away: at the nearer end of the shown line).
    QRect rectAt(qsizetype position) const;
    QRect cursorRectAt(const ShownLine &line, qreal x) const;
    void dragSelection();
    void offerSelection() const;
    QMenu *editMenu();

    LineEditing editing;
    Composition composition;
    Qt::Alignment textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    ViewStart viewStart;
    QBasicTimer blinking;
    bool cursorOn = false;
    QBasicTimer tripleClick; // running after a double click: a third click near it selects all
    QPoint doubleClickedAt;
    QPoint pressedAt; // where a mouse button last went down
    std::optional<QPoint> dragFrom; // pressed inside the selection: moving on drags it
    qsizetype dropAt = -1; // where text dragged over the box would go
    QRect toldCursorRect; // where the input method was last told the cursor stands
};
