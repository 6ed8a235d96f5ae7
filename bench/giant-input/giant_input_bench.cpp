// Pastes a megabyte of mixed text into each input box of a fresh window, then types one more
// character, and prints how long the window takes to handle each and to show the result: the
// median of three runs, each in a process of its own, so that none finds the glyphs of the
// text already loaded by another. Then the resident memory of a process that pastes two
// million characters into Text7, deletes 100 of them with Backspace, each after a move of the
// cursor so that each is an undo step of its own, and undoes the 100 deletions. Runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another.
//
//   giant_input_bench              all four boxes, then the memory
//   giant_input_bench Text7        one paste into that box, in this process (for a profiler)
//   giant_input_bench memory       the memory alone, in this process

#include "MixedText.h"
#include "Paste.h"
#include "WindowFixture.h"
#include "ui/CompactStyle.h"
#include "desktop/DefaultFont.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int runs = 3;
const QStringList inputBoxes {u"Text1"_s, u"Text5"_s, u"Text7"_s, u"Text8"_s};

double millisecondsOf(const std::function<void()> &step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return timer.nsecsElapsed() / 1e6;
}

// Whatever the change left for the event loop: layouts, and the repaint of what changed.
void showChanges()
{
    QCoreApplication::processEvents();
}

// One paste and one keystroke; prints the four times, then the lengths of the box, Text6 and Text4.
void pasteInto(const QString &boxName)
{
    WindowFixture w;
    if (boxName == u"Text7"_s)
        w.typeInto("Text5", u"100"_s); // a delay for the pasted name to go with
    showChanges();
    TextBox *box = w.textBox(qPrintable(boxName));
    const QString pasted = MixedText(1 << 20);

    const double paste = millisecondsOf([&] { PasteInto(box, pasted); });
    const double pasteShown = millisecondsOf(showChanges);
    const double key = millisecondsOf([box] { QTest::keyClick(box, Qt::Key_7); });
    const double keyShown = millisecondsOf(showChanges);
    std::printf("%.0f %.0f %.0f %.0f %lld %lld %lld\n", paste, pasteShown, key, keyShown,
                static_cast<long long>(box->text().size()),
                static_cast<long long>(w.textBox("Text6")->text().size()),
                static_cast<long long>(w.multiLine("Text4")->text().size()));
}

// The resident memory of this process in MiB, as Linux counts it; 0 without /proc.
double residentMiB()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).simplified().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// Each key shown before the next, as a user presses them.
void pressRepeatedly(TextBox *box, Qt::Key key, Qt::KeyboardModifiers modifiers, int times)
{
    for (int i = 0; i < times; ++i) {
        QTest::keyClick(box, key, modifiers);
        showChanges();
    }
}

// Prints the resident memory before the paste, after it, after the Backspaces and after the undos.
void editingMemory()
{
    WindowFixture w;
    w.typeInto("Text5", u"100"_s);
    showChanges();
    TextBox *box = w.textBox("Text7");
    const QString pasted = MixedText(3 << 20).left(2'000'000);
    const double before = residentMiB();
    PasteInto(box, pasted);
    showChanges();
    const double afterPaste = residentMiB();
    for (int deleted = 0; deleted < 100; ++deleted) { // a move before each makes it an undo step of its own
        pressRepeatedly(box, Qt::Key_Left, Qt::NoModifier, 1);
        pressRepeatedly(box, Qt::Key_Right, Qt::NoModifier, 1);
        pressRepeatedly(box, Qt::Key_Backspace, Qt::NoModifier, 1);
    }
    const double afterBackspaces = residentMiB();
    pressRepeatedly(box, Qt::Key_Z, Qt::ControlModifier, 100);
    const double afterUndos = residentMiB();
    if (box->text() != pasted)
        qFatal("100 undos did not bring the paste back");
    std::printf("%.0f %.0f %.0f %.0f\n", before, afterPaste, afterBackspaces, afterUndos);
}

// The figures a run of this program in a process of its own prints, or none if it failed.
QStringList figuresOfRun(const QString &argument)
{
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QCoreApplication::applicationFilePath(), {argument});
    if (!run.waitForFinished(-1) || run.exitCode() != 0)
        return {};
    return QString::fromLatin1(run.readAllStandardOutput()).simplified().split(u' ');
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(new CompactStyle);
    QApplication::setFont(DefaultFont());

    if (argc > 1) {
        const QString what = QString::fromLocal8Bit(argv[1]);
        if (what == u"memory"_s)
            editingMemory();
        else
            pasteInto(what);
        return 0;
    }

    const QString pasted = MixedText(1 << 20);
    std::printf("A paste of %lld characters (%lld bytes of UTF-8) into each box, then one more key, "
                "on the %s platform.\nMedians of %d runs, in ms; then the length of the box, Text6 "
                "and Text4.\n\n",
                static_cast<long long>(pasted.size()), static_cast<long long>(pasted.toUtf8().size()),
                qPrintable(QGuiApplication::platformName()), runs);
    std::printf("%-6s %8s %8s %9s %8s   %8s %8s %8s\n", "box", "paste", "shown", "next key", "shown", "box",
                "Text6", "Text4");
    for (const QString &boxName : inputBoxes) {
        QList<QList<double>> columns(7);
        for (int run = 0; run < runs; ++run) {
            const QStringList figures = figuresOfRun(boxName);
            if (figures.isEmpty())
                return 1;
            for (qsizetype i = 0; i < columns.size(); ++i)
                columns[i] << figures.value(i).toDouble();
        }
        std::printf("%-6s %8.0f %8.0f %9.0f %8.0f   %8.0f %8.0f %8.0f\n", qPrintable(boxName), median(columns[0]),
                    median(columns[1]), median(columns[2]), median(columns[3]), median(columns[4]),
                    median(columns[5]), median(columns[6]));
        std::fflush(stdout);
    }

    const QStringList resident = figuresOfRun(u"memory"_s);
    if (resident.isEmpty())
        return 1;
    std::printf("\nResident memory in MiB, %lld characters pasted into Text7 (its listing shows them seven "
                "times):\n%8s %8s %16s %14s\n%8s %8s %16s %14s\n",
                static_cast<long long>(2'000'000), "before", "pasted", "100 Backspaces", "100 undos",
                qPrintable(resident.value(0)), qPrintable(resident.value(1)), qPrintable(resident.value(2)),
                qPrintable(resident.value(3)));
    return 0;
}
