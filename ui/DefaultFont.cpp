#include "DefaultFont.h"

QFont DefaultFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("AR PL UMing CN")});
    font.setPointSize(9);
    return font;
}
