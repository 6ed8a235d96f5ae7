/*
 * Creates the application before the window, once, on the first call.
 */
#include "FuzzedWindow.h"

#include "FuzzApplication.h"

WindowFixture &FuzzedWindow()
{
    static WindowFixture *window = [] {
        StartFuzzApplication();
        return new WindowFixture;
    }();
    return *window;
}
