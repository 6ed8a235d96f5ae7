/*
 * Makes a QApplication that is never deleted, choosing the platform before its constructor reads
 * the variable.
 */
#include "FuzzApplication.h"

#include <QApplication>

void StartFuzzApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, because QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
}
