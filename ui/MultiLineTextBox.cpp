#include "MultiLineTextBox.h"

#include <QMimeData>
#include <QTextBlock>

namespace {

// The document makes a paragraph of every line that CR LF ends, and would also end one at a
// lone CR or LF, a paragraph separator or either frame mark. Inside a line each of those is
// shown as a symbol instead, so that every character of the text is one character of the
// document and every CR LF one paragraph end.
QString shownText(const QString &text)
{
    QString shown = text;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        switch (shown[i].unicode()) {
        case u'\r':
            if (i + 1 < shown.size() && shown[i + 1] == u'\n')
                shown[++i] = QChar::ParagraphSeparator;
            else
                shown[i] = u'\u240D'; // SYMBOL FOR CARRIAGE RETURN
            break;
        case u'\n': shown[i] = u'\u240A'; break; // SYMBOL FOR LINE FEED
        case QChar::ParagraphSeparator: shown[i] = u'\u00B6'; break;
        case 0xFDD0:
        case 0xFDD1: shown[i] = QChar::ReplacementCharacter; break;
        }
    }
    return shown.remove(u'\r'); // the CR of each CR LF; its LF became the paragraph end
}

} // namespace

MultiLineTextBox::MultiLineTextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// The box holds no cursor while the document takes the new text, and then one at its start.
// A cursor left in the document would be carried to the end of the new text, and moving it
// back (as QPlainTextEdit::setPlainText also does) lays out the long last line once more.
void MultiLineTextBox::setText(const QString &text)
{
    fullText = text;
    setTextCursor(QTextCursor());
    document()->setPlainText(shownText(text));
    setTextCursor(QTextCursor(document())); // scrolls to the top
}

QString MultiLineTextBox::text() const
{
    return fullText;
}

// Every paragraph end before a document position stands for the two characters CR LF.
qsizetype MultiLineTextBox::textOffset(int documentPosition) const
{
    return documentPosition + document()->findBlock(documentPosition).blockNumber();
}

QMimeData *MultiLineTextBox::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    const qsizetype start = textOffset(selection.selectionStart());
    auto *data = new QMimeData;
    data->setText(fullText.mid(start, textOffset(selection.selectionEnd()) - start));
    return data;
}
