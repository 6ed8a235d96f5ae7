#include "MultiLineTextBox.h"

#include <QMimeData>
#include <QTextDocumentFragment>

using namespace Qt::Literals::StringLiterals;

namespace {

// The document keeps each line as a paragraph of its own; its raw text separates them by
// the paragraph separator and leaves every other character as it was set.
QString withCrLf(QString rawText)
{
    return rawText.replace(QChar::ParagraphSeparator, u"\r\n"_s);
}

} // namespace

MultiLineTextBox::MultiLineTextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void MultiLineTextBox::setText(const QString &text)
{
    setPlainText(text);
}

QString MultiLineTextBox::text() const
{
    return withCrLf(document()->toRawText());
}

QMimeData *MultiLineTextBox::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    data->setText(withCrLf(textCursor().selection().toRawText()));
    return data;
}
