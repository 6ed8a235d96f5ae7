// The single-line box as a user drives it: keys, mouse, focus, input methods, its menu and
// screen readers; how it scrolls long texts; and that it draws a text that fits as QLineEdit
// does.

#include "BothBoxes.h"
#include "MixedText.h"
#include "textbox/Graphemes.h"
#include "textbox/ShownLine.h"
#include "textbox/TextBox.h"
#include "ui/CompactStyle.h"
#include "desktop/DefaultFont.h"
#include "desktop/QtTranslation.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethod>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int ctrl = Qt::ControlModifier;
constexpr int shift = Qt::ShiftModifier;

void press(QWidget *widget, int combined)
{
    const QKeyCombination key = QKeyCombination::fromCombined(combined);
    QTest::keyClick(widget, key.key(), key.keyboardModifiers());
}

// Shows a widget in a window of its own and gives it the focus.
void giveFocus(QWidget &widget)
{
    widget.show();
    widget.activateWindow();
    if (!QTest::qWaitForWindowActive(&widget))
        qFatal("the widget did not become active");
    widget.setFocus();
}

// A box the size of the window's delay boxes and wider ones, in a window of its own with
// the focus.
struct ShownBox {
    explicit ShownBox(int width = 150)
    {
        box.resize(width, 18);
        giveFocus(box);
    }
    TextBox box;
};

// The composition an input method such as fcitx5 shows: the whole of it underlined, the
// syllable being typed on a background.
QInputMethodEvent composing(const QString &preedit, int cursor, bool cursorShown)
{
    QTextCharFormat underlined;
    underlined.setFontUnderline(true);
    QTextCharFormat marked;
    marked.setBackground(Qt::cyan);
    return QInputMethodEvent(preedit, {{QInputMethodEvent::Cursor, cursor, cursorShown ? 1 : 0, {}},
                                       {QInputMethodEvent::TextFormat, 0, int(preedit.size()), underlined},
                                       {QInputMethodEvent::TextFormat, 1, 2, marked}});
}

// Input methods' events, each its composition, its commit with the range it replaces, and its
// Selection attributes, these counted from where the input method is shown the cursor.
using InputMethodEvents = QList<InputMethodInput>;

template <typename Widget>
void send(Widget &widget, const InputMethodInput &sent)
{
    const int shownCursor = widget.inputMethodQuery(Qt::ImCursorPosition).toInt();
    QList<QInputMethodEvent::Attribute> attributes;
    for (const auto &[start, length] : sent.selections)
        attributes.append({QInputMethodEvent::Selection, shownCursor + int(start), int(length), {}});
    QInputMethodEvent event(sent.preedit, attributes);
    event.setCommitString(sent.commit, int(sent.replacementStart), int(sent.replacementLength));
    QApplication::sendEvent(&widget, &event);
}

template <typename Widget>
qsizetype anchorOf(const Widget &widget)
{
    if (!widget.hasSelectedText())
        return widget.cursorPosition();
    return widget.cursorPosition() == widget.selectionStart() ? widget.selectionEnd() : widget.selectionStart();
}

bool cursorInSight(const TextBox &box)
{
    const QRect cursor = box.cursorRect();
    return cursor.left() >= 0 && cursor.right() < box.width();
}

// The characters on both sides of the cursor are drawn, where there are any.
bool besideCursorDrawn(const TextBox &box)
{
    const qsizetype at = box.cursorPosition();
    return (at == 0 || !box.characterRect(at - 1).isNull())
           && (at == box.text().size() || !box.characterRect(at).isNull());
}


} // namespace

Q_DECLARE_METATYPE(InputMethodEvents)

class TextBoxTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt's own texts in Chinese, as the program has them.
    void initTestCase() { QVERIFY(InstallQtTranslation()); }

    // Each key on a box whose text was set by code, with the cursor at its end.
    void keys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("changes");
        QTest::newRow("type at the start") << u"R7"_s << QList<int> {Qt::Key_Home, Qt::Key_N, Qt::Key_Space}
                                          << u"n R7"_s << 2 << QString() << 2;
        QTest::newRow("typing replaces the selection") << u"abc def"_s << QList<int> {shift | Qt::Key_Home, Qt::Key_X}
                                                       << u"x"_s << 1 << QString() << 1;
        QTest::newRow("backspace") << u"abc"_s << QList<int> {Qt::Key_Backspace} << u"ab"_s << 2 << QString() << 1;
        QTest::newRow("backspace on nothing") << QString() << QList<int> {Qt::Key_Backspace} << QString() << 0
                                              << QString() << 0;
        QTest::newRow("delete") << u"abc"_s << QList<int> {Qt::Key_Left, Qt::Key_Left, Qt::Key_Delete} << u"ac"_s
                                << 1 << QString() << 1;
        QTest::newRow("select a word") << u"MOV A,@R0"_s << QList<int> {ctrl | Qt::Key_Left, ctrl | shift | Qt::Key_Right}
                                       << u"MOV A,@R0"_s << 9 << u"R0"_s << 0;
        QTest::newRow("right after a selection goes on from the cursor (Windows' keys, offscreen)")
            << u"abcdef"_s << QList<int> {Qt::Key_Home, shift | Qt::Key_Right, shift | Qt::Key_Right, Qt::Key_Right}
            << u"abcdef"_s << 3 << QString() << 0;
        QTest::newRow("undo the typing") << u"DELAY"_s << QList<int> {Qt::Key_U, Qt::Key_S, ctrl | Qt::Key_Z}
                                         << u"DELAY"_s << 5 << QString() << 3;
        QTest::newRow("redo") << u"DELAY"_s << QList<int> {Qt::Key_U, ctrl | Qt::Key_Z, ctrl | shift | Qt::Key_Z}
                              << u"DELAYu"_s << 6 << QString() << 3;
        QTest::newRow("cut everything") << u"abc"_s << QList<int> {ctrl | Qt::Key_A, ctrl | Qt::Key_X} << QString()
                                        << 0 << QString() << 1;
        QTest::newRow("copy and paste") << u"ab"_s << QList<int> {ctrl | Qt::Key_A, ctrl | Qt::Key_C, Qt::Key_End, ctrl | Qt::Key_V}
                                        << u"abab"_s << 4 << QString() << 1;
        QTest::newRow("delete a word back") << u"MOV A"_s << QList<int> {ctrl | Qt::Key_Backspace} << u"MOV "_s << 4
                                            << QString() << 1;
        QTest::newRow("no word back at the start") << u"MOV A"_s << QList<int> {Qt::Key_Home, ctrl | Qt::Key_Backspace}
                                                   << u"MOV A"_s << 0 << QString() << 0;
        QTest::newRow("control letters type nothing") << u"ab"_s << QList<int> {ctrl | Qt::Key_Q, Qt::Key_Return}
                                                      << u"ab"_s << 2 << QString() << 0;
    }

    void keys()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, keys);
        ShownBox shown;
        TextBox &box = shown.box;
        box.setText(text);
        QSignalSpy changes(&box, &TextBox::Change);
        for (const int key : keys)
            press(&box, key);
        QTEST(box.text(), "after");
        QTEST(int(box.cursorPosition()), "cursor");
        QTEST(box.selectedText(), "selected");
        QTEST(int(changes.count()), "changes");
    }

    // A key types its text exactly when it would in a line edit: joiners, marks of direction
    // and private-use characters too, not with Ctrl, and with Ctrl+Alt (AltGr).
    void typesAsALineEdit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("letter") << u"a"_s << int(Qt::NoModifier);
        QTest::newRow("zero-width non-joiner") << u"\u200C"_s << int(Qt::NoModifier);
        QTest::newRow("zero-width joiner") << u"\u200D"_s << int(Qt::NoModifier);
        QTest::newRow("right-to-left mark") << u"\u200F"_s << int(Qt::NoModifier);
        QTest::newRow("private use") << u"\uE000"_s << int(Qt::NoModifier);
        QTest::newRow("beyond the basic plane") << u"\U0001D11E"_s << int(Qt::NoModifier);
        QTest::newRow("control character") << u"\u0001"_s << int(Qt::NoModifier);
        QTest::newRow("Ctrl and a letter") << u"q"_s << ctrl;
        QTest::newRow("Ctrl+Shift and a letter") << u"Q"_s << (ctrl | shift);
        QTest::newRow("AltGr") << u"@"_s << int(Qt::ControlModifier | Qt::AltModifier);
    }

    void typesAsALineEdit()
    {
        QFETCH(QString, typed);
        QFETCH(int, modifiers);
        ShownBox shown;
        QLineEdit lineEdit;
        for (QWidget *w : {static_cast<QWidget *>(&shown.box), static_cast<QWidget *>(&lineEdit)}) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::KeyboardModifiers(modifiers), typed);
            QApplication::sendEvent(w, &press);
        }
        QCOMPARE(shown.box.text(), lineEdit.text());
    }

    // Every key reaches the window's handler first, also those the box does not use.
    void keyDownComesFirst()
    {
        ShownBox shown;
        QString textAtKeyDown = u"none"_s;
        QList<int> keys;
        connect(&shown.box, &TextBox::KeyDown, this, [&](int key, Qt::KeyboardModifiers) {
            keys << key;
            textAtKeyDown = shown.box.text();
        });
        QTest::keyClick(&shown.box, Qt::Key_A);
        QCOMPARE(textAtKeyDown, QString());
        QTest::keyClick(&shown.box, Qt::Key_Down);
        QCOMPARE(keys, (QList<int> {Qt::Key_A, Qt::Key_Down}));
    }

    // Setting the text by code raises Change only when it differs, and forgets what could be undone.
    void changeFromCode()
    {
        TextBox box;
        QSignalSpy changes(&box, &TextBox::Change);
        box.setText(u"DELAYUS"_s);
        box.setText(u"DELAYUS"_s);
        box.setCursorPosition(2);
        box.selectAll();
        QCOMPARE(changes.count(), 1);
        box.clear();
        QCOMPARE(changes.count(), 2);
        box.undo(); // clearing, unlike setting, is a step the user can take back
        QCOMPARE(box.text(), u"DELAYUS"_s);
        box.setText(QString());
        QCOMPARE(changes.count(), 4);
        box.undo();
        QCOMPARE(box.text(), QString());
    }

    void focus()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *first = new TextBox;
        auto *second = new TextBox;
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        second->setText(u"DELAYUS"_s);
        second->setCursorPosition(3);
        QSignalSpy gotFocus(second, &TextBox::GotFocus);

        second->setFocus(Qt::MouseFocusReason);
        QCOMPARE(gotFocus.count(), 1);
        QVERIFY(!second->hasSelectedText()); // a click keeps the cursor where it goes
        first->setFocus(Qt::TabFocusReason);
        second->setFocus(Qt::TabFocusReason);
        QCOMPARE(second->selectedText(), u"DELAYUS"_s); // Tab selects it all
        first->setFocus(Qt::TabFocusReason);
        QVERIFY(!second->hasSelectedText()); // and leaving drops the selection
        QCOMPARE(gotFocus.count(), 2);
    }

    void mouse()
    {
        ShownBox shown(300);
        TextBox &box = shown.box;
        box.setText(u"MOV A,@R0"_s);
        const auto leftOf = [&](int position) { return QPoint(box.characterRect(position).left() + 1, 9); };

        QTest::mouseClick(&box, Qt::LeftButton, {}, leftOf(4));
        QCOMPARE(box.cursorPosition(), 4);
        QVERIFY(!box.hasSelectedText());

        QTest::mousePress(&box, Qt::LeftButton, {}, leftOf(1));
        QTest::mouseMove(&box, leftOf(5));
        QMouseEvent drag(QEvent::MouseMove, leftOf(5), box.mapToGlobal(leftOf(5)), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&box, &drag);
        QTest::mouseRelease(&box, Qt::LeftButton, {}, leftOf(5));
        QCOMPARE(box.selectedText(), u"OV A"_s);

        QTest::mouseDClick(&box, Qt::LeftButton, {}, leftOf(8));
        QCOMPARE(box.selectedText(), u"R0"_s);
        QTest::mouseClick(&box, Qt::LeftButton, {}, leftOf(8));
        QCOMPARE(box.selectedText(), u"MOV A,@R0"_s); // the third click
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(&box, Qt::LeftButton, {}, leftOf(8));
        QCOMPARE(box.cursorPosition(), 8); // a click in the selection, later, places the cursor

        QTest::mouseClick(&box, Qt::LeftButton, Qt::ShiftModifier, leftOf(4));
        QCOMPARE(box.selectedText(), u"A,@R"_s);
    }

    // Text dragged in from another program goes where the cursor showed it, selected.
    void drop()
    {
        ShownBox shown(300);
        TextBox &box = shown.box;
        box.setText(u"DJNZ R7,$"_s);
        QSignalSpy changes(&box, &TextBox::Change);
        QMimeData dragged;
        dragged.setText(u"MOV "_s);
        const QPoint at(box.characterRect(5).left() + 1, 9);
        QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, {});
        QApplication::sendEvent(&box, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, {});
        QApplication::sendEvent(&box, &drop);
        QCOMPARE(box.text(), u"DJNZ MOV R7,$"_s);
        QCOMPARE(box.selectedText(), u"MOV "_s);
        QCOMPARE(changes.count(), 1);

        QMimeData image;
        image.setImageData(QImage(1, 1, QImage::Format_RGB32));
        QDragEnterEvent notText(at, Qt::CopyAction, &image, Qt::LeftButton, {});
        QApplication::sendEvent(&box, &notText);
        QVERIFY(!notText.isAccepted());
    }

    // However long the text, the cursor stays in sight as it moves, and the character before
    // it is drawn; the box lays out no more than it shows.
    void scrolling_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::newRow("narrow delay box") << u"DELAYUS(46);"_s << 54;
        QTest::newRow("letters") << QString(3000, u'W') << 150;
        QTest::newRow("Chinese") << QString(2000, u'延') << 150;
        QTest::newRow("tabs") << u"MOV\tA,#0FFH\t"_s.repeated(200) << 150;
        QTest::newRow("a megabyte of everything") << MixedText(1 << 20) << 300;
        // Qt finds no cursor position inside such a sequence drawn as several glyphs.
        QTest::newRow("emoji joined by ZWJ") << u"\U0001F468\u200D\U0001F469\u200D\U0001F467\U0001D11E100+"_s.repeated(3) << 54;
        QTest::newRow("right-to-left runs") << u"MOV A,#0 שלום مرحبا 延时 "_s.repeated(20) + u"DJNZ R7,$"_s << 150;
    }

    void scrolling()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        ShownBox shown(width);
        TextBox &box = shown.box;
        box.setText(text);
        box.setText(text); // the same again leaves the view where it was
        QVERIFY(cursorInSight(box));
        QVERIFY(besideCursorDrawn(box));

        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(&box, Qt::Key_Left);
            QVERIFY(cursorInSight(box));
            // Among right-to-left letters the character before the cursor may stand at the far
            // end of their run, in a line edit too.
            if (!text.contains(u"שלום"_s))
                QVERIFY(besideCursorDrawn(box));
        }

        QTest::keyClick(&box, Qt::Key_Home);
        QVERIFY(cursorInSight(box));
        QCOMPARE(box.characterRect(0).left(), box.cursorRect().left());
        for (int i = 0; i < 40; ++i)
            QTest::keyClick(&box, Qt::Key_Right);
        QVERIFY(cursorInSight(box));

        // Taking text away at the end scrolls back, so that the box stays full.
        QTest::keyClick(&box, Qt::Key_End);
        const int rightEdge = box.cursorRect().left();
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(&box, Qt::Key_Backspace);
        if (box.text().size() > 30)
            QVERIFY(qAbs(box.cursorRect().left() - rightEdge) <= 1);

        // Deleting what the box shows of the end leaves a line that ends where the view started.
        qsizetype firstShown = box.text().size();
        while (firstShown > 0 && !box.characterRect(firstShown - 1).isNull())
            --firstShown;
        box.setSelection(firstShown, box.text().size() - firstShown);
        QTest::keyClick(&box, Qt::Key_Delete);
        QCOMPARE(box.text().size(), firstShown);
        QVERIFY(cursorInSight(box));
        if (!text.contains(u"שלום"_s))
            QVERIFY(besideCursorDrawn(box));

        const ShownLine line(text, 0, width, box.font());
        QVERIFY(line.reachesEnd() || line.end() < 2048);
    }

    // Hebrew words joined by controls and full-width commas, which take the direction of the
    // letters around them, make a right-to-left run longer than the piece the box lays out:
    // wherever the cursor goes in it, from wherever the view stood, it stays in sight.
    void cursorInSightInALongRightToLeftRun()
    {
        ShownBox shown(140);
        TextBox &box = shown.box;
        box.setText(QString::fromUtf16(u"\0שלום\0，\r\n\n\0\r\0，，，", 16).repeated(21));
        for (qsizetype from = 0; from <= box.text().size(); from += 17) {
            for (qsizetype to = 0; to <= box.text().size(); to += 5) {
                box.setCursorPosition(from);
                box.setSelection(from, to - from);
                QVERIFY2(cursorInSight(box), qPrintable(u"from %1 to %2"_s.arg(from).arg(to)));
            }
        }
    }

    // Hebrew words between zero-width spaces make one right-to-left run, which the end of the
    // piece laid out cuts elsewhere as the view shifts: text put in after the run, at any width,
    // leaves the cursor in sight.
    void cursorInSightAfterARightToLeftRun()
    {
        ShownBox shown;
        TextBox &box = shown.box;
        const QString words = (QString(7, u'\u200B') + u"שלום"_s).repeated(134);
        for (int width = 60; width <= 300; width += 3) {
            box.resize(width, 18);
            box.setText(words);
            QInputMethodEvent committing;
            committing.setCommitString(QString(12, u'\uFFFD') + QString::fromUtf16(u"\0\1\0", 3), -1, 0);
            QApplication::sendEvent(&box, &committing);
            QVERIFY2(cursorInSight(box), qPrintable(u"%1 pixels wide"_s.arg(width)));
        }
    }

    // A composition with its format, next to emoji and other characters of fallback fonts,
    // changes how the line around it is shaped: it takes the room the line is drawn in, at
    // every width about where the text alone just fits.
    void compositionAfterAnEmojiInSight_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("composed");
        QTest::newRow("separators after a skin tone") << u"<\U0001D11E\U0001F44D\U0001F3FD\u2028\u2028"_s << u"\u2028\u2028"_s;
        QTest::newRow("blanks after a face") << u"MOV \U0001F600"_s << u"   "_s;
        QTest::newRow("ideographic blank after a flag") << u"\U0001F1E8\U0001F1F3"_s << u"\u3000\u2029"_s;
    }

    void compositionAfterAnEmojiInSight()
    {
        QFETCH(QString, text);
        QFETCH(QString, composed);
        CompactStyle style; // the window's style and font, whose blanks are narrower than the emoji font's
        ShownBox shown;
        TextBox &box = shown.box;
        box.setStyle(&style);
        box.setFont(DefaultFont());
        QTextCharFormat underline;
        underline.setFontUnderline(true);
        const QVariant underlined = QVariant::fromValue(QTextFormat(underline));
        for (int width = 30; width <= 120; ++width) {
            box.resize(width, 18);
            box.setText(text);
            QInputMethodEvent composing(composed, {{QInputMethodEvent::Cursor, int(composed.size()), 1, {}},
                                                   {QInputMethodEvent::TextFormat, 0, int(composed.size()), underlined}});
            QApplication::sendEvent(&box, &composing);
            QVERIFY2(cursorInSight(box), qPrintable(u"%1 pixels wide"_s.arg(width)));
            QInputMethodEvent dropped;
            QApplication::sendEvent(&box, &dropped);
        }
    }

    // A text that fits stands as the alignment says, drawn as QLineEdit draws it.
    void drawsLikeALineEdit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("selectionEnd");
        QTest::newRow("centred call") << u"DELAYUS(46);"_s << int(Qt::AlignCenter) << 0;
        QTest::newRow("centred Chinese") << u"延时函数名"_s << int(Qt::AlignCenter) << 0;
        QTest::newRow("left, selected") << u"DJNZ R7,$"_s << int(Qt::AlignLeft | Qt::AlignVCenter) << 4;
        QTest::newRow("right") << u"100"_s << int(Qt::AlignRight | Qt::AlignVCenter) << 0;
        QTest::newRow("controls as blanks") << u"a\rb\nc\u2029d"_s << int(Qt::AlignCenter) << 0;
    }

    void drawsLikeALineEdit()
    {
        QFETCH(QString, text);
        QFETCH(int, alignment);
        QFETCH(int, selectionEnd);
        TextBox box;
        QLineEdit lineEdit;
        box.resize(150, 18);
        lineEdit.resize(150, 18);
        box.setAlignment(Qt::Alignment(alignment));
        lineEdit.setAlignment(Qt::Alignment(alignment));
        box.setText(text);
        lineEdit.setText(text);
        box.setSelection(0, selectionEnd);
        lineEdit.setSelection(0, selectionEnd);
        QCOMPARE(box.grab().toImage(), lineEdit.grab().toImage());
    }

    // An unfinished composition is shown but is not text yet; it takes the place of the
    // selection at once, and the finished one goes in once.
    void inputMethod()
    {
        ShownBox shown;
        TextBox &box = shown.box;
        box.setText(u"DELAY"_s);
        box.setSelection(3, 2);
        QSignalSpy changes(&box, &TextBox::Change);

        QInputMethodEvent composing(u"yan"_s, {{QInputMethodEvent::Cursor, 3, 1, {}}});
        QApplication::sendEvent(&box, &composing);
        QCOMPARE(box.text(), u"DEL"_s);
        QCOMPARE(changes.count(), 1);
        QVERIFY(box.cursorRect().left() > box.characterRect(2).right());
        QApplication::sendEvent(&box, &composing);
        QCOMPARE(changes.count(), 1);

        QInputMethodEvent done;
        done.setCommitString(u"延"_s);
        QApplication::sendEvent(&box, &done);
        QCOMPARE(box.text(), u"DEL延"_s);
        QCOMPARE(changes.count(), 2);

        // A composition at the end of a long text takes its room: the view scrolls to it.
        box.setText(QString(30, u'W'));
        QInputMethodEvent composingAtTheEnd(u"延时函数"_s, {{QInputMethodEvent::Cursor, 4, 1, {}}});
        QApplication::sendEvent(&box, &composingAtTheEnd);
        QVERIFY(cursorInSight(box));
        QInputMethodEvent dropped;
        QApplication::sendEvent(&box, &dropped);

        // So does a composition wider than the box.
        QInputMethodEvent wider(u"延时函数"_s.repeated(8), {{QInputMethodEvent::Cursor, 32, 1, {}}});
        QApplication::sendEvent(&box, &wider);
        QVERIFY(cursorInSight(box));
        QApplication::sendEvent(&box, &dropped);

        // Tabs in a composition are blanks, as in the text: drawn to the next tab stop they
        // would push the cursor past the room the view made for the composition.
        box.setText(u"DELAY)"_s);
        box.setAlignment(Qt::AlignCenter);
        QInputMethodEvent tabs(u")   ＡＢ１２\t"_s, {{QInputMethodEvent::Cursor, 9, 1, {}}});
        QApplication::sendEvent(&box, &tabs);
        QVERIFY(cursorInSight(box));
        QApplication::sendEvent(&box, &dropped);
        box.setAlignment(Qt::AlignLeft);
        // So are line and paragraph separators, which the font measures as nothing: at every
        // length of the text before them the view makes room for them as drawn.
        for (int length = 1; length < 40; ++length) {
            box.setText(QString(length, u'x'));
            QInputMethodEvent separators(u"\u2028\u2029\u2028\u2029"_s, {{QInputMethodEvent::Cursor, 4, 1, {}}});
            QApplication::sendEvent(&box, &separators);
            QVERIFY2(cursorInSight(box), qPrintable(u"after %1 characters"_s.arg(length)));
            QApplication::sendEvent(&box, &dropped);
        }

        // A commit placed before the cursor replaces what it is asked to, or nothing.
        box.setText(u"DELAY"_s);
        QInputMethodEvent placed;
        placed.setCommitString(u"X"_s, -2, 0);
        QApplication::sendEvent(&box, &placed);
        QCOMPARE(box.text(), u"DELXAY"_s);
        QCOMPARE(box.cursorPosition(), 4);
        QInputMethodEvent replacing;
        replacing.setCommitString(u"延"_s, -3, 2);
        QApplication::sendEvent(&box, &replacing);
        QCOMPARE(box.text(), u"D延XAY"_s);
        QCOMPARE(box.cursorPosition(), 2);
        box.setCursorPosition(5);
        QInputMethodEvent removing;
        removing.setCommitString(QString(), -3, 1);
        QApplication::sendEvent(&box, &removing);
        QCOMPARE(box.text(), u"D延AY"_s);
        QCOMPARE(box.cursorPosition(), 4);

        // A click ends a composition first; then it places the cursor among the text's own
        // characters, not among those the composition showed.
        box.setText(u"DELAYUS"_s);
        box.setCursorPosition(1);
        const QPoint sixth(box.characterRect(6).left() + 1, 9);
        QInputMethodEvent wide(u"延时函数"_s, {});
        QApplication::sendEvent(&box, &wide);
        QTest::mouseClick(&box, Qt::LeftButton, {}, sixth);
        QCOMPARE(box.cursorPosition(), 6);
        QCOMPARE(box.text(), u"DELAYUS"_s);
    }

    // A composition at the end of the text or inside it is drawn as a line edit draws it:
    // its formats over its own characters, and the cursor where the input method puts it, or
    // none when it draws its own.
    void drawsACompositionLikeALineEdit_data()
    {
        QTest::addColumn<qsizetype>("at");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<bool>("cursorShown");
        QTest::newRow("at the end") << qsizetype(7) << 3 << true;
        QTest::newRow("inside") << qsizetype(3) << 1 << true;
        QTest::newRow("at the start, its own cursor") << qsizetype(0) << 2 << false;
        QTest::newRow("at the end, its own cursor") << qsizetype(7) << 3 << false;
    }

    void drawsACompositionLikeALineEdit()
    {
        QFETCH(qsizetype, at);
        QFETCH(int, cursor);
        QFETCH(bool, cursorShown);
        const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
        const auto restore = qScopeGuard([&] { QGuiApplication::styleHints()->setCursorFlashTime(flashTime); });
        QGuiApplication::styleHints()->setCursorFlashTime(0); // the cursor shown steadily
        const auto composed = [&](auto &widget) {
            widget.resize(150, 18);
            widget.setAlignment(Qt::AlignCenter);
            widget.setText(u"DELAYUS"_s);
            widget.setCursorPosition(at);
            giveFocus(widget);
            QInputMethodEvent event = composing(u"yan"_s, cursor, cursorShown);
            QApplication::sendEvent(&widget, &event);
            return widget.grab().toImage();
        };
        TextBox box;
        QLineEdit lineEdit;
        QCOMPARE(composed(box), composed(lineEdit));
    }

    // The input method is told where the cursor stands whenever it moves, while a
    // composition grows in a centred box too, where the text moves with it: as often as a
    // line edit tells it, and last of where it stands now.
    void inputMethodFollowsTheCursor()
    {
        const auto toldEach = [](auto &widget) {
            widget.resize(150, 18);
            widget.setAlignment(Qt::AlignCenter);
            widget.setText(u"DELAYUS"_s);
            giveFocus(widget);
            QList<int> told;
            QRect last;
            const auto connection = connect(QGuiApplication::inputMethod(), &QInputMethod::cursorRectangleChanged, [&] {
                ++told.last();
                last = widget.inputMethodQuery(Qt::ImCursorRectangle).toRect();
            });
            for (const QString &preedit : {u"y"_s, u"ya"_s, u"yan"_s, u"yans"_s, u"yanshi"_s}) {
                told << 0;
                QInputMethodEvent event = composing(preedit, int(preedit.size()), true);
                QApplication::sendEvent(&widget, &event);
                if (last != widget.inputMethodQuery(Qt::ImCursorRectangle).toRect())
                    told.last() = -1;
            }
            disconnect(connection);
            return told;
        };
        TextBox box;
        QLineEdit lineEdit;
        const QList<int> toldBox = toldEach(box);
        const QList<int> toldLineEdit = toldEach(lineEdit);
        for (qsizetype update = 0; update < toldBox.size(); ++update) {
            QVERIFY2(toldLineEdit[update] > 0, qPrintable(u"update %1"_s.arg(update)));
            QVERIFY2(toldBox[update] > 0, qPrintable(u"update %1"_s.arg(update)));
        }
    }

    // What an input method does, as a line edit does it, on short lines and on lines past the
    // window of 4,096 code units it is shown of a longer line: its commits, compositions and
    // selections over a selection that reaches before, after or across the window, its ranges
    // on either side of the cursor and outside the window, and its Selection attributes with
    // and without a commit. Where the input method counts outside the window, or past the end
    // of the text, the row says what the box does instead (docs/text-box.md).
    void inputMethodAsALineEdit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<InputMethodEvents>("events");
        QTest::addColumn<QString>("textAfter"); // none: as a line edit
        QTest::addColumn<int>("anchorAfter");
        QTest::addColumn<int>("cursorAfter");
        const auto asALineEdit = [](const char *name, const QString &text, int anchor, int cursor,
                                    const InputMethodEvents &events) {
            QTest::newRow(name) << text << anchor << cursor << events << QString() << 0 << 0;
        };
        const auto instead = [](const char *name, const QString &text, int anchor, int cursor,
                                const InputMethodEvents &events, const QString &textAfter, int anchorAfter,
                                int cursorAfter) {
            QTest::newRow(name) << text << anchor << cursor << events << textAfter << anchorAfter << cursorAfter;
        };
        const QString digits = u"0123456789"_s;
        const QString hello = u"hello"_s;
        asALineEdit("commit", digits, 5, 5, {{{}, u"AB"_s}});
        asALineEdit("commit over a selection", digits, 2, 7, {{{}, u"AB"_s}});
        asALineEdit("composition over a selection", digits, 7, 2, {{u"yan"_s}});
        asALineEdit("commit that empties the composition", digits, 5, 5, {{u"yan"_s}, {{}, u"延"_s}});
        asALineEdit("commit that empties a composition begun over a selection", digits, 7, 2,
                    {{u"yan"_s}, {{}, u"延"_s}});
        asALineEdit("selection after the commit", hello, 5, 5, {{{}, u"abc"_s, 0, 0, {{3, 0}}}});
        asALineEdit("selection over the commit", hello, 5, 5, {{{}, u"abc"_s, 0, 0, {{0, 3}}}});
        asALineEdit("selection before the commit", hello, 5, 5, {{{}, u"abc"_s, 0, 0, {{-5, 2}}}});
        asALineEdit("selection after a commit over a selection", hello, 1, 4, {{{}, u"abc"_s, 0, 0, {{2, 0}}}});
        asALineEdit("selection without a commit", digits, 5, 5, {{{}, {}, 0, 0, {{-3, 2}}}});
        asALineEdit("selection backwards", digits, 5, 5, {{{}, {}, 0, 0, {{3, -3}}}});
        asALineEdit("selection past the end", digits, 5, 5, {{{}, {}, 0, 0, {{4, 3}}}});
        asALineEdit("selection with a composition", digits, 5, 5, {{u"pre"_s, {}, 0, 0, {{-3, 3}}}});
        asALineEdit("deleted after the cursor", digits, 5, 5, {{{}, {}, 1, 2}});
        asALineEdit("deleted before the cursor", digits, 5, 5, {{{}, {}, -2, 1}});
        asALineEdit("deleted from before the start", digits, 5, 5, {{{}, {}, -7, 3}});
        asALineEdit("committed over a range from before the start", digits, 5, 5, {{{}, u"XY"_s, -7, 3}});
        asALineEdit("negative length", digits, 5, 5, {{{}, {}, 0, -1}});
        // A line edit keeps a selection past the end of its text where a range runs past it,
        // pads the text with blanks up to a start past its end, and puts the cursor between the
        // halves of a pair.
        instead("range past the end", digits, 5, 5, {{{}, {}, 3, 4}}, digits, 5, 5);
        instead("range from past the end", digits, 5, 5, {{{}, {}, 7, 1}}, digits, 5, 5);
        instead("commit from past the end", digits, 5, 5, {{{}, u"X"_s, 7, 0}}, digits + u"X"_s, 11, 11);
        instead("negative length before a pair", u"a\U0001F600"_s, 1, 1, {{{}, {}, 0, -1}}, u"a\U0001F600"_s, 1, 1);

        // Lines past the window, which a line edit, up to 32,767 code units, sees whole.
        const QString letters = u"abcdefghij"_s.repeated(1000);
        const auto replaced = [&](qsizetype at, qsizetype length, const QString &by) {
            return QString(letters).replace(at, length, by);
        };
        asALineEdit("commit over a selection reaching before the window", letters, 1000, 8000, {{{}, u"XYZ"_s}});
        asALineEdit("composition over a selection reaching before the window", letters, 1000, 8000, {{u"x"_s}});
        asALineEdit("commit over a selection reaching after the window", letters, 8000, 1000, {{{}, u"XYZ"_s}});
        asALineEdit("commit over a selection inside the window", letters, 5000, 5010, {{{}, u"XYZ"_s, -2, 1}});
        asALineEdit("selection across the window, selected again", letters, 0, 10000, {{{}, {}, 0, 0, {{-5, 5}}}});
        asALineEdit("selection after a commit past the window", QString(10000, u'x'), 10000, 10000,
                    {{{}, u"abc"_s, 0, 0, {{3, 0}}}});
        asALineEdit("selection after a commit over a selection reaching before the window", letters, 1000, 8000,
                    {{{}, u"abc"_s, 0, 0, {{3, 0}}}});
        asALineEdit("range up to the window's end", letters, 5000, 5000, {{{}, {}, 2040, 8}});
        asALineEdit("range from the window's start", letters, 5000, 5000, {{{}, u"Z"_s, -2048, 2}});
        // The window starts after the whole pair and ends before the whole cluster it would cut.
        const QString pair = QString(3000, u'x') + u"\U0001F600"_s + QString(5000, u'y');
        asALineEdit("selection from a pair at the window's start", pair, 5049, 5049, {{{}, {}, 0, 0, {{-2047, 3}}}});
        instead("range reaching before the window's start", letters, 5000, 5000, {{{}, u"Z"_s, -2100, 2}},
                replaced(2952, 2, u"Z"_s), 2953, 2953);
        instead("range reaching before a pair at the window's start", pair, 5049, 5049, {{{}, u"Z"_s, -2060, 2}},
                QString(pair).replace(3002, 2, u"Z"_s), 3003, 3003);
        instead("range reaching past the window's end", letters, 5000, 5000, {{{}, {}, 2040, 20}}, letters, 5000, 5000);
        instead("selection reaching before the window's start", letters, 5000, 5000, {{{}, {}, 0, 0, {{-2100, 60}}}},
                letters, 2952, 2960);
        instead("selection reaching past the window's end", letters, 5000, 5000, {{{}, {}, 0, 0, {{2040, 20}}}},
                letters, 7040, 7048);
        const QString cluster = QString(5047, u'x') + u"e\u0301"_s + QString(1000, u'x');
        instead("selection of a cluster the window's end would cut", cluster, 3000, 3000,
                {{{}, {}, 0, 0, {{2047, 2}}}}, cluster, 5047, 5047);
    }

    void inputMethodAsALineEdit()
    {
        QFETCH(QString, text);
        QFETCH(int, anchor);
        QFETCH(int, cursor);
        QFETCH(InputMethodEvents, events);
        const auto run = [&](auto &widget) {
            widget.setText(text);
            select(widget, anchor, cursor);
            for (const InputMethodInput &event : events)
                send(widget, event);
        };
        TextBox box;
        QLineEdit lineEdit;
        run(box);
        run(lineEdit);
        QFETCH(QString, textAfter);
        QFETCH(int, anchorAfter);
        QFETCH(int, cursorAfter);
        if (textAfter.isNull()) {
            QCOMPARE(box.text(), lineEdit.text());
            QCOMPARE(anchorOf(box), anchorOf(lineEdit));
            QCOMPARE(box.cursorPosition(), lineEdit.cursorPosition());
        } else {
            QCOMPARE(box.text(), textAfter);
            QCOMPARE(anchorOf(box), anchorAfter);
            QCOMPARE(box.cursorPosition(), cursorAfter);
        }
        // What the input method is shown next: the whole text as a line edit shows it, or a
        // window around the cursor on whole characters.
        const QString shown = box.inputMethodQuery(Qt::ImSurroundingText).toString();
        const int shownCursor = box.inputMethodQuery(Qt::ImCursorPosition).toInt();
        const qsizetype start = box.cursorPosition() - shownCursor;
        if (textAfter.isNull() && box.text().size() <= 4096) {
            for (const Qt::InputMethodQuery query : {Qt::ImCursorPosition, Qt::ImAnchorPosition, Qt::ImSurroundingText,
                                                     Qt::ImTextBeforeCursor, Qt::ImTextAfterCursor, Qt::ImCurrentSelection})
                QCOMPARE(box.inputMethodQuery(query), lineEdit.inputMethodQuery(query));
        } else {
            QCOMPARE(shown.size() <= 4096, true);
            QCOMPARE(shown, box.text().mid(start, shown.size()));
            QCOMPARE(box.inputMethodQuery(Qt::ImTextBeforeCursor).toString(), shown.left(shownCursor));
            QCOMPARE(box.inputMethodQuery(Qt::ImTextAfterCursor).toString(), shown.mid(shownCursor));
            const qsizetype shownAnchor = std::clamp<qsizetype>(anchorOf(box), start, start + shown.size()) - start;
            QCOMPARE(box.inputMethodQuery(Qt::ImAnchorPosition).toInt(), shownAnchor);
            const qsizetype from = std::min<qsizetype>(shownCursor, shownAnchor);
            QCOMPARE(box.inputMethodQuery(Qt::ImCurrentSelection).toString(),
                     shown.mid(from, std::max<qsizetype>(shownCursor, shownAnchor) - from));
        }
        for (const qsizetype edge : {start, start + shown.size()})
            QVERIFY(NextGraphemeBoundary(box.text(), PreviousGraphemeBoundary(box.text(), edge)) == edge || edge == 0);
    }

    // Typing after a click that leaves the cursor where it was joins the typing before it, and
    // so does what an input method commits; its correction of a range removes the range in a
    // step of its own that, undone, selects the range, the cursor at its start, and what is
    // typed after it joins it.
    void inputMethodTypingSteps()
    {
        TextBox box;
        box.setText(u"MOV "_s);
        QTest::keyClicks(&box, u"a"_s);
        box.setCursorPosition(5);
        QInputMethodEvent committed;
        committed.setCommitString(u"b"_s);
        QApplication::sendEvent(&box, &committed);
        QInputMethodEvent corrected;
        corrected.setCommitString(u"AB"_s, -2, 2);
        QApplication::sendEvent(&box, &corrected);
        QTest::keyClicks(&box, u"C"_s);
        QCOMPARE(box.text(), u"MOV ABC"_s);
        box.undo();
        QCOMPARE(box.selectedText(), u"ab"_s);
        QCOMPARE(box.cursorPosition(), 4);
        box.undo();
        QCOMPARE(box.text(), u"MOV "_s);
    }

    // What is selected with the keys, as with the mouse, is offered to X11's primary
    // selection, for a middle click elsewhere. Qt's offscreen platform has no primary
    // selection; the test tst_text_box_x11 runs this on an X display.
    void primarySelection()
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (!clipboard->supportsSelection())
            QSKIP("no primary selection on this platform");
        ShownBox shown;
        TextBox &box = shown.box;
        box.setText(u"DJNZ R7,$"_s);
        press(&box, shift | Qt::Key_Home);
        QCOMPARE(clipboard->text(QClipboard::Selection), u"DJNZ R7,$"_s);
        press(&box, Qt::Key_End);
        press(&box, ctrl | shift | Qt::Key_Left);
        QCOMPARE(clipboard->text(QClipboard::Selection), u",$"_s);
        const QPoint from(box.characterRect(0).left() + 1, 9);
        const QPoint to(box.characterRect(4).left() + 1, 9);
        QTest::mousePress(&box, Qt::LeftButton, {}, from);
        QMouseEvent drag(QEvent::MouseMove, to, box.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&box, &drag);
        QTest::mouseRelease(&box, Qt::LeftButton, {}, to);
        QCOMPARE(clipboard->text(QClipboard::Selection), u"DJNZ"_s);
    }


    void screenReaders()
    {
        ShownBox shown;
        TextBox &box = shown.box;
        box.setAccessibleName(u"延时函数名"_s);
        box.setText(u"DELAYUS"_s);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&box);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QCOMPARE(accessible->text(QAccessible::Name), u"延时函数名"_s);
        QCOMPARE(accessible->text(QAccessible::Value), u"DELAYUS"_s);
        QVERIFY(accessible->state().editable);

        QAccessibleTextInterface *text = accessible->textInterface();
        QCOMPARE(text->characterCount(), 7);
        QCOMPARE(text->cursorPosition(), 7);
        QCOMPARE(text->text(1, 4), u"ELA"_s);
        text->setSelection(0, 0, 5);
        QCOMPARE(box.selectedText(), u"DELAY"_s);
        QCOMPARE(text->selectionCount(), 1);

        QSignalSpy changes(&box, &TextBox::Change);
        accessible->editableTextInterface()->replaceText(5, 7, u"MS"_s);
        QCOMPARE(box.text(), u"DELAYMS"_s);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(text->offsetAtPoint(box.mapToGlobal(box.characterRect(2).center())), 2);
    }

    // The menu is QLineEdit's in the same state, entry for entry: Qt's own captions in the
    // language of the application (Chinese, as in the window), shortcut hints, and which
    // entries are enabled. Its entries act on the box.
    void editMenu()
    {
        ShownBox shown;
        TextBox &box = shown.box;
        box.setText(u"DJNZ"_s);
        box.setSelection(0, 2);
        QLineEdit lineEdit(u"DJNZ"_s);
        lineEdit.setSelection(0, 2);
        const std::unique_ptr<QMenu> lineEditMenu(lineEdit.createStandardContextMenu());
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), box.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&box, &event);
        auto *menu = box.findChild<QMenu *>();
        QVERIFY(menu);
        const auto entries = [](const QMenu *shownMenu) {
            QStringList texts;
            for (const QAction *action : shownMenu->actions())
                texts << action->text() + (action->isEnabled() ? u""_s : u" (disabled)"_s);
            return texts;
        };
        QCOMPARE(entries(menu), entries(lineEditMenu.get()));
        QAction *cut = menu->actions().value(3);
        QCOMPARE(cut->text().section(u'\t', 0, 0), u"剪切(&T)"_s);
        cut->trigger();
        QCOMPARE(box.text(), u"NZ"_s);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"DJ"_s);
        menu->close();
    }
};

QTEST_MAIN(TextBoxTest)
#include "tst_text_box.moc"
