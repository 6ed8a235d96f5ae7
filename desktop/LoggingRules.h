#pragma once

// Fixes which messages Qt and the program log: warnings and errors, never debugging or
// informational messages, whatever a rules file says. Qt reads its logging rules from
// QtProject/qtlogging.ini in the settings folders, which on Windows include C:\ProgramData, a
// folder any local user can write; such a file could switch on the categories that print the
// text around the cursor that input methods are told. The rules set here come after every rules
// file, so such a file changes nothing; QT_LOGGING_RULES, set by whoever starts the program,
// still does. The same on every platform, so that the program logs the same everywhere. Call it
// before the application object is made, so that it covers the platform's start.
void FixLoggingRules();
