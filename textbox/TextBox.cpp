#include "TextBox.h"

#include "Graphemes.h"
#include "TextBoxAccessible.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {

// Blank space between the frame's inside and the text, as a line edit leaves it.
constexpr int horizontalMargin = 2;
constexpr int verticalMargin = 1;

// The view of a text that starts at its first character: the margin stays blank.
constexpr ViewStart textStart {0, -horizontalMargin};

// The range that a cursor and an anchor select, or nothing.
std::optional<std::pair<qsizetype, qsizetype>> selected(qsizetype cursor, qsizetype anchor)
{
    if (cursor == anchor)
        return std::nullopt;
    return std::minmax(cursor, anchor);
}

} // namespace

TextBox::TextBox(QWidget *parent)
    : QWidget(parent)
    , viewStart(textStart)
{
    InstallTextBoxAccessible();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setBackgroundRole(QPalette::Base);
    setCursor(Qt::IBeamCursor);
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TextBox::setText(const QString &text)
{
    finishComposition(false);
    edit([&] { editing.setText(text); }, Told::WholeText);
}

void TextBox::setAlignment(Qt::Alignment alignment)
{
    textAlignment = alignment;
    keepCursorShown();
    update();
}

// A position past the end leaves the cursor where it is, as in a line edit.
void TextBox::setCursorPosition(qsizetype position)
{
    if (position > editing.text().size())
        return;
    finishComposition();
    edit([&] { editing.moveCursor(std::max<qsizetype>(position, 0)); });
}

void TextBox::setSelection(qsizetype start, qsizetype length)
{
    if (start < 0 || start > editing.text().size())
        return;
    finishComposition();
    edit([&] { editing.select(start, start + length); });
}

void TextBox::selectAll()
{
    finishComposition();
    edit([&] { editing.selectAll(); });
}

void TextBox::deselect()
{
    edit([&] { editing.moveCursor(editing.cursor()); });
}

void TextBox::cut()
{
    copy();
    removeSelectedText();
}

void TextBox::copy() const
{
    if (editing.hasSelection())
        QGuiApplication::clipboard()->setText(editing.selectedText());
}

void TextBox::paste()
{
    pasteFrom(QClipboard::Clipboard);
}

void TextBox::pasteFrom(QClipboard::Mode mode)
{
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    edit([&] { editing.paste(pasted); });
}

// An unfinished composition is dropped before an undo or a redo, as a line edit resets its
// input method then: committed, it would be the step undone. A line edit tells of the cursor
// before it reports the change of an undo or a redo.
void TextBox::undo()
{
    finishComposition(false);
    edit([&] { editing.undo(); }, Told::Replacements, CursorNews::BeforeChange);
}

void TextBox::redo()
{
    finishComposition(false);
    edit([&] { editing.redo(); }, Told::Replacements, CursorNews::BeforeChange);
}

void TextBox::insert(const QString &text)
{
    edit([&] { editing.insert(text); });
}

void TextBox::removeSelectedText()
{
    insert(QString());
}

// As QLineEdit::clear: the input method's composition is dropped first.
void TextBox::clear()
{
    finishComposition(false);
    edit([&] { editing.clear(); });
}

void TextBox::announce(qsizetype cursorBefore, qsizetype anchorBefore, Told told, CursorNews cursorNews)
{
    const QList<LineEditing::Replacement> replacements = editing.takeReplacements();
    const bool textChanged = !replacements.isEmpty();
    const bool cursorMoved = editing.cursor() != cursorBefore;
    // A selection changes when it covers other characters, or when its moving end moves.
    const bool selectionChanged = selected(cursorBefore, anchorBefore) != selected(editing.cursor(), editing.anchor())
                                  || (cursorMoved && editing.hasSelection());
    if (!textChanged && !selectionChanged && !cursorMoved)
        return;
    keepCursorShown(Qt::ImQueryInput);
    restartBlinking();
    update();
    // The text's change is told before the box reports it, and, as a line edit does, the
    // cursor after the handlers of that report have run: a screen reader that follows what
    // they change elsewhere (the current row of a list) comes back to the box with the cursor,
    // in time to hear the next character typed or deleted. A text set by a program is told as
    // a line edit tells it, after the cursor.
    const bool announced = QAccessible::isActive() && textChanged;
    if (announced && told == Told::Replacements) {
        for (const LineEditing::Replacement &replacement : replacements)
            AnnounceTextBoxText(this, replacement.position, replacement.removed, replacement.inserted);
    }
    const auto tellCursor = [&](bool selection, bool cursor) {
        if (QAccessible::isActive())
            AnnounceTextBoxCursor(this, selection, cursor);
    };
    const bool cursorFirst = cursorNews == CursorNews::BeforeChange;
    if (cursorFirst)
        tellCursor(false, cursorMoved);
    if (textChanged)
        emit Change();
    tellCursor(selectionChanged, cursorMoved && !cursorFirst);
    if (announced && told == Told::WholeText)
        AnnounceTextBoxWholeText(this, replacements.first().removed);
}

// Scrolls the cursor into sight, then tells the input method what changed of what it asks
// about: `changed`, and where the cursor stands whenever that moved. It places its window of
// candidates there, and the text moves under a composition as the composition grows.
void TextBox::keepCursorShown(Qt::InputMethodQueries changed)
{
    scrollToCursor();
    const QRect cursor = cursorRect();
    if (cursor != toldCursorRect)
        changed |= Qt::ImCursorRectangle | Qt::ImAnchorRectangle;
    toldCursorRect = cursor;
    if (changed && hasFocus())
        QGuiApplication::inputMethod()->update(changed);
}

// Scrolls as a line edit does: a text that fits stands as its alignment says; otherwise the
// view moves only as far as the cursor needs to stay in sight, and back when text is taken
// away, so that the end of the text stays at the right edge. An input method's composition
// stands at the cursor and takes its room.
void TextBox::scrollToCursor()
{
    const QString &text = editing.text();
    const int width = textArea().width();
    const qsizetype cursor = editing.cursor();
    const QFontMetrics metrics = fontMetrics();
    const QString composedText = composition.shownText();
    const int composedToCursor = metrics.horizontalAdvance(composedText.left(composition.cursor));
    // Whether the text fits with the composition laid out in place, as it is drawn: the
    // composition and its formats change how the characters beside them are shaped, so that
    // the two measured apart may fall short of the line drawn.
    if (ShownLine(text, 0, width, font(), composition).fitsWhole(width)) {
        viewStart = textStart;
        return;
    }
    if (viewStart.position >= text.size())
        viewStart = textStart; // the text shrank to where the view started, or before it
    else if (viewStart.position > 0 && text[viewStart.position].isLowSurrogate())
        --viewStart.position; // the text changed under the view: start at a whole character
    // The view reaches into the margin on the left, where the characters before the one at
    // the text area's edge show what they can.
    const ShownLine shown = shownLine();
    const auto inArea = [&](qsizetype position) { return qRound(shown.x(position)) - viewStart.shift - horizontalMargin; };
    const auto putAt = [&](qsizetype position, int x) {
        viewStart = ShownLine::startAtDistance(text, position, x + horizontalMargin, font());
    };
    if (cursor > shown.end() || inArea(cursor) + composedToCursor >= width)
        putAt(cursor, width - 1 - composedToCursor); // left of the area when the composition is wider
    else if (cursor < shown.first() || inArea(cursor) + composedToCursor < 0)
        putAt(cursor, -composedToCursor);
    else if (composition.text.isEmpty() && shown.reachesEnd() && inArea(text.size()) + 1 < width)
        putAt(text.size(), width - 2);
    // A right-to-left run cut by the end of the piece laid out stands elsewhere in it than in
    // the whole line, and so may the cursor inside it: the view follows the cursor where the
    // piece drawn has it. Each try lays out the piece from the view's start and shifts the view
    // by as far as the cursor stands out of sight, keeping that piece (`reach`), which the shift
    // would otherwise shorten or lengthen: with the same piece the cursor then stands in sight,
    // and the piece grows only where the wider view needs more of the line, from 128 code units
    // to 512 and 1,024 at most, so that the view moves at most three times and the fourth try
    // finds it settled. Among right-to-left letters the placing above may leave the view
    // starting at the cursor, and the character before it undrawn, where a line edit draws its
    // tail in the margin: the first try starts the view at that character instead, the cursor
    // where it stood (the tries move the view's start no more).
    for (int tries = 0; tries < 4; ++tries) {
        if (cursor > 0 && viewStart.position >= cursor) {
            viewStart.position = PreviousCodePoint(text, cursor);
            viewStart.shift += qRound(shownLine().x(cursor));
        }
        const ShownLine line = shownLine();
        const int x = cursorInArea(line);
        if (x >= 0 && x < width)
            break;
        viewStart.reach = line.end();
        viewStart.shift += x < 0 ? x : x - (width - 1);
    }
}

// An unfinished composition ends before the focus or the cursor goes elsewhere: the input
// method is asked to commit it, or told to drop it, and what it does not commit is dropped.
void TextBox::finishComposition(bool commit)
{
    if (composition.text.isEmpty())
        return;
    if (commit)
        QGuiApplication::inputMethod()->commit();
    else
        QGuiApplication::inputMethod()->reset();
    composition = {};
    keepCursorShown();
    update();
}

void TextBox::restartBlinking()
{
    if (!hasFocus())
        return;
    cursorOn = true;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (flashTime >= 2)
        blinking.start(flashTime / 2, this);
    else
        blinking.stop();
}

void TextBox::initStyleOption(QStyleOptionFrame *option) const
{
    option->initFrom(this);
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    option->features = QStyleOptionFrame::None;
}

// The room inside the frame where the line of text runs, from side to side.
QRect TextBox::textArea() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect inside = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    return inside.adjusted(horizontalMargin, 0, -horizontalMargin, 0);
}

// The line's box in the text area: as high as the font's line or the characters shown, if
// they take a taller fallback font, and centred from top to bottom.
QRect TextBox::lineRect(const ShownLine &line) const
{
    const QRect area = textArea();
    const QTextLine laidOut = line.layout().lineAt(0);
    const int height = std::max(fontMetrics().height(), qRound(laidOut.ascent() + laidOut.descent()));
    return {area.x(), area.y() + (area.height() - height + 1) / 2, area.width(), height};
}

ShownLine TextBox::shownLine() const
{
    return ShownLine(editing.text(), viewStart.position, textArea().width() + horizontalMargin + viewStart.shift, font(),
                     composition, viewStart.reach);
}

// Where the shown line's layout is drawn, in whole pixels: a text that fits stands as its
// alignment says; the baseline is the font's, whatever fallback fonts the characters take.
QPointF TextBox::lineOrigin(const ShownLine &line) const
{
    const QRect box = lineRect(line);
    int left = box.x() - horizontalMargin - viewStart.shift;
    if (line.fitsWhole(box.width())) {
        const int used = qRound(line.width()) + 1;
        if (textAlignment & Qt::AlignHCenter)
            left -= (used - box.width()) / 2;
        else if (textAlignment & Qt::AlignRight)
            left -= used - box.width() + 1;
    }
    return QPoint(left, box.y() + fontMetrics().ascent() - qRound(line.layout().lineAt(0).ascent()));
}

QRect TextBox::characterRect(qsizetype position) const
{
    const ShownLine line = shownLine();
    if (position < line.first() || position >= line.end())
        return {};
    const QPointF origin = lineOrigin(line);
    const qreal left = origin.x() + line.x(position);
    const qreal right = origin.x() + line.x(editing.nextCharacter(position));
    const QRect box = lineRect(line);
    return QRectF(left, box.y(), right - left, box.height()).toAlignedRect();
}

qsizetype TextBox::positionAt(QPoint point) const
{
    // Dragging out on either side reaches a character beyond the text area, and the view
    // scrolls on to it.
    const ShownLine line = shownLine();
    return line.positionAt(point.x() - lineOrigin(line).x());
}

// The cursor's place in the shown line's layout, where a composition counts its own characters.
int TextBox::cursorInLayout(const ShownLine &line) const
{
    return int(editing.cursor() - line.first()) + composition.cursor;
}

int TextBox::cursorInArea(const ShownLine &line) const
{
    return qRound(line.layout().lineAt(0).cursorToX(cursorInLayout(line))) - viewStart.shift - horizontalMargin;
}

QRect TextBox::cursorRect() const
{
    const ShownLine line = shownLine();
    return cursorRectAt(line, line.layout().lineAt(0).cursorToX(cursorInLayout(line)));
}

QRect TextBox::rectAt(qsizetype position) const
{
    const ShownLine line = shownLine();
    return cursorRectAt(line, line.x(position));
}

QRect TextBox::cursorRectAt(const ShownLine &line, qreal x) const
{
    const QRect box = lineRect(line);
    return {qRound(lineOrigin(line).x() + x), box.y(), style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this),
            box.height()};
}

QSize TextBox::sizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics = fontMetrics();
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QSize text(metrics.horizontalAdvance(u'x') * 17 + 2 * horizontalMargin,
                     std::max(metrics.height(), 14) + 2 * verticalMargin);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, this);
}

QSize TextBox::minimumSizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics = fontMetrics();
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QSize text(metrics.maxWidth() + 2 * horizontalMargin, metrics.height() + 2 * verticalMargin);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, this);
}

void TextBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);

    const QRect clip = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    painter.setClipRect(clip);
    const ShownLine line = shownLine();
    const QPointF origin = lineOrigin(line);
    QList<QTextLayout::FormatRange> selection;
    const qsizetype start = std::clamp(editing.selectionStart(), line.first(), line.end());
    const qsizetype end = std::clamp(editing.selectionEnd(), line.first(), line.end());
    if (start < end) {
        QTextLayout::FormatRange selected {int(start - line.first()), int(end - start), {}};
        selected.format.setBackground(palette().brush(QPalette::Highlight));
        selected.format.setForeground(palette().brush(QPalette::HighlightedText));
        selection << selected;
    }
    painter.setPen(palette().color(QPalette::Text));
    line.layout().draw(&painter, origin, selection, clip);
    const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    if (dropAt >= line.first() && dropAt <= line.end())
        line.layout().drawCursor(&painter, origin, int(dropAt - line.first()), cursorWidth);
    else if (hasFocus() && cursorOn && !composition.cursorHidden)
        line.layout().drawCursor(&painter, origin, cursorInLayout(line), cursorWidth);
}

void TextBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    keepCursorShown();
}

void TextBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        keepCursorShown();
    update();
    QWidget::changeEvent(event);
}

// Coming in with Tab, Shift+Tab or a shortcut selects the whole text, as in any text box.
void TextBox::focusInEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        && !editing.hasSelection())
        selectAll();
    restartBlinking();
    update();
    QWidget::focusInEvent(event);
    emit GotFocus();
}

void TextBox::focusOutEvent(QFocusEvent *event)
{
    finishComposition();
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        deselect();
    blinking.stop();
    cursorOn = false;
    update();
    QWidget::focusOutEvent(event);
}

bool TextBox::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        processShortcutOverrideEvent(static_cast<QKeyEvent *>(event));
    } else if (event->type() == QEvent::WindowActivate) {
        // A box that the focus does not come back to loses its selection; which box gets the
        // focus is known only once the activation is done.
        QMetaObject::invokeMethod(
            this, [this] { if (!hasFocus()) deselect(); }, Qt::QueuedConnection);
    }
    return QWidget::event(event);
}

void TextBox::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == tripleClick.timerId()) {
        tripleClick.stop();
    } else if (event->timerId() == blinking.timerId()) {
        cursorOn = !cursorOn;
        update();
    } else {
        QWidget::timerEvent(event);
    }
}
