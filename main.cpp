/*
 * Prepares the Qt application, shows the main form and runs the event loop.
 */
#include "ui/CompactStyle.h"
#include "desktop/DefaultFont.h"
#include "desktop/LoggingRules.h"
#include "ui/Form1.h"
#include "desktop/PlatformChoice.h"
#include "desktop/QtTranslation.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Both calls must precede the QApplication constructor, which reads the arguments and sets up
    // the platform.
    PreferXInWaylandSession(argc, argv);
    DrawTextWithFreeTypeOnWindows(argc, argv);
    QApplication app(argc, argv);
    FixLoggingRules();
    InstallQtTranslation();
    QApplication::setDesktopFileName(QStringLiteral("org.tessovar.Tessovar"));
    // QApplication takes ownership of the style.
    QApplication::setStyle(new CompactStyle);
    QApplication::setFont(DefaultFont());
    Form1 form;
    form.show();
    return app.exec();
}
