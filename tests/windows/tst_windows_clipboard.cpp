// What another Windows program pastes after a copy from the window: Windows' own clipboard,
// read through its API as an editor or an assembler's IDE reads it. Qt's view of the clipboard
// cannot show this: Qt turns CR LF into LF when it reads text back.

#include "ExpectedDelayTexts.h"
#include "WindowFixture.h"

#include <windows.h>

using namespace Qt::Literals::StringLiterals;

static QString WindowsClipboardText()
{
    QString text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *characters = static_cast<const wchar_t *>(GlobalLock(data))) {
            text = QString::fromWCharArray(characters);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

class WindowsClipboard : public QObject
{
    Q_OBJECT

private slots:
    void copiedRoutineHoldsCrLf()
    {
        WindowFixture w;
        w.typeInto("Text5", u"100"_s);
        MultiLineTextBox *listing = w.multiLine("Text4");
        listing->setFocus();
        QTest::keyClick(listing, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(listing, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(WindowsClipboardText(), ExpectedDelayTexts::evenListing);

        // Two lines of it, as a partial selection copies them.
        QTextCursor cursor = listing->textCursor();
        cursor.setPosition(0);
        cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 2);
        listing->setTextCursor(cursor);
        listing->copy();
        QCOMPARE(WindowsClipboardText(), u";In A51 File: 延时范围9us - 518us\r\n\r\n"_s);

        TextBox *call = w.textBox("Text6");
        call->setFocus();
        call->selectAll();
        QTest::keyClick(call, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(WindowsClipboardText(), u"DELAYUS(46);"_s);
    }
};

QTEST_MAIN(WindowsClipboard)
#include "tst_windows_clipboard.moc"
