#include "DefaultFont.h"

#include <QStringList>

#ifdef Q_OS_WIN
#include "CarriedFonts.h"
#endif

QFont DefaultFont()
{
#ifdef Q_OS_WIN
    AddCarriedFonts();
#endif
    QFont font(QStringList {QStringLiteral("DejaVu Sans"), QStringLiteral("AR PL UMing CN")}, 9);
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}
