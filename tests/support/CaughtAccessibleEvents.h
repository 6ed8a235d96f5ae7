#pragma once
// Accessibility events caught as Qt's own accessibility tests catch them (QTestAccessibility),
// which takes Qt's private platform interface to switch accessibility on.

#include <QtTest/qtestaccessible.h>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

// Events are sent once a screen reader listens; from here on QTestAccessibility does.
inline void catchAccessibleEvents()
{
    QTestAccessibility::initialize();
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
}

// Forgets the events caught so far. QTestAccessibility keeps copies of them that its
// clearEvents() does not free.
inline void discardEvents()
{
    qDeleteAll(QTestAccessibility::events());
    QTestAccessibility::clearEvents();
}
