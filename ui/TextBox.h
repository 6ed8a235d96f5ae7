#pragma once

#include <QLineEdit>

// A single-line text box that reports the events the window handles: every change of its
// text (typed, pasted, deleted or set by code), receiving the focus, and each key pressed.
// It takes text of any length.
class TextBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit TextBox(QWidget *parent = nullptr);

signals:
    void Change();
    void GotFocus();
    void KeyDown(int key, Qt::KeyboardModifiers shift);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
