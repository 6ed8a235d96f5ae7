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
#ifdef Q_OS_WIN
    // Outlines fitted to the pixel grid vertically only, as FreeType hints them on Linux where
    // the captions were measured: Qt's FreeType engine on Windows hints them fully by default,
    // which widens a caption by a pixel at 100 %.
    font.setHintingPreference(QFont::PreferVerticalHinting);
#endif
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}
