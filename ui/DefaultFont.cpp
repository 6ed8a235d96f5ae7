/*
 * Builds one fully specified font.
 */
#include "DefaultFont.h"

#include <QStringList>

QFont DefaultFont()
{
    QFont font(QStringList {QStringLiteral("DejaVu Sans"), QStringLiteral("AR PL UMing CN")}, 9);
    // Properties left unresolved would be taken from the application's font.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}
