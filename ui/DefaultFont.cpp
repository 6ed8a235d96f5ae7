#include "DefaultFont.h"

QFont DefaultFont()
{
    QFont font(QStringLiteral("AR PL UMing CN"));
    font.setPointSize(9);
    return font;
}
