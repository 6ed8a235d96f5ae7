#pragma once

#include <QPlainTextEdit>

// A multi-line, read-only text box with a vertical scroll bar. Its text keeps CR LF line
// ends: what is set comes back from text() character for character, and whatever the user
// copies reaches the clipboard as that part of it, so a generated listing copies exactly.
class MultiLineTextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit MultiLineTextBox(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;

protected:
    QMimeData *createMimeDataFromSelection() const override;

private:
    qsizetype textOffset(int documentPosition) const;

    QString fullText;
};
