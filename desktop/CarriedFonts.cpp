/*
 * Registers two font files from the program's resources once per process and logs a warning if
 * either fails.
 */
#include "CarriedFonts.h"

#include <QFontDatabase>
#include <QString>

using namespace Qt::Literals::StringLiterals;

void AddCarriedFonts()
{
    static const bool added = [] {
        bool all = true;
        // The call stands before `&& all`, so a failed first font does not keep the second from
        // being added.
        for (const QString &file : {u":/fonts/DejaVuSans.ttf"_s, u":/fonts/uming-subset.ttf"_s})
            all = QFontDatabase::addApplicationFont(file) >= 0 && all;
        return all;
    }();
    if (!added)
        qWarning("the window's fonts could not be added; Windows' own fonts stand in");
}
