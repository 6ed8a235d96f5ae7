// Keystrokes in the single-line box itself, on a line of 100 characters and on one of two
// million, with nobody listening and with a screen reader listening: each key's cost must not
// grow with the line. A screen reader is stood in for as the accessibility tests catch events
// (accessibility switched on, every event the box sends caught), and after each key it asks
// what Orca asks on every move: the cursor, and the character and the word there.

#include "CaughtAccessibleEvents.h"
#include "KeystrokeBenchmarks.h"
#include "textbox/TextBox.h"

#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qsizetype LongLine = 2'000'000;

void listen(bool screenReader)
{
    static const bool caught = (catchAccessibleEvents(), true);
    Q_UNUSED(caught);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(screenReader);
}

// What a screen reader reads once the cursor has moved or the text has changed.
void readAtCursor(TextBox *box)
{
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(box)->textInterface();
    int start = 0;
    int end = 0;
    benchmark::DoNotOptimize(text->cursorPosition());
    benchmark::DoNotOptimize(text->textAtOffset(-2, QAccessible::CharBoundary, &start, &end));
    benchmark::DoNotOptimize(text->textAtOffset(-2, QAccessible::WordBoundary, &start, &end));
}

void timeKey(benchmark::State &state, Qt::Key key, qsizetype length, bool screenReader)
{
    listen(screenReader);
    TextBox box;
    box.resize(300, 20);
    box.setText(u"MOV A,@R0 "_s.repeated(length / 10));
    box.show();
    if (!QTest::qWaitForWindowExposed(&box))
        qFatal("the box was not shown");
    box.activateWindow();
    box.setFocus();
    for (auto _ : state) {
        box.setCursorPosition(box.text().size() / 2);
        Settle();
        discardEvents();
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(&box, key);
        if (screenReader)
            readAtCursor(&box);
        Settle();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    discardEvents();
    listen(false);
}

} // namespace

void RegisterLongLineBenchmarks()
{
    const std::pair<const char *, Qt::Key> keys[] {{"typing", Qt::Key_X},
                                                   {"left", Qt::Key_Left},
                                                   {"right", Qt::Key_Right},
                                                   {"backspace", Qt::Key_Backspace},
                                                   {"delete", Qt::Key_Delete}};
    for (const bool screenReader : {false, true}) {
        for (const auto &[name, key] : keys) {
            for (const qsizetype length : {qsizetype(100), LongLine}) {
                const std::string title = "line/" + std::string(name) + "_" + std::to_string(length)
                                          + (screenReader ? "_reader" : "_quiet");
                benchmark::RegisterBenchmark(title.c_str(), timeKey, key, length, screenReader)
                    ->UseManualTime()
                    ->Unit(benchmark::kMicrosecond)
                    ->Iterations(50);
            }
        }
    }
}
