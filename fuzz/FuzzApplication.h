#pragma once
// The application a widget fuzz target runs in, on Qt's offscreen platform unless
// QT_QPA_PLATFORM names another.

// Makes the application object, which lives until the process ends. Call it once.
void StartFuzzApplication();
