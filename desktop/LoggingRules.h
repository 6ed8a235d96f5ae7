#pragma once

// Fixes which messages Qt and the program log: warnings and errors, never debugging or
// informational messages, whatever a rules file says. Qt reads its logging rules from
// QtProject/qtlogging.ini in the settings folders, which on Windows include C:\ProgramData, a
// folder any local user can write; such a file could switch on the categories that print the
// text around the cursor that input methods are told. The rules set here come after every rules
// file, so such a file changes nothing; QT_LOGGING_RULES, set by whoever starts the program,
// still does. The same on every platform, so that the program logs the same everywhere. Call it
// once the application object is made: asked for its rules before, Qt would look for its own
// rules file in the current folder, as it finds the program's folder only then.
void FixLoggingRules();
