#pragma once

#include <QList>
#include <QPlainTextEdit>

// A multi-line, read-only text box with a vertical scroll bar, whose text is selected with the
// mouse or the keyboard, with a caret. Its text keeps CR LF line ends: what is set comes back
// from text() character for character, and whatever the user copies reaches the clipboard as
// that part of it, so a generated listing copies exactly.
//
// The document lays out a whole paragraph to show any line of it, which takes about a second
// for a line of 750,000 characters (a pasted megabyte name). So a line longer than
// MaxBlockLength characters becomes several paragraphs of at most that many, each cut moved
// back to the start of a grapheme cluster: it shows wrapped as before, with one more line
// break at each cut, and still copies as the one line of the text.
class MultiLineTextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    // A cut comes once in about a hundred wrapped lines of the window's box, and laying out
    // such a block takes some milliseconds, or tens with the glyphs of its first showing.
    static constexpr qsizetype MaxBlockLength = 4096;

    explicit MultiLineTextBox(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;

protected:
    QMimeData *createMimeDataFromSelection() const override;

private:
    qsizetype textOffset(int documentPosition) const;

    QString fullText;
    QList<qsizetype> blockStarts; // the offset in fullText of each block's first character
};
