#pragma once
// The one main window a fuzz target drives for its whole run, on Qt's offscreen platform.

#include "WindowFixture.h"

// Starts the application on first use; the window lives until the process ends.
WindowFixture &FuzzedWindow();
