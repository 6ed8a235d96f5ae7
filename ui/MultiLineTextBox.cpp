#include "MultiLineTextBox.h"

#include "textbox/Graphemes.h"

#include <QMimeData>
#include <QTextBlock>

#include <algorithm>

namespace {

// The document would end a paragraph at a lone CR or LF, a paragraph separator or either
// frame mark. Inside a line each of those is shown as a symbol instead.
QChar shownChar(QChar c)
{
    switch (c.unicode()) {
    case u'\r': return u'\u240D'; // SYMBOL FOR CARRIAGE RETURN
    case u'\n': return u'\u240A'; // SYMBOL FOR LINE FEED
    case QChar::ParagraphSeparator: return u'\u00B6';
    case 0xFDD0:
    case 0xFDD1: return QChar::ReplacementCharacter;
    }
    return c;
}

// Where the block that starts at `from` ends in a line of `text` that ends at `lineEnd`: after
// at most MaxBlockLength characters, moved back to the start of a grapheme cluster.
qsizetype blockEnd(const QString &text, qsizetype from, qsizetype lineEnd)
{
    const qsizetype cut = from + MultiLineTextBox::MaxBlockLength;
    if (cut >= lineEnd)
        return lineEnd;
    const QStringView line = QStringView(text).sliced(from, lineEnd - from);
    return from + PreviousGraphemeBoundary(line, cut - from + 1);
}

// Appends `piece` of a line, each character as shown.
void appendShown(QString &shown, QStringView piece)
{
    const qsizetype at = shown.size();
    shown.resize(at + piece.size());
    std::transform(piece.begin(), piece.end(), shown.begin() + at, shownChar);
}

// The document text: a paragraph for each line that CR LF ends, cut into blocks by blockEnd,
// and each character of a line one character of the document. `blockStarts` gets the offset
// in `text` of each block's first character.
QString documentText(const QString &text, QList<qsizetype> &blockStarts)
{
    QString shown;
    shown.reserve(text.size() + text.size() / MultiLineTextBox::MaxBlockLength);
    blockStarts = {0};
    for (qsizetype from = 0;;) {
        qsizetype lineEnd = text.indexOf(u"\r\n", from);
        if (lineEnd < 0)
            lineEnd = text.size();
        for (qsizetype end; (end = blockEnd(text, from, lineEnd)) < lineEnd; from = end) {
            appendShown(shown, QStringView(text).sliced(from, end - from));
            shown.append(QChar::ParagraphSeparator);
            blockStarts.append(end);
        }
        appendShown(shown, QStringView(text).sliced(from, lineEnd - from));
        if (lineEnd == text.size())
            return shown;
        shown.append(QChar::ParagraphSeparator);
        from = lineEnd + 2;
        blockStarts.append(from);
    }
}

} // namespace

MultiLineTextBox::MultiLineTextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // Read-only, yet read and selected from the keyboard as well: the caret shows where the
    // focus is, and moves and selects with the arrows, Home, End and their Ctrl and Shift.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// The box holds no cursor while the document takes the new text, and then one at its start.
// A cursor left in the document would be carried to the end of the new text, and moving it
// back (as QPlainTextEdit::setPlainText also does) lays out the last block once more.
void MultiLineTextBox::setText(const QString &text)
{
    fullText = text;
    setTextCursor(QTextCursor());
    document()->setPlainText(documentText(text, blockStarts));
    setTextCursor(QTextCursor(document())); // scrolls to the top
}

QString MultiLineTextBox::text() const
{
    return fullText;
}

// A CR LF stands for the two characters before the block that follows it, a cut for none.
qsizetype MultiLineTextBox::textOffset(int documentPosition) const
{
    const QTextBlock block = document()->findBlock(documentPosition);
    return blockStarts.at(block.blockNumber()) + documentPosition - block.position();
}

QMimeData *MultiLineTextBox::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    const qsizetype start = textOffset(selection.selectionStart());
    auto *data = new QMimeData;
    data->setText(fullText.mid(start, textOffset(selection.selectionEnd()) - start));
    return data;
}
