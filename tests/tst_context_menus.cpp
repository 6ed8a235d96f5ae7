// Every context menu of the window, opened as a right click opens it and read off the menu:
// the edit menus of the single-line and multi-line boxes and the menus of the scroll bars show
// Chinese captions and no English, and an entry that several edit menus share reads the same
// in all of them.

#include "WindowFixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// The captions of the menu that a right click in the middle of `widget` opens, without their
// shortcut hints; a separator reads as an empty caption. The menu is read once it is open,
// whether it pops up or runs a loop of its own (as a scroll bar's does), and then closed.
QStringList contextMenuCaptions(QWidget *widget)
{
    QStringList captions;
    bool opened = false;
    bool done = false;
    QTimer::singleShot(0, widget, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            opened = true;
            for (const QAction *action : menu->actions())
                captions << action->text().section(u'\t', 0, 0);
            menu->close();
        }
        done = true;
    });
    const QPoint middle = widget->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, middle, widget->mapToGlobal(middle));
    QApplication::sendEvent(widget, &event);
    if (!QTest::qWaitFor([&] { return done; }) || !opened)
        return {};
    return captions;
}

// A caption in Chinese: Han characters, and no Latin letter but that of its keyboard
// accelerator, which Chinese captions put in brackets after the text ("复制(&C)").
bool isChinese(const QString &caption)
{
    static const QRegularExpression accelerator(u"\\(&[A-Z]\\)$"_s);
    static const QRegularExpression han(u"\\p{Han}"_s);
    static const QRegularExpression latin(u"[A-Za-z]"_s);
    const QString text = QString(caption).remove(accelerator);
    return text.contains(han) && !text.contains(latin);
}

// Where a right click opens a menu, and what kind of menu it is.
struct MenuPlace {
    enum Kind { SingleLineBox, MultiLineBox, ScrollBar };
    QString name;
    QWidget *widget;
    Kind kind;
};

QList<MenuPlace> menuPlaces(const Form1 &form)
{
    QList<MenuPlace> places;
    for (TextBox *box : form.findChildren<TextBox *>())
        places.append({box->objectName(), box, MenuPlace::SingleLineBox});
    for (MultiLineTextBox *box : form.findChildren<MultiLineTextBox *>())
        places.append({box->objectName(), box->viewport(), MenuPlace::MultiLineBox});
    for (QScrollBar *bar : form.findChildren<QScrollBar *>()) {
        const QWidget *area = bar->parentWidget()->parentWidget(); // through the bar's container
        const QString side = bar->orientation() == Qt::Vertical ? u"vertical"_s : u"horizontal"_s;
        places.append({area->objectName() + u"'s "_s + side + u" scroll bar"_s, bar, MenuPlace::ScrollBar});
    }
    return places;
}

} // namespace

class ContextMenus : public QObject
{
    Q_OBJECT

private slots:
    void everyMenuIsChinese()
    {
        WindowFixture w;
        const QList<MenuPlace> places = menuPlaces(*w.form);
        for (MenuPlace::Kind kind : {MenuPlace::SingleLineBox, MenuPlace::MultiLineBox, MenuPlace::ScrollBar})
            QVERIFY(std::any_of(places.begin(), places.end(), [&](const MenuPlace &place) { return place.kind == kind; }));

        QStringList singleLineCaptions; // the single-line boxes come first
        for (const MenuPlace &place : places) {
            const QStringList captions = contextMenuCaptions(place.widget);
            QVERIFY2(!captions.isEmpty(), qPrintable(place.name + u": no menu opened"_s));
            for (const QString &caption : captions) {
                QVERIFY2(caption.isEmpty() || isChinese(caption), qPrintable(place.name + u": "_s + caption));
                if (place.kind == MenuPlace::SingleLineBox)
                    singleLineCaptions << caption;
                if (place.kind == MenuPlace::MultiLineBox)
                    QVERIFY2(singleLineCaptions.contains(caption),
                             qPrintable(place.name + u": "_s + caption + u" is not in the single-line boxes' menus"_s));
            }
        }
    }
};

QTEST_MAIN(ContextMenus)
#include "tst_context_menus.moc"
