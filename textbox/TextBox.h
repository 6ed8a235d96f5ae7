#pragma once

#include "InputMethodWindow.h"
#include "LineEditing.h"
#include "ShownLine.h"

#include <QBasicTimer>
#include <QClipboard>
#include <QWidget>

#include <optional>
#include <span>

class QMenu;
class QStyleOptionFrame;

// A single-line text box that reports the events the window handles: every change of its
// text (typed, pasted, deleted or set by code), receiving the focus, and each key pressed.
// Why not QLineEdit, how it reads beside QWidgetLineControl and where it differs: docs/text-box.md.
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
    // As QLineEdit::setSelection: selects `length` code units from `start`, the anchor, the
    // cursor going to their end, or with a negative length as many backwards, the cursor before
    // them; a selection stops at the ends of the text. With start outside the text it does nothing.
    void setSelection(qsizetype start, qsizetype length);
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
    // The keys the box handles, one table that keyPressEvent and the ShortcutOverride event
    // both read.
    struct KeyAction;
    static std::span<const KeyAction> keyActions();
    void processShortcutOverrideEvent(QKeyEvent *event);
    void cutFrom(qsizetype position);
    void pasteFrom(QClipboard::Mode mode);
    void moveTo(qsizetype position, bool select);
    // When screen readers hear of the cursor: after the window's handlers of a change of the
    // text have run, or, where an input method commits or selects and at an undo or a redo,
    // of its move before them and of the selection after them, as in a line edit.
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
    // The window of the text an input method is shown and counts its positions in.
    InputMethodWindow inputMethodWindow() const { return {editing.text(), editing.cursor(), editing.anchor()}; }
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
