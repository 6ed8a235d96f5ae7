#include "DefaultFont.h"

#include <QStringList>

QFont DefaultFont()
{
    QFont font;
    font.setFamilies(QStringList {QStringLiteral("DejaVu Sans"), QStringLiteral("AR PL UMing CN")});
    font.setPointSize(9);
    return font;
}
