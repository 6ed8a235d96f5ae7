#pragma once

#include <QPlainTextEdit>

// A multi-line, read-only text box with a vertical scroll bar. Its text keeps CR LF line
// ends: what is set comes back from text(), and whatever the user copies reaches the
// clipboard with CR LF, so a generated listing copies character for character.
class MultiLineTextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit MultiLineTextBox(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;

protected:
    QMimeData *createMimeDataFromSelection() const override;
};
