#pragma once

#include <QAccessibleWidget>

class TextBox;

// What screen readers see of a text box: an editable text with its cursor and selection,
// which they may read in pieces and change.
class TextBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleEditableTextInterface
{
public:
    explicit TextBoxAccessible(TextBox *box);

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    TextBox *box() const;
};

// Makes every text box appear to screen readers through TextBoxAccessible.
void InstallTextBoxAccessible();

// Tells screen readers of one replacement in a text box's text, as a line edit tells them:
// what went from the position, then what came.
void AnnounceTextBoxText(TextBox *box, qsizetype position, const QString &removed, const QString &inserted);

// Tells screen readers of a text set by a program, as a line edit tells them: the whole text
// put in, taken away or replaced.
void AnnounceTextBoxWholeText(TextBox *box, const QString &textBefore);

// Tells screen readers that a text box's selection changed or its cursor moved, as a line edit
// tells them: news of a selection says where the cursor stands, so the cursor is told alone only
// when nothing is selected.
void AnnounceTextBoxCursor(TextBox *box, bool selectionChanged, bool cursorMoved);
