// Keystrokes through the window, each timed from the key (or click) to the moment the X
// server has drawn the repaint it caused. Every iteration sets the boxes up untimed, then
// presses one key and waits until everything that key set going has run and been drawn.

#include "KeystrokeBenchmarks.h"
#include "WindowFixture.h"
#include "lookup/CategoryTables.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

// Counts the paint events of one widget and passes them on, since returning true would keep the
// widget from drawing. It is given a viewport because a scrolling widget paints its contents
// there.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

using Step = std::function<void(const WindowFixture &)>;

// One benchmark case, run many times against a single window, so prepare must put back what press
// changed. Its lambdas capture by value because they outlive the function that builds them.
struct Keystroke {
    Step prepare; // untimed
    Step press;   // timed, with all that it sets going
    std::function<QWidget *(const WindowFixture &)> result; // where the answer is painted
    std::function<bool(const WindowFixture &)> answered;    // whether the answer is the right one
};

void timeKeystroke(benchmark::State &state, const Keystroke &keystroke)
{
    WindowFixture w;
    Settle();
    PaintCounter paints(keystroke.result(w));
    int timedPaints = 0;
    for (auto _ : state) {
        keystroke.prepare(w);
        // Drains what prepare set going, so that neither its time nor its paints are charged to
        // the key.
        Settle();
        const int before = paints.count;
        const auto start = std::chrono::steady_clock::now();
        keystroke.press(w);
        Settle();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        timedPaints += paints.count - before;
    }
    // Averaged over the iterations: 1 means one paint of the result per key.
    state.counters["result_paints"] = benchmark::Counter(timedPaints, benchmark::Counter::kAvgIterations);
    // A wrong or unpainted answer makes the run an error instead of a time. The answer is checked
    // once, as the last iteration left it; the paints are summed, so 50 iterations need at least
    // 50.
    if (!keystroke.answered(w))
        state.SkipWithError("the keystroke did not give the expected answer");
    else if (timedPaints < state.iterations())
        state.SkipWithError("a keystroke did not repaint its answer");
}

QWidget *listShown(const WindowFixture &w)
{
    return w.list("List1")->viewport();
}

QWidget *listingShown(const WindowFixture &w)
{
    return w.multiLine("Text4")->viewport();
}

Keystroke typedQuery(const QString &before, Qt::Key key, const QStringList &firstRows, int rowCount)
{
    return {[before](const WindowFixture &w) { w.textBox("Text1")->setText(before); },
            [key](const WindowFixture &w) { QTest::keyClick(w.textBox("Text1"), key); }, listShown,
            [firstRows, rowCount](const WindowFixture &w) {
                return w.list("List1")->count() == rowCount && w.rows("List1").mid(0, firstRows.size()) == firstRows;
            }};
}

// With an empty query and show-all checked, a click on a category button lists its whole table.
Keystroke categorySwitch(int category)
{
    const char *buttons[] = {"Option2_0", "Option2_1", "Option2_2"};
    const char *button = buttons[category];
    // Selects another button first (2 for 0, 0 for 1, 1 for 2), so that the timed click is a real
    // change of category.
    const char *previous = buttons[(category + 2) % 3];
    return {[previous](const WindowFixture &w) {
                w.textBox("Text1")->clear();
                if (!w.checkBox("Check2")->isChecked())
                    w.click(w.checkBox("Check2"));
                w.option(previous)->setChecked(true);
            },
            [button](const WindowFixture &w) { w.click(w.option(button)); }, listShown,
            [category](const WindowFixture &w) {
                return w.checkBox("Check2")->isChecked()
                       && w.list("List1")->count() == EntryCount(LookupCategory(category));
            }};
}

// The paints are counted on Text4, but the answer is read from Text6, whose call carries the
// computed count.
Keystroke typedDelay(const char *box, const QString &before, Qt::Key key, const QString &call)
{
    return {[box, before](const WindowFixture &w) {
                w.textBox(box)->setFocus(Qt::MouseFocusReason);
                w.textBox(box)->setText(before);
            },
            [box, key](const WindowFixture &w) { QTest::keyClick(w.textBox(box), key); }, listingShown,
            [call](const WindowFixture &w) { return w.textBox("Text6")->text() == call; }};
}

} // namespace

void Settle()
{
    // Handling one event can post others, so this repeats until a pass handles nothing. The
    // dispatcher's own processEvents is used because it reports that; QCoreApplication's returns
    // void.
    while (QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents)) {
    }
    // The server handles a connection's requests in order, so this reply follows the drawing sent
    // before it. On platforms other than X11 the interface is null and the wait is skipped.
    if (const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        std::free(xcb_get_input_focus_reply(x11->connection(), xcb_get_input_focus(x11->connection()), nullptr));
}

void RegisterWindowBenchmarks()
{
    const auto reg = [](const std::string &name, const Keystroke &keystroke) {
        benchmark::RegisterBenchmark(("window/" + name).c_str(), timeKeystroke, keystroke)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(50);
    };
    reg("query_blank", typedQuery(QString(), Qt::Key_Space, {u"MOV  A,direCt"_s}, 116));
    reg("query_djnz", typedQuery(u"djn"_s, Qt::Key_Z, {u"DJNZ Rn,rel"_s, u"DJNZ direCt,rel"_s}, 2));
    reg("show_all_instructions", categorySwitch(0));
    reg("show_all_keywords", categorySwitch(1));
    reg("show_all_registers", categorySwitch(2));
    // The key completes 101, and (101 - 7) / 2 = 47; in the next case it completes 100, and (100 -
    // 8) / 2 = 46.
    reg("delay_8bit_odd", typedDelay("Text5", u"10"_s, Qt::Key_1, u"DELAYUS(47);"_s));
    reg("delay_8bit_even", typedDelay("Text5", u"10"_s, Qt::Key_0, u"DELAYUS(46);"_s));
    reg("delay_16bit_us", typedDelay("Text5", u"100"_s, Qt::Key_0, u"DELAYUS(494);"_s));
    // Text8 takes milliseconds: 10 becomes 10000 us, less 9 is 9991, which holds 515 19 times with
    // 206 left, so the count is 256 * 19 + 103 = 4967.
    reg("delay_16bit_ms", typedDelay("Text8", u"1"_s, Qt::Key_0, u"DELAYUS(4967);"_s));
}
