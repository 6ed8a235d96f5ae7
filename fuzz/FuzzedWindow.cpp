#include "FuzzedWindow.h"

#include <QApplication>

WindowFixture &FuzzedWindow()
{
    static WindowFixture *window = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz";
        static char *argv[] = {name, nullptr};
        new QApplication(argc, argv);
        return new WindowFixture;
    }();
    return *window;
}
